// What a line of a configuration file is written in. The viewer shows its
// texts as Shift-JIS, so a file saved in another encoding (most often UTF-8,
// the default of today's editors) reaches it garbled; --check says so.
#ifndef CUSTOMIZER_TEXT_ENCODING_H_
#define CUSTOMIZER_TEXT_ENCODING_H_

#include <cstdint>
#include <string_view>

namespace customizer {

enum class LineEncoding : uint8_t {
  kShiftJis,  // ASCII, half-width katakana and whole two-byte characters
  kUtf8,      // UTF-8 with characters beyond ASCII: saved by a UTF-8 editor
  kNeither,   // bytes that no Shift-JIS text holds (a NUL, a lone lead byte, ...)
};

// The UTF-8 byte-order mark that some editors put at a file's start.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Classifies one line (its line feed may be included). A line that is whole
// UTF-8 and holds a character of three or more bytes, as Japanese text in
// UTF-8 does, counts as UTF-8 even where its bytes would pair up as Shift-JIS;
// one that holds only two-byte UTF-8 sequences counts as UTF-8 only when it is
// not Shift-JIS too (half-width katakana can look like such sequences).
LineEncoding classify_line_encoding(std::string_view line);

}  // namespace customizer

#endif  // CUSTOMIZER_TEXT_ENCODING_H_
