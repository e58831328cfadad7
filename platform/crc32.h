// The CRC-32 of a byte buffer, as zip and PNG have it (reflected,
// polynomial 0xEDB88320): what tells a whole record from a torn one.
#ifndef PLATFORM_CRC32_H_
#define PLATFORM_CRC32_H_

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

inline constexpr std::array<uint32_t, 256> kCrc32Table = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

constexpr uint32_t crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t byte : bytes) c = kCrc32Table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The check value every CRC-32 of this kind gives for "123456789".
static_assert([] {
  constexpr std::string_view kCheck = "123456789";
  uint8_t bytes[kCheck.size()] = {};
  for (size_t i = 0; i < kCheck.size(); ++i) bytes[i] = static_cast<uint8_t>(kCheck[i]);
  return crc32(bytes) == 0xCBF43926u;
}());

}  // namespace platform

#endif  // PLATFORM_CRC32_H_
