// Placeholder until the list sections land.
#include "customizer/list_sections.h"

namespace customizer {

void read_index_section(platform::DosTextReader*, ConfigBlock&) {}
void read_command_section(CommandListKind, platform::DosTextReader*, ConfigBlock&) {}
void read_extent_section(ExtentListKind, platform::DosTextReader*, ConfigBlock&) {}

}  // namespace customizer
