// The run's claim on the viewer executable once it is open: a lock that
// keeps every other run out of it until it is closed (exclusive to patch,
// shared to read only), taken within a few seconds or not at all, and the
// journal of a run that died while patching it, applied before anything is
// read (customizer/patch_journal.h).
#ifndef CUSTOMIZER_EXECUTABLE_LOCK_H_
#define CUSTOMIZER_EXECUTABLE_LOCK_H_

#include <cstdio>
#include <string>

#include "customizer/executable_reader.h"
#include "customizer/patch_status.h"
#include "platform/file.h"

namespace customizer {

// How long a run waits for another to let go of the executable, and after
// how long of it the run says on standard error that it waits.
inline constexpr int kLockWaitMilliseconds = 5000;
inline constexpr int kLockNoticeMilliseconds = 200;

// Locks exe.file, the executable open with `access`, and deals with a
// journal left for it, saying so when it rolled a patch back. A failure
// prints its one message and leaves the executable as it was (a journal that
// could not be applied stays for the next run). The lock lasts until the
// file is closed. Reading alone cannot put a torn block right: for it, a
// journal is applied through an update of its own before the shared lock.
PatchResult lock_executable(const OpenExecutable& exe, ExecutableAccess access, std::FILE* out);

}  // namespace customizer

#endif  // CUSTOMIZER_EXECUTABLE_LOCK_H_
