// Any bytes as a configuration file, read in file mode into the built-in
// block, printed back as a configuration file and read again: the second
// block must equal the first byte for byte, and the print must name no bytes
// as unprintable, since a configuration file made them all.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "customizer/config/config_block.h"
#include "customizer/config/config_file_reader.h"
#include "customizer/config/first_group_keys.h"
#include "customizer/inspect/config_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const customizer::ConfigBlock first =
      customizer::compile_config_bytes(std::span<const uint8_t>(data, size));
  const std::string printed = customizer::print_config(first, "ROX.EXE");
  const std::string mark = "\n" + std::string(customizer::kUnprintableMark);
  if (printed.find(mark) != std::string::npos) __builtin_trap();
  const customizer::ConfigBlock second = customizer::compile_config_bytes(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(printed.data()), printed.size()));
  if (std::memcmp(first.bytes, second.bytes, customizer::kConfigBlockSize) != 0) __builtin_trap();
  return 0;
}
