// Placeholder until the second key group lands.
#include "customizer/second_group_keys.h"

namespace customizer {

void apply_second_group_line(std::string_view, platform::DosTextReader*, ConfigBlock&) {}

}  // namespace customizer
