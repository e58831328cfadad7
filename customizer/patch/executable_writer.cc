// Steps 10 to 12 of patching: the block, the date and time, the flush and
// the close, each tested on its own result, with one failure for the step
// that fails and the success messages only after the flush. The journal
// comes before the first change; the caller holds termination requests over
// it all, so that a patch is all or nothing.
#include "customizer/patch/executable_writer.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>

#include "customizer/config/block_in_executable.h"
#include "customizer/messages.h"
#include "customizer/patch/executable_lock.h"
#include "customizer/patch/patch_journal.h"
#include "platform/dos_time_text.h"
#include "platform/file.h"
#include "platform/file_lock.h"

namespace customizer {
namespace {

// The patch as the journal records it: the file as the reader found it,
// and the block and time it gets.
void record_patch(const ConfigBlock& block, platform::DosStamp stamp, const OpenExecutable& exe,
                  PatchRecord* record) {
  record->offset = exe.label_offset;
  record->old_size = exe.size;
  record->old_time = exe.time;
  record->new_time = {platform::epoch_from_dos_stamp(stamp), 0};  // as set_file_stamp sets it
  static_assert(sizeof record->old_bytes == sizeof exe.block.bytes);
  std::copy(std::begin(exe.block.bytes), std::end(exe.block.bytes), record->old_bytes);
  std::copy(std::begin(block.bytes), std::end(block.bytes), record->new_bytes);
}

// Says what the patch did, in the order of the endings: only once the block,
// the time and the flush have all succeeded.
void print_success(const PatchEnding& ending, const OpenExecutable& exe,
                   const PatchReporter& report) {
  const MessageArg exe_named = executable_arg(exe, ending.exe_name);
  const MessageArg cfg_named = MessageArg::file(ending.cfg_name, ending.cfg_readable_name);
  switch (ending.said) {
    case PatchSaid::kConfiguration:
      report.notice(Message::kConfigWritten, {cfg_named, exe_named});
      report.notice(Message::kConfigStamped, {cfg_named, exe_named});
      break;
    case PatchSaid::kReset:
      report.notice(Message::kResetWritten, {exe_named});
      report.notice(Message::kResetStamped, {exe_named});
      report.notice(Message::kResetReady);
      break;
    case PatchSaid::kFileStamp:
      report.notice(Message::kConfigStamped, {cfg_named, exe_named});
      break;
    case PatchSaid::kTypedStamp:
      report.notice(Message::kStampTyped, {exe_named, platform::dos_stamp_text(ending.stamp)});
      break;
  }
}

Failure write_steps(const ConfigBlock& block, const PatchEnding& ending,
                    const PatchReporter& report, const OpenExecutable& exe) {
  PatchRecord record;
  record_patch(block, ending.stamp, exe, &record);
  JournalPlace journal;
  if (const Failure begun = begin_journal(exe, record, report, &journal); !begun.ok()) {
    return begun;
  }
  // From here on a failure puts back the old bytes, size and time and flushes
  // them; the journal goes once they are safe, else the next run uses it.
  const auto undo = [&](Failure failure) {
    if (restore_executable(exe.file, record) == 0) end_journal(journal, exe, nullptr);
    return failure;
  };

  // 10. Write the block at the label: the file is one piece, which holds
  // all of it (past the end the file grows).
  const BlockPart part = block_part(block, exe.label_offset, 0, UINT64_MAX);
  size_t written = 0;
  int error = platform::seek_to(exe.file, part.at);
  if (error == 0) {
    error = platform::write_all(exe.file, part.bytes.data(), part.bytes.size(), &written);
  }
  if (error == 0 && written != kConfigBlockSize) error = EIO;
  if (error != 0) return undo(executable_failure(exe, Failed::kUpdate, error));

  // 11. The date and time.
  if (const int stamp_error = platform::set_file_stamp(exe.file, ending.stamp)) {
    return undo({.what = Failed::kStampSet,
                 .error_number = stamp_error,
                 .file = executable_file(exe, ending.exe_name)});
  }

  // The block and the time reach stable storage before success is said.
  if (const int sync_error = platform::sync_file(exe.file)) {
    return undo(executable_failure(exe, Failed::kFlush, sync_error));
  }
  print_success(ending, exe, report);
  end_journal(journal, exe, &report);
  return {};
}

}  // namespace

Failure write_executable(const ConfigBlock& block, const PatchEnding& ending,
                         const PatchReporter& report, OpenExecutable* exe) {
  Failure result = write_steps(block, ending, report, *exe);
  // 12. The close, on every path; the lock goes first, at once (Windows may
  // let go of a closed file's locks late). After a patch that reached stable
  // storage a failed close changes nothing of it: a warning.
  platform::unlock_file(exe->file);
  const int close_error = exe->file.close();
  if (result.ok() && close_error != 0) {
    report.warning(Message::kCloseWarning, {executable_arg(*exe, exe->path), close_error});
  }
  std::fflush(report.out);
  std::fflush(report.err);
  return result;
}

}  // namespace customizer
