// How setting lines are read: a line's text, the key comparison shared by
// both key groups and the list sections, and the value forms (number, word,
// rest of line, choice word). Lines are byte strings up to their first NUL;
// compile() reads them.
#ifndef CUSTOMIZER_SETTING_VALUES_H_
#define CUSTOMIZER_SETTING_VALUES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"

namespace customizer {

// A setting line is at most this many characters; a longer line is handed
// on in pieces of this length.
inline constexpr size_t kMaxLineChars = 180;

// The text of a line: its bytes up to the first NUL, all of them when there
// is none. A NUL read from the file ends the line there, as the viewer's
// C strings do.
constexpr std::string_view line_text(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

// `number` in decimal digits, with a '-' when it is negative: what read_number
// reads back as it (for numbers in the int16 range).
std::string decimal_text(int32_t number);

// True when `line` begins with `key` over the key's whole length, comparing
// byte by byte with only the ASCII letters A-Z folded to one case. Nothing is
// skipped before the comparison. (constexpr, so key tables can be checked
// when they are compiled.)
constexpr bool matches_key(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && platform::equal_ascii_case(line.substr(0, key.size()), key);
}

// White space of the value forms: blank, tab, LF, VT, FF and CR. A full-width
// space (0x81 0x40) is not white space.
constexpr bool is_value_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Number form: optional white space, an optional '+' or '-', decimal digits;
// whatever follows the digits is ignored. A number beyond 16 signed bits
// saturates to -32768 or 32767. Returns false when the value holds no number.
bool read_number(std::string_view value, int16_t* number);

// The bytes of `value` that read_number reads: its white space, sign and
// digits. 0 when it holds no number.
size_t number_length(std::string_view value);

// Word form: after optional white space, the run of characters up to the next
// white space or the end. Empty when the value holds no word.
std::string_view read_word(std::string_view value);

// The text of `value` behind `word`, which must be a view into it: where the
// next word is looked for.
std::string_view text_after(std::string_view value, std::string_view word);

// Rest-of-line form: all of the value except a final line feed.
std::string_view rest_of_line(std::string_view value);

// True when `word` begins with `choice`, letters A-Z compared without regard
// to case. The empty word matches no choice.
bool word_begins_with(std::string_view word, std::string_view choice);

// Choice word YES/NO: YES for every word whose first three characters are
// YES, NO only for the word NO itself (letters in any case).
enum class YesNo : uint8_t { kYes, kNo, kNeither };
YesNo read_yes_no(std::string_view word);

}  // namespace customizer

#endif  // CUSTOMIZER_SETTING_VALUES_H_
