// Telling Shift-JIS lines from UTF-8 and from bytes that are no text.
#include "customizer/config/text_encoding.h"

#include <cstddef>

#include "platform/shift_jis.h"

namespace customizer {
namespace {

bool is_sjis_trail_byte(uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool is_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

LineEncoding classify_line_encoding(std::string_view line) {
  LineEncodingScan scan;
  scan.add(line);
  return scan.result();
}

// Two independent checks take each byte, and their state lives in members, so a character cut
// between two pieces goes on in the next call. A check that has failed stays failed.
void LineEncodingScan::add(std::string_view piece) {
  for (const char c : piece) {
    const uint8_t byte = static_cast<uint8_t>(c);
    // Shift-JIS: ASCII but NUL, half-width kana, and whole two-byte characters.
    if (sjis_trail_due_) {
      // The byte is used up as a trail whatever its value: after 0x82 a line feed fails the check,
      // and 0xB1 is not read as kana.
      sjis_trail_due_ = false;
      if (!is_sjis_trail_byte(byte)) shift_jis_ = false;
    } else if (byte == 0x00) {
      shift_jis_ = false;
    } else if (byte >= 0x80 && !(byte >= 0xA1 && byte <= 0xDF)) {
      if (platform::is_sjis_lead_byte(byte)) {
        sjis_trail_due_ = true;
      } else {
        shift_jis_ = false;  // 0x80, 0xA0, 0xFD-0xFF
      }
    }
    // UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
    if (!utf8_) continue;
    if (utf8_due_ > 0) {
      const bool fits =
          second_due_ ? byte >= second_low_ && byte <= second_high_ : is_continuation(byte);
      second_due_ = false;
      if (!fits) utf8_ = false;
      --utf8_due_;
      continue;
    }
    uint8_t length = 0;
    // Each new character starts from the full range, or the narrower bounds of an earlier 0xE0
    // would reject valid text.
    second_low_ = 0x80;
    second_high_ = 0xBF;
    if (byte < 0x80) {
      length = 1;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      if (byte == 0xE0) second_low_ = 0xA0;   // overlong
      if (byte == 0xED) second_high_ = 0x9F;  // surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      if (byte == 0xF0) second_low_ = 0x90;   // overlong
      if (byte == 0xF4) second_high_ = 0x8F;  // past U+10FFFF
    } else {
      utf8_ = false;
      continue;
    }
    // Counted at the lead byte already; result() ignores it while continuation bytes are due.
    if (length > longest_) longest_ = length;
    utf8_due_ = static_cast<uint8_t>(length - 1);
    second_due_ = length > 1;
  }
}

LineEncoding LineEncodingScan::result() const {
  const bool shift_jis = shift_jis_ && !sjis_trail_due_;
  const size_t longest = utf8_ && utf8_due_ == 0 ? longest_ : 0;
  // 0xC2 0xB1 passes both checks with longest 2 and stays Shift-JIS; 0xE8 0xA8 0xAD passes both
  // with 3 and is UTF-8. An empty line has longest 1 and is Shift-JIS.
  if (longest >= 3 || (longest == 2 && !shift_jis)) return LineEncoding::kUtf8;
  return shift_jis ? LineEncoding::kShiftJis : LineEncoding::kNeither;
}

}  // namespace customizer
