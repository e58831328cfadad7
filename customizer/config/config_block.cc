// Reading texts out of the configuration block, and loading a whole block.
#include "customizer/config/config_block.h"

#include <cstring>

namespace customizer {

// The view points into `block` itself, so a later write to the slot shows through it. A slot out
// of range gives an empty view.
std::string_view get_text(const ConfigBlock& block, Field field, size_t slot) {
  const std::span<const uint8_t> bytes = field_bytes(block, field, slot);
  size_t length = 0;
  while (length < bytes.size() && bytes[length] != 0) ++length;
  return {reinterpret_cast<const char*>(bytes.data()), length};
}

void load_block(std::span<const uint8_t> bytes, ConfigBlock& block) {
  // Zeros fill whatever a short input leaves, so the loop can read at every row's offset.
  uint8_t source[kConfigBlockSize] = {};
  std::memcpy(source, bytes.data(),
              bytes.size() < kConfigBlockSize ? bytes.size() : kConfigBlockSize);
  for (const FieldRow& row : kFieldLayout) {
    for (size_t slot = 0; slot < row.slots; ++slot) {
      write_field(block, row.field, slot, 0, source + row.offset + slot * row.width, row.width);
    }
  }
}

}  // namespace customizer
