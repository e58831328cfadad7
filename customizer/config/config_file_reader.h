// The configuration file reader: takes the date and time of ROX.CFG (or the
// -i name) as located, and in file mode reads it as DOS text line by line
// through a configuration compiler, handing every line that is not a comment
// to apply_setting_line.
#ifndef CUSTOMIZER_CONFIG_FILE_READER_H_
#define CUSTOMIZER_CONFIG_FILE_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/config_compiler.h"
#include "customizer/config/config_findings.h"
#include "customizer/config/config_line_source.h"
#include "customizer/failure.h"
#include "platform/code_page_932.h"
#include "platform/dos_text_reader.h"
#include "platform/dos_time.h"
#include "platform/path_search.h"

namespace customizer {

enum class ConfigReadMode : uint8_t { kLocateOnly, kReadLines };

struct ConfigReadResult {
  // What failed, if anything (kNotFound, kAmbiguous, kConfigStamp, kOpen,
  // kNotRegular, kConfigRead, kConfigClose, kUnconvertible), and the file as
  // its message names it: as given, in the readable form as located.
  Failure failure;
  platform::DosStamp stamp;    // its last-write date and time, once it was found
  bool stamp_outside = false;  // that time lies outside what DOS holds: `stamp` is the nearest
};

// Takes the date and time of `file`, as located, by a status call on its
// path, never by opening it (a FIFO or a device would block an open), so
// that a name that cannot serve fails before anything else is done; with
// kReadLines also opens the file and reads it into `block`: as UTF-8,
// converted, when `converter` is given and the file reads as UTF-8
// (ConfigLineSource), byte for byte otherwise. Prints nothing: the caller
// tells the failure. `sink` gets the findings of every line, in line order
// (all of them once the file was read whole).
ConfigReadResult read_config_file(const platform::FoundFile& file, ConfigReadMode mode,
                                  ConfigBlock& block, FindingSink sink = {},
                                  platform::CodePage932* converter = nullptr);

// The two steps of read_config_file, for a caller that needs the file found
// good before the first line is read: locate_config_file takes its date and
// time into *result; read_located_config_file, after it succeeded, opens it
// and reads its lines.
void locate_config_file(const platform::FoundFile& file, ConfigReadResult* result);
void read_located_config_file(const platform::FoundFile& file, ConfigReadResult* result,
                              ConfigBlock& block, FindingSink sink = {},
                              platform::CodePage932* converter = nullptr);

// The reading loop of read_config_file over the compiler's lines: every line
// that does not begin with ';' goes to apply_setting_line (its text up to its
// first NUL), whose list readers may ask for further lines themselves.
// Returns true at the end of the input, false on a read error
// (compiler.error_number() tells which).
bool read_setting_lines(ConfigCompiler& compiler);

// The block that a configuration file held in memory makes: the built-in
// block with every line applied, as file mode reads a file (bytes in memory
// cannot fail to be read). With a converter, UTF-8 is converted as in a file,
// and *unconvertible (when given) gets the first character left out.
ConfigBlock compile_config_bytes(std::span<const uint8_t> bytes, FindingSink sink = {},
                                 platform::CodePage932* converter = nullptr,
                                 UnconvertibleCharacter* unconvertible = nullptr);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_FILE_READER_H_
