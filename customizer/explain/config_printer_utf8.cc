// Converting the printed configuration to UTF-8, line by line, and naming
// what the converted file no longer recreates.
#include "customizer/explain/config_printer_utf8.h"

#include <cstdint>
#include <span>

#include "customizer/config/coding_declaration.h"
#include "customizer/config/compile.h"
#include "customizer/config/text_encoding.h"
#include "customizer/explain/config_printer.h"

namespace customizer {
namespace {

// The line (without its CR LF) in UTF-8 into *utf8, when it comes back to
// the same bytes.
bool convert_line(std::string_view line, const platform::ShiftJisConverter& converter,
                  std::string* utf8) {
  utf8->resize(line.size() * 3);
  const platform::Conversion there = platform::shift_jis_to_utf8(converter, line, *utf8);
  if (there.result != platform::ConversionResult::kOk) return false;
  utf8->resize(there.length);
  std::string back(line.size(), '\0');
  const platform::Conversion again = platform::utf8_to_shift_jis(converter, *utf8, back);
  return again.result == platform::ConversionResult::kOk &&
         std::string_view(back.data(), again.length) == line;
}

}  // namespace

std::string print_config_utf8(const ConfigBlock& block, std::string_view source,
                              const platform::ShiftJisConverter& converter) {
  const std::string printed = print_config(block, source);
  if (!converter.is_available()) return printed;
  std::string file(kUtf8ByteOrderMark);
  std::string utf8;
  for (size_t start = 0; start < printed.size();) {
    size_t end = printed.find('\n', start);
    end = end == std::string::npos ? printed.size() : end + 1;
    std::string_view line(printed.data() + start, end - start);
    start = end;
    if (line.starts_with(kUnprintableMark)) continue;  // named again below
    std::string_view line_end;
    if (line.ends_with("\r\n")) {
      line_end = line.substr(line.size() - 2);
      line.remove_suffix(2);
    }
    if (line == kShiftJisDeclaration) line = kUtf8Declaration;  // what this file is in
    if (!convert_line(line, converter, &utf8)) continue;
    file += utf8;
    file += line_end;
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  file += unprintable_lines(compile_bytes(bytes, {}, &converter), block);
  return file;
}

}  // namespace customizer
