// The run's claim on the viewer executable once it is open: a lock that
// keeps every other run out of it until it is closed (exclusive to patch,
// shared to read only), taken within a few seconds or not at all, and the
// settling of a journal that a run which died while patching it left
// (customizer/patch/patch_journal.h), before its block is used.
#ifndef CUSTOMIZER_EXECUTABLE_LOCK_H_
#define CUSTOMIZER_EXECUTABLE_LOCK_H_

#include <cstdio>
#include <string>

#include "customizer/failure.h"
#include "customizer/patch/open_executable.h"
#include "customizer/patch/patch_reporter.h"
#include "platform/file.h"

namespace customizer {

// How long a run waits for another to let go of the executable, and after
// how long of it the run says on standard error that it waits.
inline constexpr int kLockWaitMilliseconds = 5000;
inline constexpr int kLockNoticeMilliseconds = 200;

// Locks exe.file, the executable open with `access`. A wait for another
// holder is said as a warning after kLockNoticeMilliseconds; a failure is
// returned. The lock lasts until the file is closed.
Failure lock_executable(const OpenExecutable& exe, ExecutableAccess access,
                        const PatchReporter& report);

// Deals with the journal for `exe`, open, locked and read (its block found),
// and leaves in *exe the size, time and block that the run goes on with. To
// patch: a valid journal is applied (a roll-back said as a notice) and
// removed (a journal that cannot be removed is a warning, and the run goes
// on), a torn one removed. To read only: nothing is written; a valid journal
// gives the block that recovery will leave and one warning. Either way a
// journal that does not belong to the executable, or something in the
// journal's way, stops the run with its failure returned, and so does a
// journal that cannot be read or applied (it stays for the next run).
Failure settle_journal(ExecutableAccess access, const PatchReporter& report, OpenExecutable* exe);

}  // namespace customizer

#endif  // CUSTOMIZER_EXECUTABLE_LOCK_H_
