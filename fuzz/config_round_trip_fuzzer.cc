// Any bytes as a configuration file, read in file mode into the built-in
// block, printed back as a configuration file and read again: the second
// block must equal the first byte for byte, and the print must name no bytes
// as unprintable, since a configuration file made them all. Printed in UTF-8
// (--show --utf8) and read again as UTF-8, the block differs from the first
// in the fields that the ";!" lines name and in no other.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/config/first_group_keys.h"
#include "customizer/config/text_encoding.h"
#include "customizer/explain/config_printer.h"
#include "customizer/explain/config_printer_utf8.h"
#include "platform/code_page_932.h"

namespace {

std::span<const uint8_t> as_bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::CodePage932 converter;
  const customizer::ConfigBlock first =
      customizer::compile_bytes(std::span<const uint8_t>(data, size));
  const std::string printed = customizer::print_config(first, "ROX.EXE");
  const std::string mark = "\n" + std::string(customizer::kUnprintableMark);
  if (printed.find(mark) != std::string::npos) __builtin_trap();
  const customizer::ConfigBlock second = customizer::compile_bytes(as_bytes(printed));
  if (std::memcmp(first.bytes, second.bytes, customizer::kConfigBlockSize) != 0) __builtin_trap();

  if (!converter.is_available()) return 0;
  const std::string utf8 = customizer::print_config_utf8(first, "ROX.EXE", converter.converter());
  if (!utf8.starts_with(customizer::kUtf8ByteOrderMark) || !platform::is_valid_utf8(utf8)) {
    __builtin_trap();
  }
  customizer::UnconvertibleCharacter left_out;
  const customizer::ConfigBlock third =
      customizer::compile_bytes(as_bytes(utf8), {}, &converter.converter(), &left_out);
  if (left_out.line != 0) __builtin_trap();
  const size_t marks = utf8.find(mark);
  const std::string named = marks == std::string::npos ? "" : utf8.substr(marks + 1);
  if (customizer::unprintable_lines(third, first) != named) __builtin_trap();
  return 0;
}
