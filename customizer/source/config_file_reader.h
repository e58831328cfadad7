// The configuration file reader: locates ROX.CFG (or the -i name) and takes
// its date and time, and in file mode opens it and has its pieces compiled
// (customizer/config/compile.h), closing it once they are all read. A file
// inside a disk image gives its directory entry's date and time words as
// they are, and its bytes through the clusters that hold them.
#ifndef CUSTOMIZER_SOURCE_CONFIG_FILE_READER_H_
#define CUSTOMIZER_SOURCE_CONFIG_FILE_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/config_findings.h"
#include "customizer/config/config_line_source.h"
#include "customizer/failure.h"
#include "diskimage/named_file.h"
#include "platform/code_page_932.h"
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
// kReadLines also opens the file and has its pieces compiled into `block`:
// as UTF-8, converted, when `converter` is given and the file reads as UTF-8
// (reads_as_utf8), byte for byte otherwise. Prints nothing: the caller
// tells the failure. `sink` gets the findings of every line, in line order
// (all of them once the file was read whole). A file inside a disk image
// gives its directory entry's words; an image that cannot be read fails with
// kImage, its image name with kNotFound or kAmbiguous.
ConfigReadResult read_config_file(const diskimage::NamedFile& file, ConfigReadMode mode,
                                  ConfigBlock& block, FindingSink sink = {},
                                  platform::CodePage932* converter = nullptr);
// A host file as located.
ConfigReadResult read_config_file(const platform::FoundFile& file, ConfigReadMode mode,
                                  ConfigBlock& block, FindingSink sink = {},
                                  platform::CodePage932* converter = nullptr);

// The two steps of read_config_file, for a caller that needs the file found
// good before the first line is read: locate_config_file takes its date and
// time into *result; read_located_config_file, after it succeeded, opens it
// and reads its lines.
void locate_config_file(const diskimage::NamedFile& file, ConfigReadResult* result);
void read_located_config_file(const diskimage::NamedFile& file, ConfigReadResult* result,
                              ConfigBlock& block, FindingSink sink = {},
                              platform::CodePage932* converter = nullptr);

}  // namespace customizer

#endif  // CUSTOMIZER_SOURCE_CONFIG_FILE_READER_H_
