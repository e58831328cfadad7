// The walk over a line, the same on every host: the host converts one
// character at a time and this file decides which of its answers to take.
#include "platform/shift_jis_converter.h"

#include <cstring>

#include "platform/code_page_932_jis_forms.h"
#include "platform/shift_jis.h"

namespace platform {
namespace {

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

// The Shift-JIS code for a UTF-8 character, kept only when it converts back
// to the same character; 0 otherwise.
size_t exact_shift_jis(const ShiftJisConverter& converter, std::string_view utf8_character,
                       char (&out)[2]) {
  const size_t length = converter.to_shift_jis(converter.host, utf8_character, out);
  if (length == 0) return 0;
  char back[4];
  const size_t back_length = converter.to_utf8(converter.host, std::string_view(out, length), back);
  if (std::string_view(back, back_length) != utf8_character) return 0;
  return length;
}

}  // namespace

Conversion utf8_to_shift_jis(const ShiftJisConverter& converter, std::string_view utf8,
                             std::span<char> out) {
  Conversion done;
  if (!converter.is_available()) {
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
    if (length == 0) length = exact_shift_jis(converter, character, sjis);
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

Conversion shift_jis_to_utf8(const ShiftJisConverter& converter, std::string_view sjis,
                             std::span<char> out) {
  Conversion done;
  if (!converter.is_available()) {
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
      length =
          converter.to_utf8(converter.host, sjis.substr(done.offset, done.character_length), utf8);
    }
    // Taken only when the character has a way back (the code itself or the
    // one the host prefers for a duplicate).
    char back[2];
    if (length == 0 || exact_shift_jis(converter, std::string_view(utf8, length), back) == 0) {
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

bool is_valid_shift_jis(const ShiftJisConverter& converter, std::string_view text) {
  // Piece by piece through a small buffer, each piece ending on a character
  // boundary, so that any length of text takes the same memory.
  constexpr size_t kPiece = 128;
  char utf8[kPiece * 3];
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = pos + sjis_cut_length(text.substr(pos), kPiece);
    if (shift_jis_to_utf8(converter, text.substr(pos, end - pos), utf8).result !=
        ConversionResult::kOk) {
      return false;
    }
    pos = end;
  }
  return converter.is_available();
}

}  // namespace platform
