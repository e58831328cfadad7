// DOS words to and from the text a person reads and types: fixed-width
// numbers in ISO order, checked against the words' range and the calendar.
#include "platform/dos_time_text.h"

#include <cstdio>

namespace platform {
namespace {

// The number of `digits` decimal digits at text[at], or -1.
int number_at(std::string_view text, size_t at, size_t digits) {
  if (at + digits > text.size()) return -1;
  int number = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

}  // namespace

std::string dos_stamp_text(DosStamp stamp) {
  const LocalTime t = dos_stamp_fields(stamp);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

bool parse_dos_stamp_text(std::string_view text, DosStamp* stamp) {
  // "YYYY-MM-DDTHH:MM" is 16 bytes; ":SS" makes 19.
  if (text.size() != 16 && text.size() != 19) return false;
  static constexpr struct {
    size_t at;
    char separator;
  } kSeparators[] = {{4, '-'}, {7, '-'}, {13, ':'}, {16, ':'}};
  for (const auto& s : kSeparators) {
    if (s.at < text.size() && text[s.at] != s.separator) return false;
  }
  if (text[10] != 'T' && text[10] != 't' && text[10] != ' ') return false;
  const LocalTime local = {.year = number_at(text, 0, 4),
                           .month = number_at(text, 5, 2),
                           .day = number_at(text, 8, 2),
                           .hour = number_at(text, 11, 2),
                           .minute = number_at(text, 14, 2),
                           .second = text.size() == 19 ? number_at(text, 17, 2) : 0};
  if (local.year < 1980 || local.year > 2107 || local.month < 1 || local.month > 12 ||
      local.day < 1 || local.day > 31 || local.hour < 0 || local.hour > 23 || local.minute < 0 ||
      local.minute > 59 || local.second < 0 || local.second > 59) {
    return false;
  }
  const DosStamp words = dos_stamp_of(local);
  if (!is_valid_dos_stamp(words)) return false;  // a day beyond its month
  *stamp = words;
  return true;
}

}  // namespace platform
