// The second key group's entry.
#include "customizer/second_group_keys.h"

namespace customizer {

void apply_second_group_line(std::string_view line, platform::DosTextReader* config_file,
                             ConfigBlock& block, ConfigFindings* findings) {
  apply_key_line(kSecondGroupKeys, line, config_file, block, findings);
}

}  // namespace customizer
