// Writing a file whole or not at all, and keeping what makes it that file.
// The new contents go to a new file of a short made-up name in the target's
// own folder (~roxXXXXXX.tmp); commit flushes it, closes it and renames it
// over the target in one step, so that a reader sees either the old file or
// the new one, whole. Before that the new file is given what the old one
// has besides its bytes: its owner and group (as far as the process may
// give them), its extended attributes (access control lists among them) and
// its permissions; on Windows the rename keeps its attributes and security.
// Until the commit the target keeps its bytes, its time and its permissions,
// and a failure or an abandon removes the new file.
//
// Where a rename would lose one of those (an owner or an attribute the
// process cannot give, a file with other hard links, which would keep the
// old bytes, a folder the process may not write in), the target is written
// over in place instead: the new contents wait in a copy named after the
// target with ".new" added (beside it, else in the temporary folder), and
// commit reserves the target's new size on the disk (a full disk fails
// there, before a byte changes), copies the contents over it, flushes it and
// removes the copy. That copy is not atomic: a process killed during it
// leaves the target torn and the copy whole beside it, and a failure during
// it keeps the copy and says where it is.
//
// A target name that is a symbolic link has the file it leads to replaced;
// the link stays. A target that exists and is no regular file (a FIFO, a
// device such as /dev/null, CON or NUL on Windows), or that a name of the
// kernel's own for an open file leads to (/dev/stdout), is not replaced: it
// is opened and written directly, and commit only closes it.
//
// A replacement that keeps an existing file (ExistingTarget::kKeep) refuses
// a regular file at the target before anything is made, and its commit
// does not rename over a file that came there meanwhile (where the file
// system can rename so).
//
// A request to end the process (interrupt, terminate, hang-up, quit; Ctrl-C
// on Windows) that arrives while the new file is written removes it before
// the process ends; while the new file is made and over the commit such a
// request is held until it is done. A process killed outright (SIGKILL, a
// crash, a power cut) leaves the new file behind.
#ifndef PLATFORM_REPLACEMENT_FILE_H_
#define PLATFORM_REPLACEMENT_FILE_H_

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace platform {

// One replacement under way, from begin_replacement to its commit or
// abandon. A replacement that is destroyed while under way is abandoned.
// What begin_replacement does with a regular file already at the target.
enum class ExistingTarget : uint8_t {
  kReplace,  // replaced whole
  kKeep,     // kept: the replacement is refused with EEXIST
};

struct Replacement {
  File file;               // where the new contents are written
  std::string target;      // the file that commit replaces, symbolic links followed
  std::string temporary;   // the new file's name; empty when the target is written directly
  bool in_place = false;   // commit copies the new file over the target
  uint32_t kept_mode = 0;  // the host's permission bits of the target, for the new file
  bool target_exists = false;
  bool keep_existing = false;  // ExistingTarget::kKeep
  int guard_slot = -1;         // the entry that removes `temporary` on a request to end; -1: none
  // After a failure: the made-up file that it concerns (empty: the target
  // itself), and whether the finished contents stay there (a copy over the
  // target that failed part-way).
  std::string failed_file;
  bool contents_kept = false;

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
// directory, EACCES for a read-only file) or no new file can be made for it
// (r->failed_file names the one that could not be made); nothing is then
// left behind. With ExistingTarget::kKeep a regular file at the target gives
// EEXIST, and so does a commit that finds one come there since; r->failed_file
// is then empty.
int begin_replacement(const char* path, Replacement* r,
                      ExistingTarget existing = ExistingTarget::kReplace);

// Makes the new contents the target's: flush, close, rename (or the copy in
// place), and on POSIX a flush of the folder. Returns 0, or the error number
// of the first step that failed; the new file is then removed and the
// target is as it was, except after a copy in place that failed part-way
// (r->contents_kept). A replacement not under way gives EBADF.
int commit_replacement(Replacement* r);

// Closes and removes the new file; the target stays as it was. Does nothing
// when no replacement is under way. A target written directly keeps what was
// written to it.
void abandon_replacement(Replacement* r);

}  // namespace platform

#endif  // PLATFORM_REPLACEMENT_FILE_H_
