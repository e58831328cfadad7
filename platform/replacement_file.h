// Writing a file whole or not at all. The new contents go to a new file of a
// unique name in the target's own folder; commit flushes it to stable
// storage, gives it the permissions of the file it replaces, closes it and
// renames it over the target in one step, so that a reader sees either the
// old file or the new one, whole. Until then the target keeps its bytes, its
// time and its permissions, and a failure or an abandon removes the new
// file.
//
// A target name that is a symbolic link has the file it leads to replaced;
// the link stays. A target that exists and is no regular file (a FIFO, a
// device such as /dev/null, CON or NUL on Windows), or that a name of the
// kernel's own for an open file leads to (/dev/stdout), is not replaced: it
// is opened and written directly, and commit only closes it.
//
// A request to end the process (interrupt, terminate, hang-up, quit; Ctrl-C
// on Windows) that arrives while the new file is written removes it before
// the process ends; over the commit such a request is held until the rename
// is done. A process killed outright (SIGKILL, a crash, a power cut) leaves
// the new file behind, under a name that shows what it was for.
#ifndef PLATFORM_REPLACEMENT_FILE_H_
#define PLATFORM_REPLACEMENT_FILE_H_

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace platform {

// One replacement under way, from begin_replacement to its commit or
// abandon. A replacement that is destroyed while under way is abandoned.
struct Replacement {
  File file;               // where the new contents are written
  std::string target;      // the file that commit replaces, symbolic links followed
  std::string temporary;   // the new file's name; empty when the target is written directly
  uint32_t kept_mode = 0;  // the host's permission bits of the target, for the new file
  bool target_exists = false;
  int guard_slot = -1;  // the entry that removes `temporary` on a request to end; -1: none

  Replacement() = default;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  bool under_way() const { return file.is_open(); }
  bool writes_directly() const { return temporary.empty(); }
};

// Opens the new contents of `path` for writing in *r, which must not be under
// way. Returns 0, or the host's error number when the target cannot be
// written (the same error a direct open for writing would give: EISDIR for a
// directory, EACCES for a read-only file) or no new file can be made beside
// it; nothing is then left behind.
int begin_replacement(const char* path, Replacement* r);

// Makes the new contents the target's: flush, permissions, close, rename,
// and on POSIX a flush of the folder. Returns 0, or the error number of the
// first step that failed; the new file is then removed and the target is as
// it was. A replacement not under way gives EBADF.
int commit_replacement(Replacement* r);

// Closes and removes the new file; the target stays as it was. Does nothing
// when no replacement is under way. A target written directly keeps what was
// written to it.
void abandon_replacement(Replacement* r);

// For the host sides: the name of the new file for `target` on the
// `attempt`-th try, the target's name and a suffix that differs from try to
// try and from process to process (an exclusive create settles the rest).
std::string replacement_name(const std::string& target, unsigned attempt);

}  // namespace platform

#endif  // PLATFORM_REPLACEMENT_FILE_H_
