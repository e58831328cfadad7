// Reading the configuration file: locate it, take its date and time, open it
// as DOS text, and hand its lines one by one through a configuration
// compiler to the setting-line handler. The list readers that a section
// start line sets off read on from the same compiler.
#include "customizer/config/config_file_reader.h"

#include <errno.h>

#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"
#include "platform/file_status.h"
#include "platform/path_search.h"

namespace customizer {

ConfigReadStatus read_setting_lines(ConfigCompiler& compiler) {
  std::string_view line;
  while (compiler.next_setting_line(&line)) apply_setting_line(line, compiler);
  // The loop ends alike at the end of the input and on a read error; only failed() tells the two
  // apart.
  return compiler.failed() ? ConfigReadStatus::kReadFailed : ConfigReadStatus::kOk;
}

// Success is never written to result->status: it just stays at its initial kOk, so the caller must
// pass a fresh result. On a failure after the name was located, config_path stays set for the
// caller's report.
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
    // ENOTDIR means that a part of the path used as a directory is not one, so the path names
    // nothing, just as with ENOENT. Other errors leave open whether the file exists.
    const bool names_nothing = error == ENOENT || error == ENOTDIR;
    result->status = names_nothing ? ConfigReadStatus::kNotFound : ConfigReadStatus::kStatusFailed;
    result->error_number = error;
    return;
  }
  // A directory gets the status and error number of a failed open although none was tried, so
  // kLocateOnly refuses it too.
  if (status.kind == platform::FileKind::kDirectory) {
    result->status = ConfigReadStatus::kOpenFailed;
    result->error_number = EISDIR;
    return;
  }
  result->stamp = status.stamp;
}

// Lines are applied to `block` as they are read, and nothing here undoes them: after a failure
// partway, the block keeps the settings of the lines before it.
void read_located_config_file(ConfigReadResult* result, ConfigBlock& block, FindingSink sink,
                              platform::CodePage932* converter) {
  platform::DosTextReader config_file;
  bool regular = false;
  if (const int error = config_file.open(result->config_path.c_str(), &regular)) {
    result->status = ConfigReadStatus::kOpenFailed;
    result->error_number = error;
    return;
  }
  // Locating refuses directories only, so a FIFO or device gets as far as this check, which must
  // come before the first read.
  if (!regular) {
    result->status = ConfigReadStatus::kNotRegular;
    return;
  }
  ConfigLineSource source(config_file);
  ConfigReadStatus read_status = ConfigReadStatus::kOk;
  if (converter != nullptr && source.decide_encoding(*converter) != 0) {
    read_status = ConfigReadStatus::kReadFailed;
  }
  ConfigCompiler compiler(source, block, sink);
  if (read_status == ConfigReadStatus::kOk) read_status = read_setting_lines(compiler);
  // Taken before the close, so that a failed read is reported with its own error even if the close
  // fails as well.
  const int read_error = config_file.error_number();
  const int close_error = config_file.close();
  if (read_status != ConfigReadStatus::kOk) {
    result->status = read_status;
    result->error_number = read_error;
  } else if (close_error != 0) {
    result->status = ConfigReadStatus::kCloseFailed;
    result->error_number = close_error;
  } else {
    compiler.finish();  // the last line's findings, once the file was read whole
    if (source.first_unconvertible().line != 0) {
      result->status = ConfigReadStatus::kUnconvertible;
      result->unconvertible = source.first_unconvertible();
    }
  }
}

// With kLocateOnly, or when locating fails, neither `block` nor `sink` is touched.
ConfigReadResult read_config_file(std::string_view name, ConfigReadMode mode, ConfigBlock& block,
                                  FindingSink sink, platform::CodePage932* converter) {
  ConfigReadResult result;
  locate_config_file(name, &result);
  if (result.status == ConfigReadStatus::kOk && mode == ConfigReadMode::kReadLines) {
    read_located_config_file(&result, block, sink, converter);
  }
  return result;
}

ConfigBlock compile_config_bytes(std::span<const uint8_t> bytes, FindingSink sink,
                                 platform::CodePage932* converter,
                                 UnconvertibleCharacter* unconvertible) {
  platform::DosTextReader config_file;
  config_file.open_memory(bytes);
  ConfigLineSource source(config_file);
  if (converter != nullptr) source.decide_encoding(*converter);  // memory cannot fail
  ConfigBlock block = kBuiltinBlock;
  ConfigCompiler compiler(source, block, sink);
  read_setting_lines(compiler);
  compiler.finish();
  // Written even if nothing was left out; the caller tells by its line being 0.
  if (unconvertible != nullptr) *unconvertible = source.first_unconvertible();
  return block;
}

}  // namespace customizer
