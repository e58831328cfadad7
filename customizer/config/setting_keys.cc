// A whole setting line: the first group's rows, then the second group's.
#include "customizer/config/setting_keys.h"

namespace customizer {

void apply_setting_line(std::string_view line, ConfigBlock& block, Diagnostics& diagnostics,
                        LineCursor& cursor) {
  for (const std::span<const KeyRow> group : kSettingKeyGroups)
    apply_key_line(group, line, block, diagnostics, cursor);
}

bool line_has_key(std::string_view line) { return find_setting_key(line) != nullptr; }

const KeyRow* find_setting_key(std::string_view line) {
  for (const std::span<const KeyRow> group : kSettingKeyGroups) {
    if (const KeyRow* row = find_key(group, line)) return row;
  }
  return nullptr;
}

}  // namespace customizer
