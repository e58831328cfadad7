// Steps 10 to 12 of patching: the block, the date and time, the flush and
// the close, each tested on its own result, with one message for the step
// that fails.
#include "customizer/executable_writer.h"

#include <algorithm>
#include <cerrno>

#include "customizer/messages.h"
#include "platform/file.h"

namespace customizer {
namespace {

// A failed write of the block must not leave the file half-changed: its old
// bytes, its size and its time are put back as far as the file lets them.
void put_back(const OpenExecutable& exe) {
  const uint64_t old_bytes = std::min<uint64_t>(kConfigBlockSize, exe.size - exe.label_offset);
  size_t written = 0;
  if (platform::seek_to(exe.file, exe.label_offset) == 0) {
    platform::write_all(exe.file, exe.block.bytes, static_cast<size_t>(old_bytes), &written);
  }
  platform::truncate_file(exe.file, exe.size);
  platform::set_last_write_time(exe.file, exe.time);
  platform::sync_file(exe.file);
}

PatchResult write_steps(const ConfigBlock& block, const PatchEnding& ending, std::FILE* out,
                        const OpenExecutable& exe) {
  // 10. Write the block at the label.
  size_t written = 0;
  int error = platform::seek_to(exe.file, exe.label_offset);
  if (error == 0) error = platform::write_all(exe.file, block.bytes, kConfigBlockSize, &written);
  if (error == 0 && written != kConfigBlockSize) error = EIO;
  if (error != 0) {
    put_back(exe);
    return patch_failure(out, PatchStatus::kUpdateFailed, error, Message::kUpdateFailed,
                         {exe.path, error});
  }

  // 11. The date and time; when they cannot be set, the old time stays.
  if (ending.reset) {
    print_message(out, Message::kResetWritten, {ending.exe_name});
  } else {
    print_message(out, Message::kConfigWritten, {ending.cfg_name, ending.exe_name});
  }
  if (const int stamp_error = platform::set_file_stamp(exe.file, ending.stamp)) {
    platform::set_last_write_time(exe.file, exe.time);
    platform::sync_file(exe.file);
    return patch_failure(out, PatchStatus::kStampSetFailed, stamp_error, Message::kStampSetFailed,
                         {ending.exe_name, stamp_error});
  }
  if (ending.reset) {
    print_message(out, Message::kResetStamped, {ending.exe_name});
    print_message(out, Message::kResetReady, {});
  } else {
    print_message(out, Message::kConfigStamped, {ending.cfg_name, ending.exe_name});
  }

  // The block and the time reach stable storage before the file is closed.
  if (const int sync_error = platform::sync_file(exe.file)) {
    return patch_failure(out, PatchStatus::kFlushFailed, sync_error, Message::kFlushFailed,
                         {exe.path, sync_error});
  }
  return {};
}

}  // namespace

PatchResult write_executable(const ConfigBlock& block, const PatchEnding& ending, std::FILE* out,
                             OpenExecutable* exe) {
  PatchResult result = write_steps(block, ending, out, *exe);
  // 12. The close, on every path.
  const int close_error = platform::close_file(&exe->file);
  if (result.status == PatchStatus::kOk && close_error != 0) {
    result = patch_failure(out, PatchStatus::kCloseFailed, close_error, Message::kCloseFailed,
                           {exe->path, close_error});
  }
  return result;
}

}  // namespace customizer
