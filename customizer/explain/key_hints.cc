// Finding the key that an unmatched setting line was meant to be.
#include "customizer/explain/key_hints.h"

#include <algorithm>

#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"
#include "platform/ascii_case.h"

namespace customizer {
namespace {

constexpr std::string_view kKeyPrefix = "ROX@";

constexpr FindingKind kHintFindings[] = {
    FindingKind::kUnknownLine,    // HintKind::kNone
    FindingKind::kLeadingBlank,   // HintKind::kLeadingBlank
    FindingKind::kWithoutPrefix,  // HintKind::kWithoutPrefix
    FindingKind::kNearKey,        // HintKind::kNearKey
};
static_assert(std::size(kHintFindings) == static_cast<size_t>(HintKind::kNearKey) + 1);

// Calls visit(key) for every key and section start of both groups, in the
// order the dispatchers try them.
template <typename Visit>
void for_each_key(Visit visit) {
  for_each_setting_key([&](const KeyRow& row) { visit(row.key); });
}

constexpr size_t longest_key() {
  size_t longest = 0;
  for_each_setting_key([&](const KeyRow& row) { longest = std::max(longest, row.key.size()); });
  return longest;
}
// A key's row of letters_away's table fits in a fixed array.
constexpr size_t kLongestKey = longest_key() + 1;

// Blanks that a writer may put before a key: spaces, tabs, full-width spaces.
size_t leading_blanks(std::string_view line) {
  size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ' || line[pos] == '\t') {
      ++pos;
    } else if (line.substr(pos, 2) == "\x81\x40") {
      pos += 2;
    } else {
      break;
    }
  }
  return pos;
}

// Where a key would be in the line: up to its first "=", a bracketed line
// up to its "]", anything else its first word.
std::string_view line_head(std::string_view line) {
  const size_t end = line[0] == '[' ? line.find(']') : line.find('=');
  if (end != std::string_view::npos) {
    const std::string_view head = line.substr(0, end + 1);
    if (std::none_of(head.begin(), head.end(), [](char c) { return c == '\n'; })) return head;
  }
  return read_word(line);
}

}  // namespace

size_t letters_away(std::string_view a, std::string_view b, size_t limit) {
  const size_t length_gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (length_gap > limit) return limit + 1;
  // Optimal string alignment over three rows of the table, each as long as
  // `b` (a key, in every use) and one more.
  if (b.size() >= kLongestKey) return limit + 1;
  size_t rows[3][kLongestKey + 1];
  size_t* before = rows[0];
  size_t* previous = rows[1];
  size_t* current = rows[2];
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    size_t row_best = current[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change =
          platform::fold_ascii_case(a[i - 1]) == platform::fold_ascii_case(b[j - 1]) ? 0 : 1;
      size_t best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 &&
          platform::fold_ascii_case(a[i - 1]) == platform::fold_ascii_case(b[j - 2]) &&
          platform::fold_ascii_case(a[i - 2]) == platform::fold_ascii_case(b[j - 1])) {
        best = std::min(best, before[j - 2] + 1);
      }
      current[j] = best;
      row_best = std::min(row_best, best);
    }
    if (row_best > limit) return limit + 1;
    size_t* const oldest = before;
    before = previous;
    previous = current;
    current = oldest;
  }
  return std::min(previous[b.size()], limit + 1);
}

KeyHint find_key_hint(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  KeyHint hint;
  if (line.empty()) return hint;

  const size_t blanks = leading_blanks(line);
  if (blanks > 0) {
    for_each_key([&](std::string_view key) {
      if (hint.kind == HintKind::kNone && matches_key(line.substr(blanks), key)) {
        hint = {HintKind::kLeadingBlank, key};
      }
    });
    if (hint.kind != HintKind::kNone) return hint;
  }

  for_each_key([&](std::string_view key) {
    if (hint.kind == HintKind::kNone && key.starts_with(kKeyPrefix) &&
        matches_key(line, key.substr(kKeyPrefix.size()))) {
      hint = {HintKind::kWithoutPrefix, key};
    }
  });
  if (hint.kind != HintKind::kNone) return hint;

  // The nearest key, with or without its "ROX@" in the line. A short head
  // may be a letter or two away from a key by chance, so it may differ from
  // it in at most a quarter of its bytes.
  const std::string_view head = line_head(line);
  const size_t limit = std::min(kMostLettersAway, head.size() / 4);
  size_t nearest = limit + 1;
  for_each_key([&](std::string_view key) {
    size_t away = letters_away(head, key, limit);
    if (key.starts_with(kKeyPrefix)) {
      away = std::min(away, letters_away(head, key.substr(kKeyPrefix.size()), limit));
    }
    if (away < nearest) {
      nearest = away;
      hint = {HintKind::kNearKey, key};
    }
  });
  return hint;
}

void give_key_hint(Finding& finding) {
  if (finding.kind != FindingKind::kUnknownLine) return;
  const KeyHint hint = find_key_hint(finding.text);
  finding.kind = kHintFindings[static_cast<size_t>(hint.kind)];
  finding.text = hint.key;
}

}  // namespace customizer
