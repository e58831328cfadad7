// The configuration file reader: locates ROX.CFG (or the -i name) and takes
// its date and time, and in file mode opens it and has its pieces compiled
// (customizer/config/compile.h), closing it once they are all read.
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
#include "platform/code_page_932.h"
#include "platform/dos_time.h"

namespace customizer {

enum class ConfigReadMode : uint8_t { kLocateOnly, kReadLines };

enum class ConfigReadStatus : uint8_t {
  kOk,
  kNotFound,       // found neither here nor along PATH; or the path names nothing
  kAmbiguous,      // a folder holds two names that differ from it only in letter case
  kStatusFailed,   // located, but its date and time cannot be had
  kOpenFailed,     // located, but a directory (EISDIR) or it cannot be opened for reading
  kNotRegular,     // located, but a FIFO, a device or a socket: never read
  kReadFailed,     // a read error
  kCloseFailed,    // the close after reading failed
  kUnconvertible,  // read as UTF-8, it holds a character that Shift-JIS has no code for
};

struct ConfigReadResult {
  ConfigReadStatus status = ConfigReadStatus::kOk;
  int error_number = 0;      // errno of a failed status call, open, read or close
  std::string config_path;   // the located path; set whenever the file was located
  std::string another_path;  // kAmbiguous: beside config_path, a second name that matches
  platform::DosStamp stamp;  // its last-write date and time, once it was found
  UnconvertibleCharacter unconvertible;  // kUnconvertible: the first such character
};

// Locates `name` and takes its date and time by a status call on the path,
// never by opening it (a FIFO or a device would block an open), so that a
// name that cannot serve fails before anything else is done; with kReadLines
// also opens the file and reads it into `block`: as UTF-8, converted, when
// `converter` is given and the file reads as UTF-8 (ConfigLineSource),
// byte for byte otherwise. Prints nothing: the caller reports the status.
// `sink` gets the findings of every line, in line order (all of them once
// the file was read whole).
ConfigReadResult read_config_file(std::string_view name, ConfigReadMode mode, ConfigBlock& block,
                                  FindingSink sink = {},
                                  platform::CodePage932* converter = nullptr);

// The two steps of read_config_file, for a caller that needs the located
// path before the first line is read: locate_config_file locates the file
// and takes its date and time into *result; read_located_config_file, after
// a kOk, opens it and reads its lines.
void locate_config_file(std::string_view name, ConfigReadResult* result);
void read_located_config_file(ConfigReadResult* result, ConfigBlock& block, FindingSink sink = {},
                              platform::CodePage932* converter = nullptr);

}  // namespace customizer

#endif  // CUSTOMIZER_SOURCE_CONFIG_FILE_READER_H_
