// Telling Shift-JIS lines from UTF-8 and from bytes that are no text.
#include "customizer/config/text_encoding.h"

#include <cstddef>

#include "platform/shift_jis.h"
#include "platform/utf8.h"

namespace customizer {
namespace {

bool is_sjis_trail_byte(uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

}  // namespace

LineEncoding classify_line_encoding(std::string_view line) {
  LineEncodingScan scan;
  scan.add(line);
  return scan.result();
}

void LineEncodingScan::add(std::string_view piece) {
  for (const char c : piece) {
    const uint8_t byte = static_cast<uint8_t>(c);
    // Shift-JIS: ASCII but NUL, half-width kana, and whole two-byte characters.
    if (sjis_trail_due_) {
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
      const bool fits = second_due_ ? byte >= second_low_ && byte <= second_high_
                                    : platform::is_utf8_continuation(byte);
      second_due_ = false;
      if (!fits) utf8_ = false;
      --utf8_due_;
      continue;
    }
    const platform::Utf8Lead lead = platform::utf8_lead(byte);
    const uint8_t length = lead.length;
    if (length == 0) {
      utf8_ = false;
      continue;
    }
    second_low_ = lead.second_low;
    second_high_ = lead.second_high;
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
