// What a status call on a path tells of a file without opening it: whether
// it is there, whether it is a directory, and its last-write date and time
// as DOS words. Opening is what a FIFO or a device would block on, so a
// check that must come before anything else is done asks this way.
#ifndef PLATFORM_FILE_STATUS_H_
#define PLATFORM_FILE_STATUS_H_

#include <cstdint>

#include "platform/dos_time.h"

namespace platform {

enum class FileKind : uint8_t {
  kRegular,    // an ordinary file
  kDirectory,  // a directory
  kOther,      // a FIFO, a device, a socket
};

struct FileStatus {
  FileKind kind = FileKind::kRegular;
  DosStamp stamp;              // the last-write date and time, in local time
  bool stamp_outside = false;  // that time lies outside what DOS words hold: stamp is the
                               // nearest end
};

// The status of the file at `path`: 0, or the host's error number (ENOENT or
// ENOTDIR when the path names nothing).
int get_file_status(const char* path, FileStatus* status);

}  // namespace platform

#endif  // PLATFORM_FILE_STATUS_H_
