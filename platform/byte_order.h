// Little-endian integers in byte buffers, as the viewer's block, every DOS
// disk structure and the patch journal hold them: low byte first (a 32-bit
// value is its low word, then its high word, and a 64-bit one likewise).
#ifndef PLATFORM_BYTE_ORDER_H_
#define PLATFORM_BYTE_ORDER_H_

#include <cstdint>

namespace platform {

constexpr void put_le16(uint8_t* dst, uint16_t value) {
  dst[0] = static_cast<uint8_t>(value);
  dst[1] = static_cast<uint8_t>(value >> 8);
}

constexpr void put_le32(uint8_t* dst, uint32_t value) {
  put_le16(dst, static_cast<uint16_t>(value));
  put_le16(dst + 2, static_cast<uint16_t>(value >> 16));
}

constexpr void put_le64(uint8_t* dst, uint64_t value) {
  put_le32(dst, static_cast<uint32_t>(value));
  put_le32(dst + 4, static_cast<uint32_t>(value >> 32));
}

constexpr uint16_t get_le16(const uint8_t* src) {
  return static_cast<uint16_t>(src[0] | (src[1] << 8));
}

constexpr uint32_t get_le32(const uint8_t* src) {
  return get_le16(src) | (static_cast<uint32_t>(get_le16(src + 2)) << 16);
}

constexpr uint64_t get_le64(const uint8_t* src) {
  return get_le32(src) | (static_cast<uint64_t>(get_le32(src + 4)) << 32);
}

}  // namespace platform

#endif  // PLATFORM_BYTE_ORDER_H_
