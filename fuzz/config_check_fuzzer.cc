// --check on a configuration file of any bytes, read byte for byte and, as
// a run reads it, with the converter for UTF-8: the findings' hooks change
// nothing (the block read with them is the block read without them), every
// finding names a line of the file, in order, and the report can be made in
// both forms.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/config/config_findings.h"
#include "customizer/explain/config_checker.h"
#include "customizer/explain/finding_words.h"
#include "platform/code_page_932.h"

namespace {

// The physical lines a reader can see: line feeds before a Ctrl-Z, and one
// more for a last line without one.
uint32_t most_lines(std::span<const uint8_t> bytes) {
  uint32_t lines = 1;
  for (const uint8_t byte : bytes) {
    if (byte == 0x1A) break;
    if (byte == '\n') ++lines;
  }
  return lines;
}

void check(std::span<const uint8_t> bytes, const platform::ShiftJisConverter* converter) {
  std::vector<customizer::Finding> all;
  const customizer::ConfigBlock checked =
      customizer::compile_bytes(bytes, customizer::finding_collector(&all), converter);
  const customizer::ConfigBlock plain = customizer::compile_bytes(bytes, {}, converter);
  if (std::memcmp(checked.bytes, plain.bytes, customizer::kConfigBlockSize) != 0) __builtin_trap();

  const uint32_t lines = most_lines(bytes);
  uint32_t previous = 1;
  for (const customizer::Finding& finding : all) {
    if (finding.line < previous || finding.line > lines) __builtin_trap();
    previous = finding.line;
    const std::string sjis = format_finding(platform::MessageEncoding::kShiftJis, "A.CFG", finding);
    const std::string utf8 = format_finding(platform::MessageEncoding::kUtf8, "A.CFG", finding);
    if (sjis.empty() || utf8.empty()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::CodePage932 converter;
  const std::span<const uint8_t> bytes(data, size);
  check(bytes, nullptr);
  check(bytes, &converter.converter());
  return 0;
}
