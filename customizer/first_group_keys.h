// The first key group: the setting-line handler that every line of the
// configuration file, and the direct line, goes to. It knows 63 "ROX@...="
// keys and five section start lines, and hands every line on to the second
// group when it is done.
#ifndef CUSTOMIZER_FIRST_GROUP_KEYS_H_
#define CUSTOMIZER_FIRST_GROUP_KEYS_H_

#include <string_view>

#include "customizer/config_block.h"
#include "platform/dos_text_reader.h"

namespace customizer {

// Applies one setting line (bytes up to its first NUL, normally ending in a
// line feed) to `block`. A section start line has its list read from
// `config_file`, the open configuration file, or from nothing when it is
// null (a direct line). Never fails: bad values store fallbacks or nothing.
void apply_setting_line(std::string_view line, platform::DosTextReader* config_file,
                        ConfigBlock& block);

}  // namespace customizer

#endif  // CUSTOMIZER_FIRST_GROUP_KEYS_H_
