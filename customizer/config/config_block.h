// The customizer's one ConfigBlock and the only way to change it: every write
// names a field of kFieldLayout and goes through write_field, which refuses
// any byte outside that field's slot. The built-in default block is built from
// the layout table at compile time.
#ifndef CUSTOMIZER_CONFIG_BLOCK_H_
#define CUSTOMIZER_CONFIG_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "customizer/config/byte_order.h"
#include "customizer/config/config_layout.h"
#include "platform/shift_jis.h"

namespace customizer {

struct ConfigBlock {
  uint8_t bytes[kConfigBlockSize];
};

// The label that starts every block and finds it in the executable.
inline constexpr uint8_t kBlockLabel[kLabelSize] = {0x82, 0x62, 0x82, 0x65, 0x82, 0x66,
                                                    0x8F, 0xEE, 0x95, 0xF1, 0x00};

inline constexpr uint8_t kZeroBytes[kWidestSlot] = {};  // clears any one slot

// The one checked write: `size` bytes of `data` into slot `slot` of `field`,
// from byte `at` of the slot on. Returns false, writing nothing, when a byte
// would fall outside the slot.
constexpr bool write_field(ConfigBlock& block, Field field, size_t slot, size_t at,
                           const uint8_t* data, size_t size) {
  const FieldRow& row = field_row(field);
  if (slot >= row.slots || at > row.width || size > row.width - at) return false;
  uint8_t* dst = block.bytes + row.offset + slot * row.width + at;
  for (size_t i = 0; i < size; ++i) dst[i] = data[i];
  return true;
}

// Sets the first `count` bytes of a slot to 0 (the whole slot by default).
constexpr bool clear_field(ConfigBlock& block, Field field, size_t slot = 0,
                           size_t count = SIZE_MAX) {
  const size_t width = field_row(field).width;
  return write_field(block, field, slot, 0, kZeroBytes, count < width ? count : width);
}

constexpr bool set_int16(ConfigBlock& block, Field field, int16_t value, size_t slot = 0) {
  if (field_row(field).width != 2) return false;
  uint8_t bytes[2] = {};
  put_le16(bytes, static_cast<uint16_t>(value));
  return write_field(block, field, slot, 0, bytes, 2);
}

constexpr bool set_int32(ConfigBlock& block, Field field, int32_t value, size_t slot = 0) {
  if (field_row(field).width != 4) return false;
  uint8_t bytes[4] = {};
  put_le32(bytes, static_cast<uint32_t>(value));
  return write_field(block, field, slot, 0, bytes, 4);
}

constexpr bool set_uint8(ConfigBlock& block, Field field, uint8_t value, size_t slot = 0) {
  return write_field(block, field, slot, 0, &value, 1);
}

// Writes `text` and its NUL into a slot. A text longer than the slot's
// capacity (its width less one) is cut there without splitting a two-byte
// Shift-JIS character. The bytes behind the NUL keep what they held.
constexpr bool set_text(ConfigBlock& block, Field field, std::string_view text, size_t slot = 0) {
  const size_t width = field_row(field).width;
  const size_t length = platform::sjis_cut_length(text, width - 1);
  uint8_t bytes[kWidestSlot] = {};
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(text[i]);
  return write_field(block, field, slot, 0, bytes, length + 1);
}

// Stores a number at the width and type that the layout gives the field
// (int16, int32 or one byte, each cut to its bits); a text or byte field
// takes no number and is left alone (false).
constexpr bool store_number(ConfigBlock& block, Field field, int32_t value, size_t slot = 0) {
  switch (field_row(field).type) {
    case FieldType::kInt16:
      return set_int16(block, field, static_cast<int16_t>(value), slot);
    case FieldType::kInt32:
      return set_int32(block, field, value, slot);
    case FieldType::kUint8:
      return set_uint8(block, field, static_cast<uint8_t>(value), slot);
    case FieldType::kBytes:
    case FieldType::kText:
      break;
  }
  return false;
}

// Reads, for handlers that decide on a field's content and for tests.
constexpr std::span<const uint8_t> field_bytes(const ConfigBlock& block, Field field,
                                               size_t slot = 0) {
  const FieldRow& row = field_row(field);
  if (slot >= row.slots) return {};
  return {block.bytes + row.offset + slot * row.width, row.width};
}

// True when slot `slot` of `field` holds the same bytes in `a` and `b`.
constexpr bool same_slot(const ConfigBlock& a, const ConfigBlock& b, Field field, size_t slot) {
  const std::span<const uint8_t> x = field_bytes(a, field, slot);
  const std::span<const uint8_t> y = field_bytes(b, field, slot);
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

// True when every byte of slot `slot` of `field` is 0.
constexpr bool zero_slot(const ConfigBlock& block, Field field, size_t slot) {
  for (const uint8_t byte : field_bytes(block, field, slot)) {
    if (byte != 0) return false;
  }
  return true;
}

constexpr int16_t get_int16(const ConfigBlock& block, Field field, size_t slot = 0) {
  const std::span<const uint8_t> bytes = field_bytes(block, field, slot);
  return bytes.size() == 2 ? static_cast<int16_t>(get_le16(bytes.data())) : 0;
}

constexpr int32_t get_int32(const ConfigBlock& block, Field field, size_t slot = 0) {
  const std::span<const uint8_t> bytes = field_bytes(block, field, slot);
  return bytes.size() == 4 ? static_cast<int32_t>(get_le32(bytes.data())) : 0;
}

constexpr uint8_t get_uint8(const ConfigBlock& block, Field field, size_t slot = 0) {
  const std::span<const uint8_t> bytes = field_bytes(block, field, slot);
  return bytes.empty() ? 0 : bytes[0];
}

// The number a field holds, read at the width and type the layout gives it:
// the counterpart of store_number. A text or byte field holds none (0).
constexpr int32_t load_number(const ConfigBlock& block, Field field, size_t slot = 0) {
  switch (field_row(field).type) {
    case FieldType::kInt16:
      return get_int16(block, field, slot);
    case FieldType::kInt32:
      return get_int32(block, field, slot);
    case FieldType::kUint8:
      return get_uint8(block, field, slot);
    case FieldType::kBytes:
    case FieldType::kText:
      break;
  }
  return 0;
}

// The text of a slot: its bytes up to the first NUL, or the whole slot.
std::string_view get_text(const ConfigBlock& block, Field field, size_t slot = 0);

// The block as built in: every row of kFieldLayout at its built-in value.
constexpr ConfigBlock make_builtin_block() {
  ConfigBlock block{};
  for (const FieldRow& row : kFieldLayout) {
    for (size_t slot = 0; slot < row.slots; ++slot) {
      store_number(block, row.field, row.builtin_number, slot);
    }
    if (row.builtin_bytes != nullptr) {
      // Byte fields spread their bytes over their one-byte slots.
      const std::string_view text = row.builtin_bytes;
      for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t byte = static_cast<uint8_t>(text[i]);
        if (row.slots > 1) {
          write_field(block, row.field, i, 0, &byte, 1);
        } else {
          write_field(block, row.field, 0, i, &byte, 1);
        }
      }
    }
  }
  return block;
}

inline constexpr ConfigBlock kBuiltinBlock = make_builtin_block();

// Replaces the whole of `block` with the first 8240 bytes of `bytes`, field
// by field; the part of the block that lies beyond their end becomes zero
// bytes.
void load_block(std::span<const uint8_t> bytes, ConfigBlock& block);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_BLOCK_H_
