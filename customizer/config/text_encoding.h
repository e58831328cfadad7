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

// classify_line_encoding for a line handed on in pieces, cut anywhere (a
// long line is read in several): add each piece in turn, then ask. It holds
// a few bytes of state, whatever the line's length.
class LineEncodingScan {
 public:
  void add(std::string_view piece);
  LineEncoding result() const;

 private:
  bool shift_jis_ = true;
  bool sjis_trail_due_ = false;  // a lead byte ended the last piece
  bool utf8_ = true;             // well-formed UTF-8 so far
  uint8_t utf8_due_ = 0;         // continuation bytes still to come
  uint8_t second_low_ = 0x80;    // the bounds of the sequence's second byte,
  uint8_t second_high_ = 0xBF;   // when it is the next one
  bool second_due_ = false;
  uint8_t longest_ = 1;  // the longest UTF-8 sequence
};

}  // namespace customizer

#endif  // CUSTOMIZER_TEXT_ENCODING_H_
