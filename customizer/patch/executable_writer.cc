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
#include "customizer/image_failure.h"
#include "customizer/messages.h"
#include "customizer/patch/executable_lock.h"
#include "customizer/patch/image_patch_journal.h"
#include "customizer/patch/patch_journal.h"
#include "diskimage/directory_entry.h"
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
  const MessageArg cfg_named =
      ending.cfg_readable_is_utf8 ? MessageArg::utf8_text(ending.cfg_name, ending.cfg_readable_name)
                                  : MessageArg::file(ending.cfg_name, ending.cfg_readable_name);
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
  // A file that ended inside its block has grown: it is no longer the size
  // it was, which the user may not expect of a patch.
  const uint64_t end = exe.label_offset + kConfigBlockSize;
  if (end > exe.size) {
    report.warning(Message::kExecutableLengthened,
                   {exe_named, std::to_string(exe.size), std::to_string(end)});
  }
}

Failure write_steps(const ConfigBlock& block, const PatchEnding& ending,
                    const PatchReporter& report, const OpenExecutable& exe) {
  PatchRecord record;
  record_patch(block, ending.stamp, exe, &record);
  JournalPlace journal;
  uint8_t journal_bytes[kJournalSize];
  encode_journal(record, journal_bytes);
  if (const Failure begun = begin_journal(exe, journal_bytes, report, &journal); !begun.ok()) {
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

// The patch inside an image as its journal records it: the block's bytes in
// the ranges of the image file that hold them, in the file's order, then the
// directory entry. Nothing else of the image changes, and no size.
Failure record_image_patch(const ConfigBlock& block, platform::DosStamp stamp,
                           const OpenExecutable& exe, ImagePatchRecord* record) {
  ExecutableInImage& inside = *exe.inside;
  const diskimage::FoundFile& found = inside.image.found();
  const auto image_failed = [&](const diskimage::ImageResult& result) {
    return image_failure(inside.name, inside.image, result);
  };
  record->image_size = exe.size;
  record->old_time = exe.time;
  diskimage::FileCursor cursor;
  diskimage::ImageResult walked =
      inside.image.volume().start_ranges(found, exe.label_offset, kConfigBlockSize, &cursor);
  size_t at = 0;
  while (walked.ok()) {
    diskimage::FileRange range;
    walked = inside.image.volume().next_range(&cursor, &range);
    if (!walked.ok() || range.size == 0) break;
    const size_t size = static_cast<size_t>(range.size);
    if (!record->add(range.offset, {exe.block.bytes + at, size}, {block.bytes + at, size})) {
      return image_failed(diskimage::image_failed(diskimage::ImageStatus::kChainLeavesVolume));
    }
    at += size;
  }
  if (!walked.ok()) return image_failed(walked);
  uint8_t old_entry[diskimage::kEntrySize];
  uint8_t new_entry[diskimage::kEntrySize];
  size_t got = 0;
  int error = platform::read_at(exe.file, found.entry_offset, old_entry, sizeof old_entry, &got);
  if (error == 0 && got != sizeof old_entry) error = EIO;
  if (error != 0) return {.what = Failed::kRead, .error_number = error};
  diskimage::stamp_entry(old_entry, stamp, new_entry);
  record->add(found.entry_offset, old_entry, new_entry);
  return {};
}

// Inside an image: the journal of every range, then the block into the
// clusters that hold it and the entry's words; the flush; the success lines.
// The image file's own time moves with the writes, as for any changed file.
Failure write_steps_in_image(const ConfigBlock& block, const PatchEnding& ending,
                             const PatchReporter& report, const OpenExecutable& exe) {
  if (const Failure fits = block_fits(exe, ending.exe_name); !fits.ok()) return fits;
  ImagePatchRecord record;
  if (const Failure recorded = record_image_patch(block, ending.stamp, exe, &record);
      !recorded.ok()) {
    return recorded;
  }
  uint8_t journal_bytes[kMostImageJournalSize];
  const size_t journal_size = encode_image_journal(record, journal_bytes);
  JournalPlace journal;
  if (const Failure begun = begin_journal(exe, {journal_bytes, journal_size}, report, &journal);
      !begun.ok()) {
    return begun;
  }
  const auto undo = [&](Failure failure) {
    if (restore_image(exe.file, record) == 0) end_journal(journal, exe, nullptr);
    return failure;
  };
  if (const int error = write_image_ranges(exe.file, record, record.new_bytes)) {
    return undo(executable_failure(exe, Failed::kUpdate, error));
  }
  if (const int error = platform::sync_file(exe.file)) {
    return undo(executable_failure(exe, Failed::kFlush, error));
  }
  print_success(ending, exe, report);
  end_journal(journal, exe, &report);
  return {};
}

}  // namespace

Failure block_fits(const OpenExecutable& exe, std::string_view exe_name) {
  if (exe.inside && exe.label_offset + kConfigBlockSize > exe.inside->image.found().size) {
    return {.what = Failed::kBlockPastFileEnd, .file = executable_file(exe, exe_name)};
  }
  return {};
}

Failure write_executable(const ConfigBlock& block, const PatchEnding& ending,
                         const PatchReporter& report, OpenExecutable* exe) {
  Failure result = exe->inside ? write_steps_in_image(block, ending, report, *exe)
                               : write_steps(block, ending, report, *exe);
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
