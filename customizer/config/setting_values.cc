// Key comparison and value forms of setting lines.
#include "customizer/config/setting_values.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace customizer {
namespace {

// Gives text.size() when only white space is left, so a caller checks the bound before it reads a
// character.
size_t skip_space(std::string_view text, size_t pos) {
  while (pos < text.size() && is_value_space(text[pos])) ++pos;
  return pos;
}

}  // namespace

std::string decimal_text(int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
  return digits;
}

size_t number_length(std::string_view value) {
  size_t pos = skip_space(value, 0);
  if (pos < value.size() && (value[pos] == '+' || value[pos] == '-')) ++pos;
  const size_t digits = pos;
  while (pos < value.size() && value[pos] >= '0' && value[pos] <= '9') ++pos;
  return pos == digits ? 0 : pos;
}

bool read_number(std::string_view value, int16_t* number) {
  const size_t length = number_length(value);
  if (length == 0) return false;
  size_t pos = skip_space(value, 0);
  const bool negative = value[pos] == '-';
  if (value[pos] == '+' || negative) ++pos;
  int32_t magnitude = 0;  // capped just past the int16 range, so it cannot overflow
  for (; pos < length; ++pos) {
    magnitude = magnitude * 10 + (value[pos] - '0');
    if (magnitude > 32768) magnitude = 32768;
  }
  const int32_t signed_value = negative ? -magnitude : magnitude;
  *number = static_cast<int16_t>(signed_value > 32767 ? 32767 : signed_value);
  return true;
}

std::string_view read_word(std::string_view value) {
  const size_t begin = skip_space(value, 0);
  size_t end = begin;
  while (end < value.size() && !is_value_space(value[end])) ++end;
  // An empty word is still a view at a position in value or at its end, which text_after needs for
  // its pointer subtraction.
  return value.substr(begin, end - begin);
}

std::string_view text_after(std::string_view value, std::string_view word) {
  const size_t end = static_cast<size_t>(word.data() - value.data()) + word.size();
  return end <= value.size() ? value.substr(end) : std::string_view();
}

std::string_view rest_of_line(std::string_view value) {
  if (!value.empty() && value.back() == '\n') value.remove_suffix(1);
  return value;
}

bool word_begins_with(std::string_view word, std::string_view choice) {
  return !word.empty() && matches_key(word, choice);
}

YesNo read_yes_no(std::string_view word) {
  if (matches_key(word, "YES")) return YesNo::kYes;
  // matches_key tests only a beginning, so the length check keeps NOT and NON from counting as NO.
  if (word.size() == 2 && matches_key(word, "NO")) return YesNo::kNo;
  return YesNo::kNeither;
}

}  // namespace customizer
