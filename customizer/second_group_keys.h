// The second key group: twelve single-line keys and the auto-extent command
// section start. Every line that reaches the first group reaches this one too.
#ifndef CUSTOMIZER_SECOND_GROUP_KEYS_H_
#define CUSTOMIZER_SECOND_GROUP_KEYS_H_

#include <string_view>

#include "customizer/config_block.h"
#include "platform/dos_text_reader.h"

namespace customizer {

// Applies `line` to `block` if it matches a key of this group; a line that
// matches nothing is left alone. `config_file` as for apply_setting_line.
void apply_second_group_line(std::string_view line, platform::DosTextReader* config_file,
                             ConfigBlock& block);

}  // namespace customizer

#endif  // CUSTOMIZER_SECOND_GROUP_KEYS_H_
