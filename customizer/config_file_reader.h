// The configuration file reader: locates ROX.CFG (or the -i name), and in
// file mode reads it as DOS text line by line, handing every line that is
// not a comment to apply_setting_line.
#ifndef CUSTOMIZER_CONFIG_FILE_READER_H_
#define CUSTOMIZER_CONFIG_FILE_READER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "customizer/config_block.h"

namespace customizer {

enum class ConfigReadMode : uint8_t { kLocateOnly, kReadLines };

enum class ConfigReadStatus : uint8_t {
  kOk,
  kNotFound,     // a bare name found neither here nor along PATH
  kOpenFailed,   // located, but it cannot be opened for reading
  kReadFailed,   // a read error (a directory included)
  kCloseFailed,  // the close after reading failed
};

struct ConfigReadResult {
  ConfigReadStatus status = ConfigReadStatus::kOk;
  int error_number = 0;     // errno of a failed open, read or close
  std::string config_path;  // the located path; set whenever the file was located
};

// Locates `name`; with kReadLines also reads the file into `block`.
ConfigReadResult read_config_file(std::string_view name, ConfigReadMode mode,
                                  ConfigBlock& block);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_FILE_READER_H_
