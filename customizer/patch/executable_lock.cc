// The lock on the executable and the settling of a patch cut off.
#include "customizer/patch/executable_lock.h"

#include <algorithm>
#include <cerrno>

#include "customizer/messages.h"
#include "customizer/patch/patch_journal.h"
#include "platform/file.h"
#include "platform/file_lock.h"

namespace customizer {
namespace {

Failure lock(const OpenExecutable& exe, platform::LockMode mode, const PatchReporter& report) {
  int error = platform::lock_file(exe.file, mode, kLockNoticeMilliseconds);
  if (error == EAGAIN) {
    report.warning(Message::kLockWaiting, {executable_arg(exe, exe.path)});
    error = platform::lock_file(exe.file, mode, kLockWaitMilliseconds - kLockNoticeMilliseconds);
  }
  if (error != 0) return executable_failure(exe, Failed::kLock, error);
  return {};
}

// Removes a journal that is done with; one that stays is said once, and does
// no harm: the next run finds the executable as the journal leaves it and
// only tries the removal again.
void remove_settled_journal(const std::string& journal, const OpenExecutable& exe,
                            const PatchReporter& report) {
  if (const int error = remove_journal(journal)) {
    report.warning(Message::kJournalNotRemoved, {journal, error, executable_arg(exe, exe.path)});
  }
}

}  // namespace

Failure lock_executable(const OpenExecutable& exe, ExecutableAccess access,
                        const PatchReporter& report) {
  return lock(exe,
              access == ExecutableAccess::kUpdate ? platform::LockMode::kExclusive
                                                  : platform::LockMode::kShared,
              report);
}

Failure settle_journal(ExecutableAccess access, const PatchReporter& report, OpenExecutable* exe) {
  const std::string journal = journal_path_for(exe->real_path);
  const ExecutableView view = {
      .size = exe->size,
      .time = exe->time,
      .label_offset = exe->label_offset,
      .region = {exe->block.bytes, static_cast<size_t>(std::min<uint64_t>(
                                       kConfigBlockSize, exe->size - exe->label_offset))},
  };
  JournalCheck check;
  if (const int error = examine_journal(journal, view, &check)) {
    return executable_failure(*exe, Failed::kRecovery, error);
  }
  const bool update = access == ExecutableAccess::kUpdate;
  switch (check.finding) {
    case JournalFinding::kNone:
      return {};
    case JournalFinding::kInTheWay:
      return {.what = Failed::kJournalInTheWay, .file = {journal}};
    case JournalFinding::kForeign:
      return {.what = Failed::kJournalForeign,
              .file = {journal},
              .other = executable_file(*exe, exe->path)};
    case JournalFinding::kTorn:
      // Written before the executable was touched: its block is as read.
      if (update) remove_settled_journal(journal, *exe, report);
      return {};
    case JournalFinding::kValid:
      break;
  }
  if (!update) {
    report.warning(Message::kInterruptedUpdateFound, {executable_arg(*exe, exe->path)});
    load_block({recovered_block(check), kConfigBlockSize}, exe->block);
    return {};
  }
  Recovery recovery = Recovery::kNothingToDo;
  if (const int error = apply_journal(exe->file, view, check, &recovery)) {
    return executable_failure(*exe, Failed::kRecovery, error);
  }
  if (recovery == Recovery::kRolledBack)
    report.notice(Message::kRolledBack, {executable_arg(*exe, exe->path)});
  remove_settled_journal(journal, *exe, report);
  // The run goes on from the executable as recovery left it.
  load_block({recovered_block(check), kConfigBlockSize}, exe->block);
  int error = platform::file_size(exe->file, &exe->size);
  if (error == 0) error = platform::get_last_write_time(exe->file, &exe->time);
  if (error != 0) return executable_failure(*exe, Failed::kSize, error);
  return {};
}

}  // namespace customizer
