// Reading the configuration file: locate it, take its date and time, open it
// as DOS text, and hand its lines one by one to the setting-line handler. The
// list readers that a section start line sets off read on from the same file.
#include "customizer/config_file_reader.h"

#include <errno.h>

#include "customizer/config_findings.h"
#include "customizer/setting_keys.h"
#include "customizer/setting_values.h"
#include "platform/file_status.h"
#include "platform/path_search.h"

namespace customizer {

ConfigReadStatus read_setting_lines(platform::DosTextReader& config_file, ConfigBlock& block,
                                    ConfigFindings* findings) {
  char buffer[kMaxLineChars + 1];  // always a NUL, and zero bytes behind the line
  for (;;) {
    std::string_view line;
    const size_t length = read_config_line(config_file, buffer, &line);
    if (config_file.failed()) return ConfigReadStatus::kReadFailed;
    if (length == 0) return ConfigReadStatus::kOk;  // the end of the input
    if (findings != nullptr) {
      findings->line_read({buffer, length}, kMaxLineChars, LineReader::kMain);
    }
    if (!line.starts_with(';')) {
      apply_setting_line(line, &config_file, block, findings);
      if (config_file.failed()) return ConfigReadStatus::kReadFailed;  // in a list reader
    }
    if (config_file.at_end()) return ConfigReadStatus::kOk;
  }
}

void locate_config_file(std::string_view name, ConfigReadResult* result) {
  switch (platform::locate_file(name, &result->config_path, &result->another_path)) {
    case platform::Located::kFound:
      break;
    case platform::Located::kNotFound:
      result->config_path.clear();
      result->status = ConfigReadStatus::kNotFound;
      return;
    case platform::Located::kAmbiguous:
      result->status = ConfigReadStatus::kAmbiguous;
      return;
  }
  // A name with a directory part is located unchecked: here it must name a file.
  platform::FileStatus status;
  if (const int error = platform::get_file_status(result->config_path.c_str(), &status)) {
    const bool names_nothing = error == ENOENT || error == ENOTDIR;
    result->status = names_nothing ? ConfigReadStatus::kNotFound : ConfigReadStatus::kStatusFailed;
    result->error_number = error;
    return;
  }
  if (status.kind == platform::FileKind::kDirectory) {
    result->status = ConfigReadStatus::kOpenFailed;
    result->error_number = EISDIR;
    return;
  }
  result->stamp = status.stamp;
}

void read_located_config_file(ConfigReadResult* result, ConfigBlock& block,
                              ConfigFindings* findings) {
  platform::DosTextReader config_file;
  bool regular = false;
  if (const int error = config_file.open(result->config_path.c_str(), &regular)) {
    result->status = ConfigReadStatus::kOpenFailed;
    result->error_number = error;
    return;
  }
  if (!regular) {
    result->status = ConfigReadStatus::kNotRegular;
    return;
  }
  const ConfigReadStatus read_status = read_setting_lines(config_file, block, findings);
  const int read_error = config_file.error_number();
  const int close_error = config_file.close();
  if (read_status != ConfigReadStatus::kOk) {
    result->status = read_status;
    result->error_number = read_error;
  } else if (close_error != 0) {
    result->status = ConfigReadStatus::kCloseFailed;
    result->error_number = close_error;
  }
}

ConfigReadResult read_config_file(std::string_view name, ConfigReadMode mode, ConfigBlock& block,
                                  ConfigFindings* findings) {
  ConfigReadResult result;
  locate_config_file(name, &result);
  if (result.status == ConfigReadStatus::kOk && mode == ConfigReadMode::kReadLines) {
    read_located_config_file(&result, block, findings);
  }
  return result;
}

ConfigBlock compile_config_bytes(std::span<const uint8_t> bytes, ConfigFindings* findings) {
  platform::DosTextReader config_file;
  config_file.open_memory(bytes);
  ConfigBlock block = kBuiltinBlock;
  read_setting_lines(config_file, block, findings);
  return block;
}

}  // namespace customizer
