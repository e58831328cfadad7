// The lock on the executable and the settling of a patch cut off.
#include "customizer/patch/executable_lock.h"

#include <algorithm>
#include <cerrno>
#include <type_traits>

#include "customizer/messages.h"
#include "customizer/patch/image_patch_journal.h"
#include "customizer/patch/patch_journal.h"
#include "customizer/patch/patch_journal_pointer.h"
#include "platform/file.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"
#include "platform/file_owner.h"

namespace customizer {
namespace {

Failure lock(const OpenExecutable& exe, platform::LockMode mode, const PatchReporter& report) {
  int error = platform::lock_file(exe.file, mode, kLockNoticeMilliseconds);
  if (error == EAGAIN) {
    report.warning(Message::kLockWaiting, {held_arg(exe)});
    error = platform::lock_file(exe.file, mode, kLockWaitMilliseconds - kLockNoticeMilliseconds);
  }
  if (error != 0) return {.what = Failed::kLock, .error_number = error, .file = held_file(exe)};
  return {};
}

// Removes a journal that is done with; one that stays is said once, and does
// no harm: the next run finds the executable as the journal leaves it and
// only tries the removal again.
void remove_settled_journal(const std::string& journal, const OpenExecutable& exe,
                            const PatchReporter& report) {
  if (const int error = remove_journal(journal)) {
    report.warning(Message::kJournalNotRemoved, {journal, error, held_arg(exe)});
  }
}

// The executable as the journals are checked against: as read, or as the
// last journal applied left it.
ExecutableView view_of(const OpenExecutable& exe) {
  ExecutableView view = {
      .size = exe.size,
      .time = exe.time,
      .label_offset = exe.label_offset,
      .region = {exe.block.bytes, static_cast<size_t>(std::min<uint64_t>(
                                      kConfigBlockSize, exe.size - exe.label_offset))},
      .owner = {},
  };
  bool others_may_write = false;
  if (platform::owner_of_file(exe.file, &view.owner, &others_may_write) != 0) view.owner = {};
  return view;
}

// Where a run finds the journals that may be the executable's: beside the
// name it goes by, and the one a pointer in the user's state folder names
// (empty: none, or the same).
struct JournalPlaces {
  std::string own;
  std::string pointer;  // empty: no state folder, or no identity
  std::string pointed;
  bool pointer_found = false;  // a file is there, a whole pointer or not
};

int find_journals(const OpenExecutable& exe, JournalPlaces* places) {
  places->own = journal_path_for(exe.real_path);
  platform::FileIdentity identity;
  if (platform::identity_of_file(exe.file, &identity) != 0 ||
      pointer_path_for(identity, &places->pointer) != 0) {
    places->pointer.clear();
    return 0;
  }
  const int error = read_pointer(places->pointer, &places->pointed, &places->pointer_found);
  if (places->pointed == places->own) places->pointed.clear();
  return error;
}

// The image file that holds the executable, as its journal is checked against.
ImageView image_view_of(const OpenExecutable& exe) {
  ImageView view = {.size = exe.size, .time = exe.time, .owner = {}};
  bool others_may_write = false;
  if (platform::owner_of_file(exe.file, &view.owner, &others_may_write) != 0) view.owner = {};
  return view;
}

// The two kinds of journal, each checked and applied by its own rules: a
// host executable's (JournalCheck), and that of the image file holding it
// (ImageJournalCheck).
int examine(const std::string& journal, const OpenExecutable& exe, JournalCheck* check) {
  return examine_journal(journal, view_of(exe), check);
}
int examine(const std::string& journal, const OpenExecutable& exe, ImageJournalCheck* check) {
  return examine_image_journal(journal, exe.file, image_view_of(exe), check);
}
int apply(const OpenExecutable& exe, const JournalCheck& check, Recovery* recovery) {
  return apply_journal(exe.file, view_of(exe), check, recovery);
}
int apply(const OpenExecutable& exe, const ImageJournalCheck& check, Recovery* recovery) {
  return apply_image_journal(exe.file, image_view_of(exe), check, recovery);
}
// What the run goes on with after recovery, or sees in a run that only
// reads: the block recovery leaves; inside an image, every byte of the
// ranges that it leaves, read through them (the block is not read yet).
void take_recovered(const JournalCheck& check, OpenExecutable* exe) {
  load_block({recovered_block(check), kConfigBlockSize}, exe->block);
  exe->time = recovered_time(check);
}
void take_recovered(const ImageJournalCheck& check, OpenExecutable* exe) {
  exe->inside->pending = check;
}

// What stops a patch at the journal's name, or is said to a run that only
// reads; the block then stays as the file has it.
template <typename Check>
Failure refusal(const Check& check, const std::string& journal, const OpenExecutable& exe) {
  Failure failure = {.what = Failed::kJournalForeign,
                     .file = {journal},
                     .other = held_file(exe),
                     .owner = platform::owner_name(check.owner)};
  if (check.finding == JournalFinding::kInTheWay) failure.what = Failed::kJournalInTheWay;
  if (check.finding == JournalFinding::kUntrusted) failure.what = Failed::kJournalUntrusted;
  return failure;
}

// Applies the valid journal `check` at `journal` to the executable, removes
// it, and reads again the size and time the run goes on with.
template <typename Check>
Failure recover(const Check& check, const std::string& journal, const PatchReporter& report,
                OpenExecutable* exe) {
  Recovery recovery = Recovery::kNothingToDo;
  if (const int error = apply(*exe, check, &recovery)) {
    return {.what = Failed::kRecovery, .error_number = error, .file = held_file(*exe)};
  }
  if (recovery == Recovery::kRolledBack) report.notice(Message::kRolledBack, {held_arg(*exe)});
  remove_settled_journal(journal, *exe, report);
  // The run goes on from the executable as recovery left it.
  if constexpr (std::is_same_v<Check, JournalCheck>) take_recovered(check, exe);
  int error = platform::file_size(exe->file, &exe->size);
  if (error == 0) error = platform::get_last_write_time(exe->file, &exe->time);
  if (error != 0) return {.what = Failed::kSize, .error_number = error, .file = held_file(*exe)};
  return {};
}

// Settles what stands at `journal`. One beside the run's own name that is
// not a journal of this executable stops a patch; one a pointer named is
// only not its journal, and is left to the name it lies beside (a torn one,
// made before any change, goes).
template <typename Check>
Failure settle_one(const std::string& journal, bool pointed, ExecutableAccess access,
                   const PatchReporter& report, OpenExecutable* exe) {
  const bool update = access == ExecutableAccess::kUpdate;
  Check check;
  if (const int error = examine(journal, *exe, &check)) {
    if (update) {
      return {.what = Failed::kJournalNotExamined, .error_number = error, .file = {journal}};
    }
    report.warning(Message::kJournalNotExaminedShown, {journal, error});
    return {};
  }
  switch (check.finding) {
    case JournalFinding::kNone:
      return {};
    case JournalFinding::kTorn:
      // Written before the executable was touched: its block is as read.
      if (update) remove_settled_journal(journal, *exe, report);
      return {};
    case JournalFinding::kInTheWay:
    case JournalFinding::kUntrusted:
    case JournalFinding::kForeign:
      if (pointed) return {};
      if (update) return refusal(check, journal, *exe);
      report.warning(Message::kJournalIgnored,
                     {journal, platform::owner_name(check.owner), held_arg(*exe)});
      return {};
    case JournalFinding::kValid:
      break;
  }
  if (!update) {
    report.warning(Message::kInterruptedUpdateFound, {held_arg(*exe)});
    take_recovered(check, exe);
    return {};
  }
  return recover(check, journal, report, exe);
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
  const bool update = access == ExecutableAccess::kUpdate;
  JournalPlaces places;
  if (const int error = find_journals(*exe, &places)) {
    if (update) {
      return {.what = Failed::kJournalNotExamined, .error_number = error, .file = {places.pointer}};
    }
    report.warning(Message::kJournalNotExaminedShown, {places.pointer, error});
  }
  const auto settle = exe->inside ? settle_one<ImageJournalCheck> : settle_one<JournalCheck>;
  Failure result = settle(places.own, false, access, report, exe);
  if (!result.ok()) return result;
  if (!places.pointed.empty()) result = settle(places.pointed, true, access, report, exe);
  // The journal pointed to is settled, or is not this file's, or the pointer
  // names none: it goes either way.
  if (result.ok() && update && places.pointer_found) remove_pointer(places.pointer);
  return result;
}

Failure begin_journal(const OpenExecutable& exe, std::span<const uint8_t> journal,
                      const PatchReporter& report, JournalPlace* place) {
  place->journal = journal_path_for(exe.real_path);
  place->pointer.clear();
  // The pointer comes first: one whose journal never came is dropped, while
  // a journal without its pointer would stay hidden from the other names.
  if (has_other_names(exe.file, exe.real_path)) {
    platform::FileIdentity identity;
    std::string pointer;
    int error = platform::identity_of_file(exe.file, &identity);
    if (error == 0) error = pointer_path_for(identity, &pointer);
    if (error == 0) error = write_pointer(pointer, place->journal);
    if (error == 0) {
      place->pointer = pointer;
      report.warning(Message::kOtherNames, {held_arg(exe)});
    } else if (pointer.empty()) {
      report.warning(Message::kNoStateFolder, {held_arg(exe)});
    } else {
      report.warning(Message::kPointerNotWritten, {held_arg(exe), pointer, error});
    }
  }
  if (const int error = write_private_file(place->journal, journal)) {
    if (!place->pointer.empty()) remove_pointer(place->pointer);
    return {.what = Failed::kJournal,
            .error_number = error,
            .file = held_file(exe),
            .other = {place->journal}};
  }
  return {};
}

void end_journal(const JournalPlace& place, const OpenExecutable& exe,
                 const PatchReporter* report) {
  // A journal that cannot be removed does no harm: the next run finds the
  // executable whole and only tries the removal again.
  if (const int error = remove_journal(place.journal); error != 0 && report != nullptr) {
    report->warning(Message::kJournalNotRemoved, {place.journal, error, held_arg(exe)});
  }
  if (!place.pointer.empty()) remove_pointer(place.pointer);
}

}  // namespace customizer
