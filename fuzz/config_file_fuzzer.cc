// A whole configuration file, any bytes (NULs, lone CRs, Ctrl-Z, huge lines,
// unterminated sections), read into the built-in block as the file reader
// does, byte for byte and with the converter for UTF-8. No crash or hang,
// and reading the same bytes twice gives the same block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "platform/code_page_932.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::CodePage932 converter;
  const std::span<const uint8_t> bytes(data, size);
  for (const platform::ShiftJisConverter* const with :
       {static_cast<const platform::ShiftJisConverter*>(nullptr), &converter.converter()}) {
    const customizer::ConfigBlock first = customizer::compile_bytes(bytes, {}, with);
    const customizer::ConfigBlock second = customizer::compile_bytes(bytes, {}, with);
    if (std::memcmp(first.bytes, second.bytes, customizer::kConfigBlockSize) != 0) {
      __builtin_trap();
    }
    if (std::memcmp(first.bytes, customizer::kBlockLabel, customizer::kLabelSize) != 0) {
      __builtin_trap();  // no key writes the label
    }
  }
  return 0;
}
