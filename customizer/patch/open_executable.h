// The viewer executable as a run holds it once it is open: how it was
// opened, where it is, what it was before any change and its block. The
// reader fills it, the lock settles it and the writer patches it.
#ifndef CUSTOMIZER_OPEN_EXECUTABLE_H_
#define CUSTOMIZER_OPEN_EXECUTABLE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/failure.h"
#include "customizer/messages.h"
#include "platform/file.h"

namespace customizer {

enum class ExecutableAccess : uint8_t {
  kUpdate,    // for reading and writing, to patch it
  kReadOnly,  // for reading only, to look at its block
};

// The executable as the reader leaves it: open, with what it was before any
// change, which is what a failed write puts back.
struct OpenExecutable {
  std::string path;       // the located path, which the messages name
  std::string real_path;  // the file's own path, links followed: opened, and the journal's place
  // How the readable form of the messages names it (platform::name_as_located).
  std::string readable_name;
  platform::File file;
  uint64_t size = 0;          // its size when it was opened
  platform::HostTime time;    // its last-write time when it was opened
  uint64_t label_offset = 0;  // where the block's label starts
  // The 8240 bytes at the label; zeros where the file ends before them.
  ConfigBlock block = {};
};

// The executable for a message's "%s": `printed` in the Shift-JIS form (its
// name as given or its path, as the message has always had it), and as it
// was located in the readable form.
inline MessageArg executable_arg(const OpenExecutable& exe, std::string_view printed) {
  return MessageArg::file(printed, exe.readable_name);
}

// The executable as a failure names it, likewise.
inline FailedFile executable_file(const OpenExecutable& exe, std::string_view printed) {
  return {std::string(printed), exe.readable_name};
}

// A failure of the executable named by its path.
inline Failure executable_failure(const OpenExecutable& exe, Failed what, int error_number = 0) {
  return {.what = what, .error_number = error_number, .file = executable_file(exe, exe.path)};
}

}  // namespace customizer

#endif  // CUSTOMIZER_OPEN_EXECUTABLE_H_
