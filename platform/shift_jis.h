// Shift-JIS character boundaries. Text passes through every tool as bytes;
// only where a name or a text is cut or searched must a two-byte character be
// kept whole, and this is the one place that knows which bytes lead one.
#ifndef PLATFORM_SHIFT_JIS_H_
#define PLATFORM_SHIFT_JIS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// True for a byte that starts a two-byte Shift-JIS character (0x81-0x9F,
// 0xE0-0xFC); the byte after it belongs to the same character.
constexpr bool is_sjis_lead_byte(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The longest prefix of `text` of at most `capacity` bytes that does not split
// a two-byte character: a text that fits is kept whole; otherwise it is walked
// from its start, and a character that the cut would halve is dropped whole.
constexpr size_t sjis_cut_length(std::string_view text, size_t capacity) {
  if (text.size() <= capacity) return text.size();
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t width = is_sjis_lead_byte(static_cast<uint8_t>(text[pos])) ? 2 : 1;
    if (pos + width > capacity) break;
    pos += width;
  }
  return pos;
}

}  // namespace platform

#endif  // PLATFORM_SHIFT_JIS_H_
