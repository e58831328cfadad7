// Reading the configuration file, as located: take its date and time, open it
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

namespace {

// A failure of `file` named as given, in the readable form as located.
Failure failure_of(const platform::FoundFile& file, Failed what, int error_number = 0) {
  return {.what = what, .error_number = error_number, .file = {file.name, file.readable}};
}

}  // namespace

bool read_setting_lines(ConfigCompiler& compiler) {
  std::string_view line;
  while (compiler.next_setting_line(&line)) apply_setting_line(line, compiler);
  return !compiler.failed();
}

void locate_config_file(const platform::FoundFile& file, ConfigReadResult* result) {
  switch (file.located) {
    case platform::Located::kFound:
      break;
    case platform::Located::kNotFound:
      result->failure = failure_of(file, Failed::kNotFound);
      return;
    case platform::Located::kAmbiguous:
      result->failure = {.what = Failed::kAmbiguous, .file = {file.path}, .other = {file.another}};
      return;
  }
  // A name with a directory part is located unchecked: here it must name a file.
  platform::FileStatus status;
  if (const int error = platform::get_file_status(file.path.c_str(), &status)) {
    const bool names_nothing = error == ENOENT || error == ENOTDIR;
    result->failure =
        failure_of(file, names_nothing ? Failed::kNotFound : Failed::kConfigStamp, error);
    return;
  }
  if (status.kind == platform::FileKind::kDirectory) {
    result->failure = failure_of(file, Failed::kOpen, EISDIR);
    return;
  }
  result->stamp = status.stamp;
  result->stamp_outside = status.stamp_outside;
}

void read_located_config_file(const platform::FoundFile& file, ConfigReadResult* result,
                              ConfigBlock& block, FindingSink sink,
                              platform::CodePage932* converter) {
  platform::DosTextReader config_file;
  bool regular = false;
  if (const int error = config_file.open(file.path.c_str(), &regular)) {
    result->failure = failure_of(file, Failed::kOpen, error);
    return;
  }
  if (!regular) {
    result->failure = failure_of(file, Failed::kNotRegular);
    return;
  }
  ConfigLineSource source(config_file);
  bool read = converter == nullptr || source.decide_encoding(*converter) == 0;
  ConfigCompiler compiler(source, block, sink);
  if (read) read = read_setting_lines(compiler);
  const int read_error = config_file.error_number();
  const int close_error = config_file.close();
  if (!read) {
    result->failure = failure_of(file, Failed::kConfigRead, read_error);
  } else if (close_error != 0) {
    result->failure = failure_of(file, Failed::kConfigClose, close_error);
  } else {
    compiler.finish();  // the last line's findings, once the file was read whole
    if (source.first_unconvertible().line != 0) {
      result->failure = failure_of(file, Failed::kUnconvertible);
      result->failure.line = source.first_unconvertible().line;
      result->failure.character = source.first_unconvertible().utf8();
    }
  }
}

ConfigReadResult read_config_file(const platform::FoundFile& file, ConfigReadMode mode,
                                  ConfigBlock& block, FindingSink sink,
                                  platform::CodePage932* converter) {
  ConfigReadResult result;
  locate_config_file(file, &result);
  if (result.failure.ok() && mode == ConfigReadMode::kReadLines) {
    read_located_config_file(file, &result, block, sink, converter);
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
