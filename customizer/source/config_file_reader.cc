// Reading the configuration file, as located: take its date and time, open
// it and compile its pieces, which are read here.
#include "customizer/source/config_file_reader.h"

#include <errno.h>

#include "customizer/compile_failure.h"
#include "customizer/config/compile.h"
#include "customizer/image_failure.h"
#include "diskimage/image_file.h"
#include "platform/file_pieces.h"
#include "platform/file_status.h"
#include "platform/path_search.h"

namespace customizer {

namespace {

// Reads a configuration file in two steps that share one ConfigReadResult: locating fills its
// stamp, reading compiles the content into the caller's block, and either step may set its
// failure. Each step branches on whether the file lies on the host or inside a disk image, and
// hands its bytes on as a ConfigSource. The reading step runs only while the failure is still ok.
// A host source also carries a close function, whose holder must be the FilePieces it reads from.
int close_pieces(void* holder) { return static_cast<platform::FilePieces*>(holder)->close(); }

// A failure of `file` named as given, in the readable form as located.
Failure failure_of(const platform::FoundFile& file, Failed what, int error_number = 0) {
  return {.what = what, .error_number = error_number, .file = {file.name, file.readable}};
}

// Success leaves result->failure untouched, so the caller must pass a result that holds no failure
// yet.
void locate_host_file(const platform::FoundFile& file, ConfigReadResult* result) {
  switch (file.located) {
    case platform::Located::kFound:
      break;
    case platform::Located::kNotFound:
      result->failure = failure_of(file, Failed::kNotFound);
      return;
    case platform::Located::kAmbiguous:
      // Both paths found are named here, not the name as given, which fits either.
      result->failure = {.what = Failed::kAmbiguous, .file = {file.path}, .other = {file.another}};
      return;
  }
  // A name with a directory part is located unchecked: here it must name a file.
  platform::FileStatus status;
  if (const int error = platform::get_file_status(file.path.c_str(), &status)) {
    // ENOTDIR counts as missing too: for "a/b.cfg" where `a` is a plain file the result is
    // kNotFound, with ENOTDIR kept as its number.
    const bool names_nothing = error == ENOENT || error == ENOTDIR;
    result->failure =
        failure_of(file, names_nothing ? Failed::kNotFound : Failed::kConfigStamp, error);
    return;
  }
  // The status call succeeds on a directory, so EISDIR is filled in by hand. Other kinds, such as
  // a FIFO, pass and are refused only when read.
  if (status.kind == platform::FileKind::kDirectory) {
    result->failure = failure_of(file, Failed::kOpen, EISDIR);
    return;
  }
  result->stamp = status.stamp;
  result->stamp_outside = status.stamp_outside;
}

// Compiles `source` into `block` and tells what the compile refuses the
// patch for (compile_failure.h), naming `named`.
void compile_pieces(ConfigSource source, const FailedFile& named, ConfigReadResult* result,
                    ConfigBlock& block, FindingSink sink) {
  // Replaces whatever failure stood there, even by success, so earlier failures must have returned
  // before this call.
  result->failure = compile_failure(compile(source, block, sink), named);
}

const platform::ShiftJisConverter* converter_of(platform::CodePage932* converter) {
  return converter != nullptr ? &converter->converter() : nullptr;
}

// The file inside its image, opened; the failure otherwise.
bool open_in_image(const diskimage::NamedFile& file, diskimage::ImageFile* image,
                   ConfigReadResult* result) {
  result->failure = image_name_failure(file);
  if (!result->failure.ok()) return false;
  if (const diskimage::ImageResult opened = image->open(file.inside); !opened.ok()) {
    result->failure = image_failure(file, *image, opened);
    return false;
  }
  return true;
}

// `config_file` has to outlive the compile, which reads and closes through it.
void read_host_file(const platform::FoundFile& file, ConfigReadResult* result, ConfigBlock& block,
                    FindingSink sink, platform::CodePage932* converter) {
  platform::FilePieces config_file;
  bool regular = false;
  if (const int error = config_file.open(file.path.c_str(), &regular)) {
    result->failure = failure_of(file, Failed::kOpen, error);
    return;
  }
  // `regular` is filled by the open, so this test can only follow it; it comes before any piece is
  // compiled.
  if (!regular) {
    result->failure = failure_of(file, Failed::kNotRegular);
    return;
  }
  ConfigSource source = ConfigSource::of_pieces(config_file.pieces(), converter_of(converter));
  source.close = close_pieces;
  compile_pieces(source, {file.name, file.readable}, result, block, sink);
  // The close's own result is dropped, so that the read error stays the one reported.
  if (result->failure.what == Failed::kConfigRead) config_file.close();
}

}  // namespace

void locate_config_file(const diskimage::NamedFile& file, ConfigReadResult* result) {
  if (!file.in_image) {
    locate_host_file(file.host, result);
    return;
  }
  diskimage::ImageFile image;
  if (open_in_image(file, &image, result)) {
    // `stamp_outside` stays false: the entry's words are already in DOS form, so nothing was
    // brought into range.
    result->stamp = {.date = image.found().date, .time = image.found().time};
  }
}

void read_located_config_file(const diskimage::NamedFile& file, ConfigReadResult* result,
                              ConfigBlock& block, FindingSink sink,
                              platform::CodePage932* converter) {
  if (!file.in_image) {
    read_host_file(file.host, result, block, sink, converter);
    return;
  }
  diskimage::ImageFile image;
  // The image is opened again because the locating step's ImageFile ended with that function. A
  // failure here leaves the stamp taken earlier in place.
  if (!open_in_image(file, &image, result)) return;
  compile_pieces(ConfigSource::of_pieces(image.pieces(), converter_of(converter)),
                 failed_file(file), result, block, sink);
}

ConfigReadResult read_config_file(const diskimage::NamedFile& file, ConfigReadMode mode,
                                  ConfigBlock& block, FindingSink sink,
                                  platform::CodePage932* converter) {
  ConfigReadResult result;
  locate_config_file(file, &result);
  // With kLocateOnly neither `block` nor `sink` is touched.
  if (result.failure.ok() && mode == ConfigReadMode::kReadLines) {
    read_located_config_file(file, &result, block, sink, converter);
  }
  return result;
}

ConfigReadResult read_config_file(const platform::FoundFile& file, ConfigReadMode mode,
                                  ConfigBlock& block, FindingSink sink,
                                  platform::CodePage932* converter) {
  // Only `host` is set; `in_image` keeps its default, which has to mean a host file.
  diskimage::NamedFile named;
  named.host = file;
  return read_config_file(named, mode, block, sink, converter);
}

}  // namespace customizer
