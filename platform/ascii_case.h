// Letter case as DOS and the viewer know it: only the ASCII letters A-Z and
// a-z have a case, and every other byte (a Shift-JIS byte included) is
// itself. File names, configuration keys, choice words and locale names are
// all compared with this one fold.
#ifndef PLATFORM_ASCII_CASE_H_
#define PLATFORM_ASCII_CASE_H_

#include <cstddef>
#include <string_view>

namespace platform {

// `c` with A-Z made a-z.
constexpr char fold_ascii_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `c` with a-z made A-Z, as DOS stores a name.
constexpr char upper_ascii_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when `a` and `b` are the same bytes once folded.
constexpr bool equal_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold_ascii_case(a[i]) != fold_ascii_case(b[i])) return false;
  }
  return true;
}

}  // namespace platform

#endif  // PLATFORM_ASCII_CASE_H_
