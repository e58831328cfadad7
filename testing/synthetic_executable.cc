// Synthetic viewer executables and the scratch files and child limits of the
// patcher tests.
#include "testing/synthetic_executable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "customizer/failure_message.h"
#include "platform/directory.h"
#include "testing/test_support.h"

namespace customizer {

// Builds executable images around a configuration block, keeps them in files, and runs patch work
// on them in this process or in a limited child. build_executable uses old_block when the layout
// brings no block; write_old_executable gives the file the time kOldTime, and is_unchanged later
// expects both the same bytes and that time. run_patch and run_patch_in_child both return the
// result with the printed text, which the child sends back behind a small binary header.
ConfigBlock old_block() {
  ConfigBlock block = kBuiltinBlock;
  set_int16(block, Field::TAB, 8);
  set_int16(block, Field::tab_shift, 3);
  set_int16(block, Field::SCROLLSPEED, 2);
  set_text(block, Field::EDITOR, "VZ");
  const uint8_t reserved[2] = {0x5A, 0xA5};
  write_field(block, Field::reserved_000B, 0, 0, reserved, 1);
  for (size_t i = 0; i < field_row(Field::reserved_1FF0).width; ++i) {
    // Byte i takes reserved[i % 2], so the field reads 5A A5 5A A5 over its whole width.
    write_field(block, Field::reserved_1FF0, 0, i, &reserved[i % 2], 1);
  }
  return block;
}

std::vector<uint8_t> build_executable(const SyntheticExecutable& layout) {
  std::vector<uint8_t> image(layout.block_offset);
  // A repeatable filler with every byte below 0x80: 11, 48, 85, 122, then 159 & 0x7F = 31.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>((i * 37 + 11) & 0x7F);
  static constexpr uint8_t kHeader[] = {'M', 'Z', 0x90, 0x00, 0x03, 0x00, 0x00, 0x00};
  // A block_offset under 8 cuts the header short rather than pushing the block back.
  for (size_t i = 0; i < sizeof kHeader && i < image.size(); ++i) image[i] = kHeader[i];

  const ConfigBlock block = layout.block != nullptr ? *layout.block : old_block();
  // A smaller block_bytes gives a file that ends inside the block; a larger one is held to the
  // block's size.
  const size_t present =
      layout.block_bytes < kConfigBlockSize ? layout.block_bytes : kConfigBlockSize;
  image.insert(image.end(), block.bytes, block.bytes + present);
  // A cut block must be the end of the image, so the tail follows only a whole one.
  if (present == kConfigBlockSize) {
    for (size_t i = 0; i < layout.tail_size; ++i) {
      // The lowest bit is set so that no tail byte is zero: 7, then 60 becomes 61, then 113.
      image.push_back(static_cast<uint8_t>(((i * 53 + 7) & 0x7F) | 0x01));
    }
  }
  return image;
}

void place_bytes(std::vector<uint8_t>* image, size_t offset, std::span<const uint8_t> bytes) {
  // Grows the image with zeros where needed and never shortens it: 4 bytes at offset 10 need a
  // size of 14. The resize may move the storage, so `bytes` must not point into the image.
  if (image->size() < offset + bytes.size()) image->resize(offset + bytes.size());
  std::copy(bytes.begin(), bytes.end(), image->begin() + static_cast<ptrdiff_t>(offset));
}

bool write_file(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out write errors that the destructor would swallow; a failed open also
  // ends as false.
  return static_cast<bool>(out.flush());
}

bool write_file(const std::string& path, std::string_view bytes) {
  return write_file(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_old_executable(const std::string& path, std::span<const uint8_t> bytes) {
  // The time is set after the bytes, because writing them would move it.
  return write_file(path, bytes) && set_last_write_time(path, kOldTime);
}

testing::AssertionResult is_unchanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::vector<uint8_t> now = read_file(path);
  if (now != bytes) {
    // Where one content is the beginning of the other, this stops at the shorter length.
    size_t at = 0;
    while (at < now.size() && at < bytes.size() && now[at] == bytes[at]) ++at;
    return testing::AssertionFailure() << path << " holds " << now.size() << " bytes for "
                                       << bytes.size() << ", the first difference at " << at;
  }
  const platform::HostTime time = last_write_time(path);
  if (time.seconds != kOldTime.seconds || time.nanoseconds != kOldTime.nanoseconds) {
    return testing::AssertionFailure()
           << path << " has the time " << time.seconds << "." << time.nanoseconds << " for "
           << kOldTime.seconds << "." << kOldTime.nanoseconds;
  }
  return testing::AssertionSuccess();
}

platform::HostTime last_write_time(const std::string& path) {
  platform::File file;
  // {-1, -1} stands for a time that could not be read, so is_unchanged reports it as a difference
  // from kOldTime.
  if (platform::open_for_reading(path.c_str(), &file) != 0) return {-1, -1};
  platform::HostTime time;
  const int error = platform::get_last_write_time(file, &time);
  return error == 0 ? time : platform::HostTime{-1, -1};
}

bool set_last_write_time(const std::string& path, platform::HostTime time) {
  platform::File file;
  if (platform::open_for_update(path.c_str(), &file) != 0) return false;
  const int error = platform::set_last_write_time(file, time);
  // close comes first in the condition so that it runs even when setting the time failed; both
  // must succeed.
  return file.close() == 0 && error == 0;
}

std::string ScratchDirectory::snapshot() const {
  namespace fs = std::filesystem;
  std::vector<std::string> entries;
  std::error_code error;
  // A folder that cannot be opened yields no entries, and so an empty snapshot.
  for (const fs::directory_entry& entry : fs::directory_iterator(path(), error)) {
    const std::string name = entry.path().filename().string();
    std::string line = name;
    // symlink_status does not follow links, so a link is listed by its kind and not as the file it
    // points to.
    const fs::file_type type = entry.symlink_status(error).type();
    if (type == fs::file_type::regular) {
      // The bytes by size and FNV-1a hash, so that a difference reads short.
      uint64_t hash = 14695981039346656037u;
      const std::vector<uint8_t> bytes = read_file(entry.path().string());
      for (const uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211u;
      const platform::HostTime time = last_write_time(entry.path().string());
      line += " file of " + std::to_string(bytes.size()) + " bytes, hash " + std::to_string(hash) +
              ", time " + std::to_string(time.seconds) + "." + std::to_string(time.nanoseconds);
    } else {
      line += " kind " + std::to_string(static_cast<int>(type));
    }
    entries.push_back(std::move(line));
  }
  // Directory order is unspecified; sorting makes two snapshots comparable as strings.
  std::sort(entries.begin(), entries.end());
  std::string all;
  for (const std::string& line : entries) all += line + "\n";
  return all;
}

PrintedPatch run_patch(PatchWork work, const void* context) {
  platform::CapturedOutput out;
  PrintedPatch printed;
  printed.result = work(out.stream(), context);
  // As the run does, the failure is told once the step is done.
  if (!printed.result.ok()) {
    // Goes into the same stream, so the output holds the failure message after what the work
    // printed.
    tell_failure(out.stream(), platform::MessageEncoding::kShiftJis, printed.result);
  }
  printed.output = out.take();
  return printed;
}

namespace {

// run_in_child passes on a single pointer, so the work and its context travel together behind it.
struct ChildWork {
  PatchWork work;
  const void* context;
};

// In the child: the result's status and error number, then the messages.
std::string patch_for_parent(const void* context) {
  const ChildWork& child = *static_cast<const ChildWork*>(context);
  platform::CapturedOutput out;
  // An empty answer is shorter than the header, which the parent takes as a child that did not
  // comply.
  if (out.stream() == nullptr) return "";
  const Failure result = child.work(out.stream(), child.context);
  if (!result.ok()) tell_failure(out.stream(), platform::MessageEncoding::kShiftJis, result);
  // Eight bytes in the host's own byte order, since both ends run on the same machine.
  const int32_t header[2] = {static_cast<int32_t>(result.what), result.error_number};
  return std::string(reinterpret_cast<const char*>(header), sizeof header) + out.take();
}

}  // namespace

PrintedPatch run_patch_in_child(PatchWork work, const void* context, const ChildLimits& limits) {
  const ChildWork child = {work, context};
  std::string received;
  const int status = platform::run_in_child(limits, patch_for_parent, &child, &received);
  PrintedPatch printed;
  int32_t header[2];
  if (status != 0 || received.size() < sizeof header) {
    // Any status but kChildCannotComply is recorded as a test failure here, also a 0 with too
    // short an answer; the caller gets complied as false either way.
    EXPECT_EQ(kChildCannotComply, status) << "child ended with status " << status;
    printed.complied = false;
    return printed;
  }
  std::memcpy(header, received.data(), sizeof header);
  printed.result.what = static_cast<Failed>(header[0]);
  printed.result.error_number = header[1];
  // Everything after the eight header bytes is text; an answer of exactly eight gives an empty
  // output.
  printed.output = received.substr(sizeof header);
  return printed;
}

std::string to_shift_jis(std::string_view utf8) {
  std::string sjis;
  // A failed conversion returns a marker text, which then shows up in the caller's comparison.
  return platform::shift_jis_from_utf8(utf8, &sjis) ? sjis : "<iconv failed>";
}

}  // namespace customizer
