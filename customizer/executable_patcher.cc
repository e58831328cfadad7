// The twelve steps of patching the viewer executable, each tested on its own
// result, with one message for the step that fails.
#include "customizer/executable_patcher.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "customizer/first_group_keys.h"
#include "customizer/messages.h"
#include "platform/dos_time.h"
#include "platform/file.h"
#include "platform/memory.h"
#include "platform/path_search.h"

namespace customizer {
namespace {

// What the patcher holds while it works, acquired in this order and released
// once, in step 12, whatever happened.
struct Held {
  std::string exe_path;  // the located path, which the file is opened by
  uint8_t* read_buffer = nullptr;
  platform::File exe;
  uint8_t* file_image = nullptr;
};

// Step 6: piece k of the file to offset k * kPieceSize of the image. A piece
// is filled until it is whole or the file ends, so a short read can never
// shift the pieces after it.
int read_pieces(const platform::File& file, size_t pieces, uint8_t* read_buffer,
                uint8_t* file_image) {
  for (size_t k = 0; k < pieces; ++k) {
    size_t filled = 0;
    bool at_end = false;
    while (filled < kPieceSize) {
      size_t got = 0;
      if (const int error =
              platform::read_some(file, read_buffer + filled, kPieceSize - filled, &got)) {
        return error;
      }
      if (got == 0) {
        at_end = true;
        break;
      }
      filled += got;
    }
    std::memcpy(file_image + k * kPieceSize, read_buffer, filled);
    if (at_end) break;
  }
  return 0;
}

// A failed write of the block must not leave the file half-changed: its old
// bytes, its size and its time are put back as far as the file lets them.
void put_back(const platform::File& file, size_t position, std::span<const uint8_t> file_bytes,
              platform::HostTime time) {
  const size_t old_size = std::min(kConfigBlockSize, file_bytes.size() - position);
  size_t written = 0;
  if (platform::seek_to(file, position) == 0) {
    platform::write_all(file, file_bytes.data() + position, old_size, &written);
  }
  platform::truncate_file(file, file_bytes.size());
  platform::set_last_write_time(file, time);
  platform::sync_file(file);
}

PatchResult fail(std::FILE* out, PatchStatus status, int error_number, Message message,
                 std::initializer_list<MessageArg> args) {
  print_message(out, message, args);
  return {status, error_number};
}

// Steps 1 to 11. When the date and time cannot be had or set after the
// write, the executable gets back the time it had before the run.
PatchResult run_steps(const RunOptions& options, std::string_view config_path, ConfigBlock& block,
                      std::FILE* out, Held* held) {
  // 1. Locate the executable.
  if (!platform::locate_file(options.exe_name, &held->exe_path)) {
    return fail(out, PatchStatus::kNotFound, 0, Message::kFileNotFound, {options.exe_name});
  }
  const std::string& path = held->exe_path;

  // 2. The transfer buffer.
  held->read_buffer = static_cast<uint8_t*>(std::malloc(kPieceSize));
  if (held->read_buffer == nullptr) {
    return fail(out, PatchStatus::kNoReadMemory, 0, Message::kNoReadMemory, {});
  }

  // 3. Open for reading and writing, without text translation.
  if (const int error = platform::open_for_update(path.c_str(), &held->exe)) {
    return fail(out, PatchStatus::kOpenFailed, error, Message::kOpenFailed, {path, error});
  }

  // 4. Its size, and its time as it is now.
  uint64_t size = 0;
  platform::HostTime original;
  int error = platform::file_size(held->exe, &size);
  if (error == 0) error = platform::get_last_write_time(held->exe, &original);
  if (error != 0) {
    return fail(out, PatchStatus::kStatFailed, error, Message::kStatFailed, {path, error});
  }

  // 5. The image: whole pieces, zero-filled. An empty file needs none.
  const uint64_t pieces = size / kPieceSize + (size % kPieceSize != 0 ? 1 : 0);
  if (pieces == 0 || pieces > SIZE_MAX / kPieceSize) {
    return fail(out, PatchStatus::kNoImageMemory, 0, Message::kNoImageMemory, {});
  }
  held->file_image =
      static_cast<uint8_t*>(platform::allocate_zeroed(static_cast<size_t>(pieces), kPieceSize));
  if (held->file_image == nullptr) {
    return fail(out, PatchStatus::kNoImageMemory, 0, Message::kNoImageMemory, {});
  }

  // 6. Read.
  if (const int read_error = read_pieces(held->exe, static_cast<size_t>(pieces), held->read_buffer,
                                         held->file_image)) {
    return fail(out, PatchStatus::kReadFailed, read_error, Message::kReadFailed, {read_error});
  }

  // 7 and 8. Search within the file's bytes, not the zeros behind them.
  const std::span<const uint8_t> file_bytes(held->file_image, static_cast<size_t>(size));
  size_t position = 0;
  if (!find_block_label(file_bytes, &position)) {
    return fail(out, PatchStatus::kLabelNotFound, 0, Message::kLabelNotFound, {options.exe_name});
  }

  // 9. Direct-line mode: the executable's own block, changed by the one line.
  if (options.has_direct_line) {
    load_block(file_bytes.subspan(position), block);
    apply_setting_line(std::string_view(options.direct_line), nullptr, block);
  }

  // 10. Write the block at the label; past the end the file grows.
  size_t written = 0;
  error = platform::seek_to(held->exe, position);
  if (error == 0) error = platform::write_all(held->exe, block.bytes, kConfigBlockSize, &written);
  if (error == 0 && written != kConfigBlockSize) error = EIO;
  if (error != 0) {
    put_back(held->exe, position, file_bytes, original);
    return fail(out, PatchStatus::kUpdateFailed, error, Message::kUpdateFailed, {path, error});
  }

  // 11. The date and time.
  const auto give_back_time = [&](PatchStatus status, int stamp_error, Message message,
                                  std::string_view name) {
    platform::set_last_write_time(held->exe, original);
    platform::sync_file(held->exe);
    return fail(out, status, stamp_error, message, {name, stamp_error});
  };
  platform::DosStamp stamp;
  if (options.reset_requested) {
    print_message(out, Message::kResetWritten, {options.exe_name});
    stamp = {options.stamp_date, options.stamp_time};
  } else {
    print_message(out, Message::kConfigWritten, {options.cfg_name, options.exe_name});
    const std::string config(config_path);
    if (const int stamp_error = platform::get_file_stamp(config.c_str(), &stamp)) {
      return give_back_time(PatchStatus::kStampReadFailed, stamp_error, Message::kStampReadFailed,
                            options.cfg_name);
    }
  }
  if (const int stamp_error = platform::set_file_stamp(held->exe, stamp)) {
    return give_back_time(PatchStatus::kStampSetFailed, stamp_error, Message::kStampSetFailed,
                          options.exe_name);
  }
  if (options.reset_requested) {
    print_message(out, Message::kResetStamped, {options.exe_name});
    print_message(out, Message::kResetReady, {});
  } else {
    print_message(out, Message::kConfigStamped, {options.cfg_name, options.exe_name});
  }

  // The block and the time reach stable storage before the file is closed.
  if (const int sync_error = platform::sync_file(held->exe)) {
    return fail(out, PatchStatus::kFlushFailed, sync_error, Message::kFlushFailed,
                {path, sync_error});
  }
  return {};
}

}  // namespace

bool find_block_label(std::span<const uint8_t> bytes, size_t* offset) {
  if (bytes.size() < kLabelSize) return false;
  const uint8_t* const data = bytes.data();
  const uint8_t* const last = data + (bytes.size() - kLabelSize);  // the last start that fits
  for (const uint8_t* p = data; p <= last; ++p) {
    // Jump to the next candidate first byte; then four bytes, then all eleven.
    p = static_cast<const uint8_t*>(
        std::memchr(p, kBlockLabel[0], static_cast<size_t>(last - p) + 1));
    if (p == nullptr) return false;
    if (p[1] == kBlockLabel[1] && p[2] == kBlockLabel[2] && p[3] == kBlockLabel[3] &&
        std::memcmp(p, kBlockLabel, kLabelSize) == 0) {
      *offset = static_cast<size_t>(p - data);
      return true;
    }
  }
  return false;
}

void load_block(std::span<const uint8_t> bytes, ConfigBlock& block) {
  uint8_t source[kConfigBlockSize] = {};
  std::memcpy(source, bytes.data(),
              bytes.size() < kConfigBlockSize ? bytes.size() : kConfigBlockSize);
  for (const FieldRow& row : kFieldLayout) {
    for (size_t slot = 0; slot < row.slots; ++slot) {
      write_field(block, row.field, slot, 0, source + row.offset + slot * row.width, row.width);
    }
  }
}

PatchResult patch_executable(const RunOptions& options, std::string_view config_path,
                             ConfigBlock& block, std::FILE* out) {
  Held held;
  PatchResult result = run_steps(options, config_path, block, out, &held);
  // 12. Release: the file, the image, the transfer buffer. A failed close
  // counts only when nothing failed before it.
  const int close_error = platform::close_file(&held.exe);
  platform::release_memory(held.file_image);
  std::free(held.read_buffer);
  if (result.status == PatchStatus::kPatched && close_error != 0) {
    result = fail(out, PatchStatus::kCloseFailed, close_error, Message::kCloseFailed,
                  {held.exe_path, close_error});
  }
  return result;
}

}  // namespace customizer
