// The run's claim on the viewer executable once it is open: a lock that
// keeps every other run out of it until it is closed (exclusive to patch,
// shared to read only), taken within a few seconds or not at all, the
// settling of a journal that a run which died while patching it left
// (customizer/patch/patch_journal.h), before its block is used, and the
// journal a patch keeps while it changes the file.
#ifndef CUSTOMIZER_EXECUTABLE_LOCK_H_
#define CUSTOMIZER_EXECUTABLE_LOCK_H_

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "customizer/failure.h"
#include "customizer/patch/open_executable.h"
#include "customizer/patch/patch_journal.h"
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

// Deals with the journals for `exe`, open, locked and read (its block found;
// inside an image, before the file inside is looked for: the image's
// journal, image_patch_journal.h, proves itself by the image file alone):
// the one beside its own name, then the one a pointer in the user's state
// folder names (customizer/patch/patch_journal_pointer.h), and leaves in
// *exe the size, time and block that the run goes on with. To patch: a
// valid journal is applied (a roll-back said as a notice) and removed (a
// journal that cannot be removed is a warning, and the run goes on), a torn
// one beside the name removed; something beside the name that is in the
// journal's way, untrusted or not this executable's journal stops the run
// with its failure returned, naming it and its owner, and so does a
// journal that cannot be looked at or applied (it stays for the next run);
// a pointer is removed once its journal is settled or proves not to be
// this file's. To read only: nothing is written and nothing stops the run;
// a valid journal gives the block and time that recovery will leave and one
// warning, anything else at the journal's name one warning, and the block
// stays as the file has it (inside an image the journal's check is kept in
// exe->inside->pending, so that the reads go through what recovery leaves).
Failure settle_journal(ExecutableAccess access, const PatchReporter& report, OpenExecutable* exe);

// Where the journal of a patch under way lies, and the pointer to it (empty:
// none was left).
struct JournalPlace {
  std::string journal;
  std::string pointer;
};

// For a file with other names, writes a pointer to its journal, with one
// warning that tells what another name then finds (a pointer that cannot be
// written stops nothing); then the journal's bytes `journal` (of either
// kind) beside `exe`, or beside the image that holds it. Returns the
// failure of a journal that cannot be written, with nothing changed and no
// pointer left.
Failure begin_journal(const OpenExecutable& exe, std::span<const uint8_t> journal,
                      const PatchReporter& report, JournalPlace* place);

// Removes the journal and its pointer once the patch is safe, or undone. A
// journal that cannot be removed is said through `report`, when given.
void end_journal(const JournalPlace& place, const OpenExecutable& exe, const PatchReporter* report);

}  // namespace customizer

#endif  // CUSTOMIZER_EXECUTABLE_LOCK_H_
