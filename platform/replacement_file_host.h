// What each host gives the shared part of a replacement (replacement_file.cc):
// what stands at the target, what the new file keeps of it, the guard that
// removes a new file when the process is asked to end, the rename over the
// target, and what makes that rename durable.
#ifndef PLATFORM_REPLACEMENT_FILE_HOST_H_
#define PLATFORM_REPLACEMENT_FILE_HOST_H_

#include <cstdint>
#include <string>

#include "platform/replacement_file.h"

namespace platform {

// Finds the file that writing to `path` reaches, in r->target, and whether
// it exists (r->target_exists, r->kept_mode). A target that is no regular
// file is opened into r->file to be written directly. *links is how many
// names the target has (0 when there is none yet). Returns 0 or the error
// number that a direct open for writing would give.
int examine_target(const char* path, Replacement* r, uint64_t* links);

// Gives the new file r->file what the existing target has besides its bytes.
// Sets *kept false when the process cannot give one of them (the new file is
// then of no use). Returns 0, or the error number of a step that failed.
int keep_attributes(const Replacement& r, bool* kept);

// Whether `error`, from making a new file in a folder, says that this
// process may not make one there.
bool folder_refused(int error);

// Has the file at `path` removed on a request to end the process; returns
// the guard's slot, or -1 when none is free (the file is then not guarded).
int arm_guard(const std::string& path);
// Ends the guard in *slot, if any, and sets it to -1.
void disarm_guard(int* slot);

// What stood at the target of a rename when the replacement began.
enum class RenameOnto : uint8_t {
  kNothing,      // nothing: a file that came since is replaced
  kExisting,     // the file that is replaced
  kNothingKept,  // nothing, and a file that came since is kept (EEXIST)
};

// Puts `from` in place of `to` in one step. Returns 0 or the error number.
int rename_over(const std::string& from, const std::string& to, RenameOnto onto);
// Makes the rename of the new file to `target` durable. Returns 0 or the
// error number.
int flush_rename(const std::string& target);

}  // namespace platform

#endif  // PLATFORM_REPLACEMENT_FILE_HOST_H_
