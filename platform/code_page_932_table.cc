// A host with no converter of its own (the browser build): code page 932 from
// tables generated at build time out of testdata/code_page_932.txt, the
// answers the other hosts are tested against, so that this host converts as
// they do. One character at a time, as the other hosts' converters; the walk
// in shift_jis_converter.cc decides which answers to take.
#include <algorithm>
#include <cstdint>

#include "code_page_932_codes.h"
#include "platform/code_page_932.h"
#include "platform/shift_jis.h"

namespace platform {
namespace {

namespace codes = code_page_932_codes;

// The row of kDoubleByte for a lead byte, or -1 for another byte.
int lead_row(uint8_t lead) {
  if (lead >= 0x81 && lead <= 0x9F) return lead - 0x81;
  if (lead >= 0xE0 && lead <= 0xFC) return lead - 0xE0 + (0x9F - 0x81 + 1);
  return -1;
}

static_assert(sizeof codes::kDoubleByte / sizeof codes::kDoubleByte[0] == 60);
static_assert(sizeof codes::kDoubleByte[0] / sizeof codes::kDoubleByte[0][0] ==
              codes::kSecondLast - codes::kSecondFirst + 1);

constexpr bool sorted_by_character() {
  for (size_t i = 1; i < std::size(codes::kByCharacter); ++i) {
    if (codes::kByCharacter[i - 1].character >= codes::kByCharacter[i].character) return false;
  }
  return true;
}
static_assert(sorted_by_character(), "kByCharacter is searched by halves");

// The character of one code (one byte, or a lead and a second byte), or kNone.
uint16_t character_of(std::string_view code) {
  const uint8_t first = static_cast<uint8_t>(code[0]);
  if (code.size() == 1) return is_sjis_lead_byte(first) ? codes::kNone : codes::kSingleByte[first];
  const uint8_t second = static_cast<uint8_t>(code[1]);
  const int row = lead_row(first);
  if (code.size() != 2 || row < 0 || second < codes::kSecondFirst || second > codes::kSecondLast) {
    return codes::kNone;
  }
  return codes::kDoubleByte[row][second - codes::kSecondFirst];
}

}  // namespace

CodePage932::CodePage932() : converter_{this, host_to_shift_jis, host_to_utf8} {}
CodePage932::~CodePage932() = default;

size_t CodePage932::host_to_shift_jis(void* /*host*/, std::string_view utf8_character,
                                      char (&out)[2]) {
  if (utf8_character.empty()) return 0;
  const char32_t point = utf8_code_point(utf8_character);
  if (point >= codes::kNone) return 0;  // past all that code page 932 holds
  const auto character = static_cast<uint16_t>(point);
  const auto* end = std::end(codes::kByCharacter);
  const auto* row = std::lower_bound(
      std::begin(codes::kByCharacter), end, character,
      [](const codes::CharacterCode& entry, uint16_t wanted) { return entry.character < wanted; });
  if (row == end || row->character != character) return 0;
  if (row->code <= 0xFF) {
    out[0] = static_cast<char>(row->code);
    return 1;
  }
  out[0] = static_cast<char>(row->code >> 8);
  out[1] = static_cast<char>(row->code & 0xFF);
  return 2;
}

size_t CodePage932::host_to_utf8(void* /*host*/, std::string_view sjis_character, char (&out)[4]) {
  if (sjis_character.empty() || sjis_character.size() > 2) return 0;
  const uint16_t character = character_of(sjis_character);
  if (character == codes::kNone) return 0;
  if (character < 0x80) {
    out[0] = static_cast<char>(character);
    return 1;
  }
  if (character < 0x800) {
    out[0] = static_cast<char>(0xC0 | character >> 6);
    out[1] = static_cast<char>(0x80 | (character & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | character >> 12);
  out[1] = static_cast<char>(0x80 | (character >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (character & 0x3F));
  return 3;
}

}  // namespace platform
