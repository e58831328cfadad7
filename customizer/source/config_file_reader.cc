// Reading the configuration file: locate it, take its date and time, open it
// and compile its pieces, which are read here.
#include "customizer/source/config_file_reader.h"

#include <errno.h>

#include "customizer/config/compile.h"
#include "platform/file_pieces.h"
#include "platform/file_status.h"
#include "platform/path_search.h"

namespace customizer {

namespace {

int close_pieces(void* holder) { return static_cast<platform::FilePieces*>(holder)->close(); }

}  // namespace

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

void read_located_config_file(ConfigReadResult* result, ConfigBlock& block, FindingSink sink,
                              platform::CodePage932* converter) {
  platform::FilePieces config_file;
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
  ConfigSource source = ConfigSource::of_pieces(
      config_file.pieces(), converter != nullptr ? &converter->converter() : nullptr);
  source.close = close_pieces;
  const CompileResult compiled = compile(source, block, sink);
  if (compiled.read_error != 0) {
    config_file.close();
    result->status = ConfigReadStatus::kReadFailed;
    result->error_number = compiled.read_error;
  } else if (compiled.close_error != 0) {
    result->status = ConfigReadStatus::kCloseFailed;
    result->error_number = compiled.close_error;
  } else if (compiled.unconvertible.line != 0) {
    result->status = ConfigReadStatus::kUnconvertible;
    result->unconvertible = compiled.unconvertible;
  }
}

ConfigReadResult read_config_file(std::string_view name, ConfigReadMode mode, ConfigBlock& block,
                                  FindingSink sink, platform::CodePage932* converter) {
  ConfigReadResult result;
  locate_config_file(name, &result);
  if (result.status == ConfigReadStatus::kOk && mode == ConfigReadMode::kReadLines) {
    read_located_config_file(&result, block, sink, converter);
  }
  return result;
}

}  // namespace customizer
