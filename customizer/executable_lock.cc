// The lock on the executable and the recovery of a patch cut off.
#include "customizer/executable_lock.h"

#include <cerrno>

#include "customizer/messages.h"
#include "customizer/patch_journal.h"
#include "platform/file.h"
#include "platform/file_lock.h"

namespace customizer {
namespace {

PatchResult lock(const OpenExecutable& exe, platform::LockMode mode, std::FILE* out,
                 const platform::File& file) {
  int error = platform::lock_file(file, mode, kLockNoticeMilliseconds);
  if (error == EAGAIN) {
    // Said on standard error, whatever stream the run's messages use, so
    // that standard output keeps what scripts compare.
    print_message(stderr, Message::kLockWaiting, {executable_arg(exe, exe.path)});
    error = platform::lock_file(file, mode, kLockWaitMilliseconds - kLockNoticeMilliseconds);
  }
  if (error != 0) {
    return patch_failure(out, PatchStatus::kLockFailed, error, Message::kLockFailed,
                         {executable_arg(exe, exe.path), error});
  }
  return {};
}

// Takes the exclusive lock on `file`, open for update, and applies the
// journal left for it.
PatchResult lock_and_recover(const OpenExecutable& exe, std::FILE* out,
                             const platform::File& file) {
  if (const PatchResult locked = lock(exe, platform::LockMode::kExclusive, out, file);
      locked.status != PatchStatus::kOk) {
    return locked;
  }
  Recovery recovery = Recovery::kNone;
  if (const int error = recover_from_journal(journal_path_for(exe.path), file, &recovery)) {
    return patch_failure(out, PatchStatus::kRecoveryFailed, error, Message::kRecoveryFailed,
                         {executable_arg(exe, exe.path), error});
  }
  if (recovery == Recovery::kRolledBack) {
    print_message(out, Message::kRolledBack, {executable_arg(exe, exe.path)});
  }
  return {};
}

}  // namespace

PatchResult lock_executable(const OpenExecutable& exe, ExecutableAccess access, std::FILE* out) {
  if (access == ExecutableAccess::kUpdate) return lock_and_recover(exe, out, exe.file);
  if (platform::is_regular_file(journal_path_for(exe.path).c_str())) {
    platform::File update;
    PatchResult recovered;
    if (const int error = platform::open_for_update(exe.path.c_str(), &update)) {
      recovered = patch_failure(out, PatchStatus::kRecoveryFailed, error, Message::kRecoveryFailed,
                                {executable_arg(exe, exe.path), error});
    } else {
      recovered = lock_and_recover(exe, out, update);
    }
    platform::unlock_file(update);  // at once: Windows may let go of a closed file's locks late
    platform::close_file(&update);
    if (recovered.status != PatchStatus::kOk) return recovered;
  }
  return lock(exe, platform::LockMode::kShared, out, exe.file);
}

}  // namespace customizer
