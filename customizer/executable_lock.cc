// The lock on the executable and the recovery of a patch cut off.
#include "customizer/executable_lock.h"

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

// Takes the exclusive lock on `file`, open for update, and applies the
// journal left for it.
PatchResult lock_and_recover(const std::string& path, std::FILE* out, const platform::File& file) {
  if (const PatchResult locked = lock(path, platform::LockMode::kExclusive, out, file);
      locked.status != PatchStatus::kOk) {
    return locked;
  }
  Recovery recovery = Recovery::kNone;
  if (const int error = recover_from_journal(journal_path_for(path), file, &recovery)) {
    return patch_failure(out, PatchStatus::kRecoveryFailed, error, Message::kRecoveryFailed,
                         {path, error});
  }
  if (recovery == Recovery::kRolledBack) print_message(out, Message::kRolledBack, {path});
  return {};
}

}  // namespace

PatchResult lock_executable(const std::string& path, ExecutableAccess access, std::FILE* out,
                            const platform::File& file) {
  if (access == ExecutableAccess::kUpdate) return lock_and_recover(path, out, file);
  if (platform::is_regular_file(journal_path_for(path).c_str())) {
    platform::File update;
    PatchResult recovered;
    if (const int error = platform::open_for_update(path.c_str(), &update)) {
      recovered = patch_failure(out, PatchStatus::kRecoveryFailed, error, Message::kRecoveryFailed,
                                {path, error});
    } else {
      recovered = lock_and_recover(path, out, update);
    }
    platform::unlock_file(update);  // at once: Windows may let go of a closed file's locks late
    platform::close_file(&update);
    if (recovered.status != PatchStatus::kOk) return recovered;
  }
  return lock(path, platform::LockMode::kShared, out, file);
}

}  // namespace customizer
