// Placeholder until the first key group lands: hands every line on.
#include "customizer/first_group_keys.h"

#include "customizer/second_group_keys.h"

namespace customizer {

void apply_setting_line(std::string_view line, platform::DosTextReader* config_file,
                        ConfigBlock& block) {
  apply_second_group_line(line, config_file, block);
}

}  // namespace customizer
