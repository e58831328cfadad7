// Reading texts out of the configuration block.
#include "customizer/config_block.h"

namespace customizer {

std::string_view get_text(const ConfigBlock& block, Field field, size_t slot) {
  const std::span<const uint8_t> bytes = field_bytes(block, field, slot);
  size_t length = 0;
  while (length < bytes.size() && bytes[length] != 0) ++length;
  return {reinterpret_cast<const char*>(bytes.data()), length};
}

}  // namespace customizer
