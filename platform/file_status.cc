// The status call: stat, which both hosts' C libraries give (the Windows one
// from the file's directory entry, in the ANSI code page like every other
// name the tools pass on), and the modification time turned into DOS words
// as the other time stamps are.
#include "platform/file_status.h"

#include <errno.h>
#include <sys/stat.h>

namespace platform {

int get_file_status(const char* path, FileStatus* status) {
  struct stat st;
  if (::stat(path, &st) != 0) return errno;
  status->kind = S_ISREG(st.st_mode)   ? FileKind::kRegular
                 : S_ISDIR(st.st_mode) ? FileKind::kDirectory
                                       : FileKind::kOther;
  status->stamp = dos_stamp_from_epoch(static_cast<int64_t>(st.st_mtime));
  return 0;
}

}  // namespace platform
