// Hints for a setting line that no key takes: the key it was most likely
// meant to be. Every key and section start line of both key groups is a
// candidate; the tables are walked, nothing is listed here.
#ifndef CUSTOMIZER_KEY_HINTS_H_
#define CUSTOMIZER_KEY_HINTS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "customizer/config/config_findings.h"

namespace customizer {

enum class HintKind : uint8_t {
  kNone,
  kLeadingBlank,   // the key, with blanks in front of it
  kWithoutPrefix,  // the key without its "ROX@"
  kNearKey,        // one or two letters away from the key
};

struct KeyHint {
  HintKind kind = HintKind::kNone;
  std::string_view key;  // the key as the table spells it
};

// At most this many letters added, dropped, changed or swapped make a near key.
inline constexpr size_t kMostLettersAway = 2;

// The hint for `line` (bytes up to its first NUL), which no key matches: a
// key behind leading blanks (spaces, tabs, full-width spaces) comes first,
// then a key without its "ROX@", then the nearest key to the line's head (up
// to its first "=", or its "]" for a bracketed line, else its first word),
// the first in table order on a tie. A head of n bytes may be at most n / 4
// letters away.
KeyHint find_key_hint(std::string_view line);

// Gives an unknown line's finding (kUnknownLine, its text the line) the hint
// for that line: the hint's kind and key, or no text when there is none.
// Any other finding is left as it is. A sink of findings that shows them
// calls it; one that only counts them need not.
void give_key_hint(Finding& finding);

// Letters to add, drop, change or swap next to each other to turn `a` into
// `b`, ASCII letters compared without regard to case; stops counting past
// `limit` and then gives limit + 1, as it does for a `b` longer than every
// key.
size_t letters_away(std::string_view a, std::string_view b, size_t limit);

}  // namespace customizer

#endif  // CUSTOMIZER_KEY_HINTS_H_
