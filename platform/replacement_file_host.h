// What each host gives the shared part of a replacement (replacement_file.cc):
// the guard that removes a new file when the process is asked to end, the
// rename over the target, and what makes that rename durable.
#ifndef PLATFORM_REPLACEMENT_FILE_HOST_H_
#define PLATFORM_REPLACEMENT_FILE_HOST_H_

#include <string>

#include "platform/replacement_file.h"

namespace platform {

// Has the file at `path` removed on a request to end the process; returns
// the guard's slot, or -1 when none is free (the file is then not guarded).
int arm_guard(const std::string& path);
// Ends the guard in *slot, if any, and sets it to -1.
void disarm_guard(int* slot);

// Renames `from` over `to` in one step. Returns 0 or the error number.
int rename_over(const std::string& from, const std::string& to);
// Makes the rename of the new file to `target` durable. Returns 0 or the
// error number.
int flush_rename(const std::string& target);

// Closes and removes the new file of *r and ends its guard. REQUIRES: the
// guard still armed, so that a signal meanwhile removes it all the same.
void drop_new_file(Replacement* r);

}  // namespace platform

#endif  // PLATFORM_REPLACEMENT_FILE_HOST_H_
