// Every key of the configuration language as one view: the two key groups in
// the order a setting line tries them, and the entry that applies a whole
// setting line. Whatever walks all keys (the hints, the command line, the
// printer, the fuzzers) reads them here.
#ifndef CUSTOMIZER_SETTING_KEYS_H_
#define CUSTOMIZER_SETTING_KEYS_H_

#include <array>
#include <span>
#include <string_view>

#include "customizer/config/first_group_keys.h"
#include "customizer/config/key_rules.h"
#include "customizer/config/second_group_keys.h"

namespace customizer {

// The key groups, first group first.
inline constexpr std::array<std::span<const KeyRow>, 2> kSettingKeyGroups = {
    std::span<const KeyRow>(kFirstGroupKeys), std::span<const KeyRow>(kSecondGroupKeys)};

// Calls visit(row) for every row of both groups, in the order they are tried.
template <typename Visit>
constexpr void for_each_setting_key(Visit visit) {
  for (const std::span<const KeyRow> group : kSettingKeyGroups) {
    for (const KeyRow& row : group) visit(row);
  }
}

// The two groups are disjoint: a line is taken by one row of one group at most.
static_assert(no_key_begins_another(kFirstGroupKeys, kSecondGroupKeys));

// The key of either group named for `field` (the row whose first field it
// is), as a configuration file writes it; empty when there is none.
constexpr std::string_view key_named_for(Field field) {
  for (const std::span<const KeyRow> group : kSettingKeyGroups) {
    const std::string_view key = key_named_for(group, field);
    if (!key.empty()) return key;
  }
  return {};
}

// A rule names the YES/NO key that a position list switches off from its own
// group: that key must be the one both groups name.
constexpr bool switches_named_in_own_group() {
  for (const std::span<const KeyRow> group : kSettingKeyGroups) {
    for (const KeyRow& row : group) {
      if (row.rule == KeyRule::kPositionList &&
          key_named_for(group, row.fields[2]) != key_named_for(row.fields[2])) {
        return false;
      }
    }
  }
  return true;
}
static_assert(switches_named_in_own_group());

// Applies one setting line (its text up to its first NUL, normally ending in
// a line feed) to `block`: the first group, then the second. A section start
// line has its list read from the cursor's next lines (none for a lone
// line). Never fails: bad values store fallbacks or nothing. The diagnostics
// are told what each group did. (Within config/; compile() is the way in.)
void apply_setting_line(std::string_view line, ConfigBlock& block, Diagnostics& diagnostics,
                        LineCursor& cursor);

// True when some key or section start line of either group would take
// `line` (bytes up to its first NUL), matched as the two groups match it. A
// line for which this is false changes nothing in any block.
bool line_has_key(std::string_view line);

// The row of either group that takes `line` (bytes up to its first NUL), the
// first group's first; null when none does.
const KeyRow* find_setting_key(std::string_view line);

}  // namespace customizer

#endif  // CUSTOMIZER_SETTING_KEYS_H_
