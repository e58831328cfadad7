// UTF-8 character boundaries, by the rules that make a byte sequence UTF-8:
// shortest forms only, no surrogates, nothing past U+10FFFF. This is the one
// place that knows what a lead byte says of its character.
#ifndef PLATFORM_UTF8_H_
#define PLATFORM_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// What the first byte of a character says of it: its length in bytes (0 for
// a byte that begins none: a continuation byte, 0xC0, 0xC1, 0xF5-0xFF), and
// the range its second byte must lie in, which rules out overlong forms,
// surrogates and code points past U+10FFFF.
struct Utf8Lead {
  uint8_t length;
  uint8_t second_low;
  uint8_t second_high;
};

constexpr Utf8Lead utf8_lead(uint8_t byte) {
  if (byte < 0x80) return {1, 0x80, 0xBF};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte >= 0xE0 && byte <= 0xEF) {
    return {3, byte == 0xE0 ? uint8_t{0xA0} : uint8_t{0x80},
            byte == 0xED ? uint8_t{0x9F} : uint8_t{0xBF}};
  }
  if (byte >= 0xF0 && byte <= 0xF4) {
    return {4, byte == 0xF0 ? uint8_t{0x90} : uint8_t{0x80},
            byte == 0xF4 ? uint8_t{0x8F} : uint8_t{0xBF}};
  }
  return {0, 0, 0};
}

constexpr bool is_utf8_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the UTF-8 character that starts at `text[offset]`, or 0 when
// none starts there.
constexpr size_t utf8_character_length(std::string_view text, size_t offset) {
  if (offset >= text.size()) return 0;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[offset + i]); };
  const Utf8Lead lead = utf8_lead(byte(0));
  if (lead.length == 0 || text.size() - offset < lead.length) return 0;
  if (lead.length > 1 && (byte(1) < lead.second_low || byte(1) > lead.second_high)) return 0;
  for (size_t i = 2; i < lead.length; ++i) {
    if (!is_utf8_continuation(byte(i))) return 0;
  }
  return lead.length;
}

// The code point of `character`, one whole UTF-8 character (as
// utf8_character_length measures it).
constexpr char32_t utf8_code_point(std::string_view character) {
  const uint8_t lead = static_cast<uint8_t>(character[0]);
  char32_t value = character.size() == 1 ? lead : lead & (0x7Fu >> character.size());
  for (size_t i = 1; i < character.size(); ++i) {
    value = value << 6 | (static_cast<uint8_t>(character[i]) & 0x3Fu);
  }
  return value;
}

// True when `text` is UTF-8 throughout. The empty text is.
constexpr bool is_valid_utf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t length = utf8_character_length(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace platform

#endif  // PLATFORM_UTF8_H_
