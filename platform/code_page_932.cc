// The walk over a line, the same on every host: the host converts one
// character at a time and this file decides which of its answers to take.
#include "platform/code_page_932.h"

#include <cstring>

#include "platform/code_page_932_jis_forms.h"
#include "platform/shift_jis.h"

namespace platform {
namespace {

bool is_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// A byte that is a character by itself: ASCII or half-width katakana. Windows
// also gives 0x80, 0xA0 and 0xFD-0xFF characters of its own (U+0080, U+F8F0-
// U+F8F3) where iconv has none; they are no text on either host.
bool is_single_byte_character(uint8_t byte) {
  return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF);
}

// The code of a character that Japanese editors type where code page 932
// has another (code_page_932_jis_forms.h): its bytes in `out`, or 0 for any
// other character.
size_t jis_form_code(std::string_view utf8_character, char (&out)[2]) {
  if (utf8_character.size() < 2) return 0;  // ASCII is code page 932's own
  const char32_t code_point = utf8_code_point(utf8_character);
  for (const JisForm& form : kJisForms) {
    if (form.code_point != code_point) continue;
    if (form.code < 0x100) {
      out[0] = static_cast<char>(form.code);
      return 1;
    }
    out[0] = static_cast<char>(form.code >> 8);
    out[1] = static_cast<char>(form.code & 0xFF);
    return 2;
  }
  return 0;
}

}  // namespace

size_t utf8_character_length(std::string_view text, size_t offset) {
  if (offset >= text.size()) return 0;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[offset + i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The second byte's range rules out overlong forms, surrogates and code
  // points past U+10FFFF.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - offset < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!is_continuation(byte(i))) return 0;
  }
  return length;
}

char32_t utf8_code_point(std::string_view character) {
  const uint8_t lead = static_cast<uint8_t>(character[0]);
  char32_t value = character.size() == 1 ? lead : lead & (0x7Fu >> character.size());
  for (size_t i = 1; i < character.size(); ++i) {
    value = value << 6 | (static_cast<uint8_t>(character[i]) & 0x3Fu);
  }
  return value;
}

bool is_valid_utf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t length = utf8_character_length(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

size_t CodePage932::exact_shift_jis(std::string_view utf8_character, char (&out)[2]) {
  const size_t length = host_to_shift_jis(utf8_character, out);
  if (length == 0) return 0;
  char back[4];
  const size_t back_length = host_to_utf8(std::string_view(out, length), back);
  if (std::string_view(back, back_length) != utf8_character) return 0;
  return length;
}

Conversion CodePage932::utf8_to_shift_jis(std::string_view utf8, std::span<char> out) {
  Conversion done;
  if (!is_available()) {
    done.result = ConversionResult::kNoConverter;
    return done;
  }
  while (done.offset < utf8.size()) {
    done.character_length = utf8_character_length(utf8, done.offset);
    if (done.character_length == 0) {
      done.result = ConversionResult::kMalformed;
      done.character_length = 1;
      return done;
    }
    const std::string_view character = utf8.substr(done.offset, done.character_length);
    char sjis[2];
    size_t length = jis_form_code(character, sjis);
    if (length == 0) length = exact_shift_jis(character, sjis);
    if (length == 0) {
      done.result = ConversionResult::kUnconvertible;
      return done;
    }
    if (out.size() - done.length < length) {
      done.result = ConversionResult::kNoRoom;
      return done;
    }
    std::memcpy(out.data() + done.length, sjis, length);
    done.length += length;
    done.offset += done.character_length;
  }
  done.character_length = 0;
  return done;
}

Conversion CodePage932::shift_jis_to_utf8(std::string_view sjis, std::span<char> out) {
  Conversion done;
  if (!is_available()) {
    done.result = ConversionResult::kNoConverter;
    return done;
  }
  while (done.offset < sjis.size()) {
    const uint8_t first = static_cast<uint8_t>(sjis[done.offset]);
    const bool lead = is_sjis_lead_byte(first);
    done.character_length = lead && done.offset + 1 < sjis.size() ? 2 : 1;
    char utf8[4];
    size_t length = 0;
    if (lead ? done.character_length == 2 : is_single_byte_character(first)) {
      length = host_to_utf8(sjis.substr(done.offset, done.character_length), utf8);
    }
    // Taken only when the character has a way back (the code itself or the
    // one the host prefers for a duplicate).
    char back[2];
    if (length == 0 || exact_shift_jis(std::string_view(utf8, length), back) == 0) {
      done.result = ConversionResult::kUnconvertible;
      return done;
    }
    if (out.size() - done.length < length) {
      done.result = ConversionResult::kNoRoom;
      return done;
    }
    std::memcpy(out.data() + done.length, utf8, length);
    done.length += length;
    done.offset += done.character_length;
  }
  done.character_length = 0;
  return done;
}

bool CodePage932::is_valid_shift_jis(std::string_view text) {
  // Piece by piece through a small buffer, each piece ending on a character
  // boundary, so that any length of text takes the same memory.
  constexpr size_t kPiece = 128;
  char utf8[kPiece * 3];
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = pos + sjis_cut_length(text.substr(pos), kPiece);
    if (shift_jis_to_utf8(text.substr(pos, end - pos), utf8).result != ConversionResult::kOk) {
      return false;
    }
    pos = end;
  }
  return is_available();
}

}  // namespace platform
