// The six list sections of the configuration file. A reader is called right
// after its start line has been recognised, takes the section's lines itself
// from the open configuration file, and leaves the file just after the last
// line it took, so that the main reader goes on from there.
#ifndef CUSTOMIZER_LIST_SECTIONS_H_
#define CUSTOMIZER_LIST_SECTIONS_H_

#include <cstdint>

#include "customizer/config_block.h"
#include "platform/dos_text_reader.h"

namespace customizer {

enum class CommandListKind : uint8_t { kCommand = 1, kCutAfterCommand = 2 };
enum class ExtentListKind : uint8_t { kAutoExtent = 1, kWildcard = 2, kAutoExtentCommand = 3 };

// Each reads from `config_file` up to the section's end line, its line
// maximum or the end of the file; a null `config_file` (a direct line) ends
// the section at once.
void read_index_section(platform::DosTextReader* config_file, ConfigBlock& block);
void read_command_section(CommandListKind kind, platform::DosTextReader* config_file,
                          ConfigBlock& block);
void read_extent_section(ExtentListKind kind, platform::DosTextReader* config_file,
                         ConfigBlock& block);

}  // namespace customizer

#endif  // CUSTOMIZER_LIST_SECTIONS_H_
