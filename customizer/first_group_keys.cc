// The first key group's entry, and the entry of a whole setting line: this
// group's rows, then the second group's.
#include "customizer/first_group_keys.h"

#include "customizer/second_group_keys.h"

namespace customizer {

// The two groups are disjoint: a line is taken by one row of one group at most.
static_assert(no_key_begins_another(kFirstGroupKeys, kSecondGroupKeys));

void apply_first_group_line(std::string_view line, platform::DosTextReader* config_file,
                            ConfigBlock& block, ConfigFindings* findings) {
  apply_key_line(kFirstGroupKeys, line, config_file, block, findings);
}

void apply_setting_line(std::string_view line, platform::DosTextReader* config_file,
                        ConfigBlock& block, ConfigFindings* findings) {
  apply_first_group_line(line, config_file, block, findings);
  apply_second_group_line(line, config_file, block, findings);
}

bool line_has_key(std::string_view line) {
  return find_key(kFirstGroupKeys, line) != nullptr || find_key(kSecondGroupKeys, line) != nullptr;
}

std::string_view key_named_for(Field field) {
  for (const std::span<const KeyRow> group :
       {std::span<const KeyRow>(kFirstGroupKeys), std::span<const KeyRow>(kSecondGroupKeys)}) {
    for (const KeyRow& row : group) {
      if (row.fields.size > 0 && row.fields[0] == field) return row.key;
    }
  }
  return {};
}

}  // namespace customizer
