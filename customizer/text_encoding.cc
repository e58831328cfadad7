// Telling Shift-JIS lines from UTF-8 and from bytes that are no text.
#include "customizer/text_encoding.h"

#include <cstddef>

#include "platform/shift_jis.h"

namespace customizer {
namespace {

bool is_sjis_trail_byte(uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool is_shift_jis(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(line[i]);
    if (byte == 0x00) return false;
    if (byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF)) continue;  // ASCII, half-width kana
    if (!platform::is_sjis_lead_byte(byte)) return false;         // 0x80, 0xA0, 0xFD-0xFF
    if (i + 1 >= line.size() || !is_sjis_trail_byte(static_cast<uint8_t>(line[i + 1]))) {
      return false;
    }
    ++i;
  }
  return true;
}

bool is_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The longest UTF-8 sequence in `line` when the whole line is well-formed
// UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF); 0 when it
// is not.
size_t longest_utf8_sequence(std::string_view line) {
  size_t longest = 1;
  for (size_t i = 0; i < line.size();) {
    const uint8_t lead = static_cast<uint8_t>(line[i]);
    size_t length = 0;
    uint8_t second_low = 0x80;
    uint8_t second_high = 0xBF;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) second_low = 0xA0;   // overlong
      if (lead == 0xED) second_high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) second_low = 0x90;   // overlong
      if (lead == 0xF4) second_high = 0x8F;  // past U+10FFFF
    } else {
      return 0;
    }
    if (i + length > line.size()) return 0;
    if (length > 1) {
      const uint8_t second = static_cast<uint8_t>(line[i + 1]);
      if (second < second_low || second > second_high) return 0;
      for (size_t k = 2; k < length; ++k) {
        if (!is_continuation(static_cast<uint8_t>(line[i + k]))) return 0;
      }
    }
    if (length > longest) longest = length;
    i += length;
  }
  return longest;
}

}  // namespace

LineEncoding classify_line_encoding(std::string_view line) {
  const size_t longest = longest_utf8_sequence(line);
  const bool shift_jis = is_shift_jis(line);
  if (longest >= 3 || (longest == 2 && !shift_jis)) return LineEncoding::kUtf8;
  return shift_jis ? LineEncoding::kShiftJis : LineEncoding::kNeither;
}

}  // namespace customizer
