// The status call: stat, which both hosts' C libraries give (the Windows one
// from the file's directory entry, in the ANSI code page like every other
// name the tools pass on), and the modification time as the host keeps it in
// that entry (get_last_write_time_of: Windows C run-times may stop at 2106),
// turned into DOS words as the other time stamps are.
#include "platform/file_status.h"

#include <errno.h>
#include <sys/stat.h>

#include "platform/file.h"

namespace platform {

int get_file_status(const char* path, FileStatus* status) {
  struct stat st;
  if (::stat(path, &st) != 0) return errno;
  status->kind = S_ISREG(st.st_mode)   ? FileKind::kRegular
                 : S_ISDIR(st.st_mode) ? FileKind::kDirectory
                                       : FileKind::kOther;
  // The host's own time where it gives one (a device may have none).
  HostTime written{static_cast<int64_t>(st.st_mtime), 0};
  get_last_write_time_of(path, &written);
  status->stamp = dos_stamp_from_epoch(written.seconds, &status->stamp_outside);
  return 0;
}

}  // namespace platform
