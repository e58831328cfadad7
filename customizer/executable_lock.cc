// The lock on the executable and the settling of a patch cut off.
#include "customizer/executable_lock.h"

#include <algorithm>

#include "customizer/messages.h"
#include "customizer/patch_journal.h"
#include "platform/file.h"
#include "platform/file_lock.h"

namespace customizer {
namespace {

PatchResult lock(const std::string& path, platform::LockMode mode, std::FILE* out,
                 const platform::File& file) {
  if (const int error = platform::lock_file(file, mode, kLockWaitMilliseconds)) {
    return patch_failure(out, PatchStatus::kLockFailed, error, Message::kLockFailed, {path, error});
  }
  return {};
}

// Removes a journal that is done with; one that stays is said once, and does
// no harm: the next run finds the executable as the journal leaves it and
// only tries the removal again.
void remove_settled_journal(const std::string& journal, const OpenExecutable& exe, std::FILE* err) {
  if (const int error = remove_journal(journal)) {
    print_message(err, Message::kJournalNotRemoved, {journal, error, exe.path});
  }
}

}  // namespace

PatchResult lock_executable(const std::string& path, ExecutableAccess access, std::FILE* out,
                            const platform::File& file) {
  return lock(path,
              access == ExecutableAccess::kUpdate ? platform::LockMode::kExclusive
                                                  : platform::LockMode::kShared,
              out, file);
}

PatchResult settle_journal(ExecutableAccess access, std::FILE* out, std::FILE* err,
                           OpenExecutable* exe) {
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
    return patch_failure(out, PatchStatus::kRecoveryFailed, error, Message::kRecoveryFailed,
                         {exe->path, error});
  }
  const bool update = access == ExecutableAccess::kUpdate;
  switch (check.finding) {
    case JournalFinding::kNone:
      return {};
    case JournalFinding::kInTheWay:
      return patch_failure(out, PatchStatus::kJournalInTheWay, 0, Message::kJournalInTheWay,
                           {journal});
    case JournalFinding::kForeign:
      return patch_failure(out, PatchStatus::kJournalForeign, 0, Message::kJournalForeign,
                           {journal, exe->path});
    case JournalFinding::kTorn:
      // Written before the executable was touched: its block is as read.
      if (update) remove_settled_journal(journal, *exe, err);
      return {};
    case JournalFinding::kValid:
      break;
  }
  if (!update) {
    print_message(err, Message::kInterruptedUpdateFound, {exe->path});
    load_block({recovered_block(check), kConfigBlockSize}, exe->block);
    return {};
  }
  Recovery recovery = Recovery::kNothingToDo;
  if (const int error = apply_journal(exe->file, view, check, &recovery)) {
    return patch_failure(out, PatchStatus::kRecoveryFailed, error, Message::kRecoveryFailed,
                         {exe->path, error});
  }
  if (recovery == Recovery::kRolledBack) print_message(out, Message::kRolledBack, {exe->path});
  remove_settled_journal(journal, *exe, err);
  // The run goes on from the executable as recovery left it.
  load_block({recovered_block(check), kConfigBlockSize}, exe->block);
  int error = platform::file_size(exe->file, &exe->size);
  if (error == 0) error = platform::get_last_write_time(exe->file, &exe->time);
  if (error != 0) {
    return patch_failure(out, PatchStatus::kStatFailed, error, Message::kStatFailed,
                         {exe->path, error});
  }
  return {};
}

}  // namespace customizer
