// The rollback journal: its bytes, the check of an executable against it,
// and the steps that write, apply and remove it.
#include "customizer/patch/patch_journal.h"

#include <cerrno>
#include <cstring>

#include "customizer/config/config_block.h"
#include "platform/byte_order.h"
#include "platform/crc32.h"
#include "platform/file_names.h"

namespace customizer {
namespace {

using platform::crc32;
using platform::get_le32;
using platform::get_le64;
using platform::put_le32;
using platform::put_le64;

//   0  8  "ROXCUSTJ"            32  8  old time, seconds
//   8  4  format version        40  8  old time, nanoseconds
//  12  4  block size            48  8  new time, seconds
//  16  8  block offset          56  8  new time, nanoseconds
//  24  8  old file size         64     old bytes, new bytes, CRC-32
constexpr uint8_t kMagic[8] = {'R', 'O', 'X', 'C', 'U', 'S', 'T', 'J'};
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kOldBytesAt = kJournalHeaderSize;
constexpr size_t kNewBytesAt = kOldBytesAt + kConfigBlockSize;
constexpr size_t kChecksumAt = kNewBytesAt + kConfigBlockSize;
static_assert(kChecksumAt + 4 == kJournalSize);

constexpr int64_t kNanosecondsPerSecond = 1000000000;

bool valid_time(const platform::HostTime& time) {
  return time.nanoseconds >= 0 && time.nanoseconds < kNanosecondsPerSecond;
}

// How many bytes of the block lie inside a file of `size` bytes.
size_t block_bytes_within(uint64_t offset, uint64_t size) {
  if (size <= offset) return 0;
  return size - offset < kConfigBlockSize ? static_cast<size_t>(size - offset) : kConfigBlockSize;
}

bool begins_with_label(const uint8_t* bytes) {
  return std::memcmp(bytes, kBlockLabel, kLabelSize) == 0;
}

bool same_time(const platform::HostTime& a, const platform::HostTime& b) {
  return a.seconds == b.seconds && a.nanoseconds == b.nanoseconds;
}

bool earlier(const platform::HostTime& a, const platform::HostTime& b) {
  return a.seconds < b.seconds || (a.seconds == b.seconds && a.nanoseconds < b.nanoseconds);
}

// The old bytes are zeros past the old end, as the reader hands them on.
bool zeros_past_old_end(const uint8_t* old_bytes, uint64_t offset, uint64_t old_size) {
  const size_t within = block_bytes_within(offset, old_size);
  for (size_t i = within; i < kConfigBlockSize; ++i) {
    if (old_bytes[i] != 0) return false;
  }
  return true;
}

// Whether the executable's time is one the patch can have left: the old
// one, the new one, or that of a write after the journal was made (the
// block is written before the time is set).
bool time_fits(const platform::HostTime& time, const PatchRecord& record,
               const platform::HostTime& journal_time) {
  return same_time(time, record.old_time) || same_time(time, record.new_time) ||
         !earlier(time, journal_time);
}

}  // namespace

uint64_t size_after(const PatchRecord& record) {
  const uint64_t end = record.offset + kConfigBlockSize;
  return end > record.old_size ? end : record.old_size;
}

void encode_journal(const PatchRecord& record, uint8_t (&bytes)[kJournalSize]) {
  std::memcpy(bytes, kMagic, sizeof kMagic);
  put_le32(bytes + 8, kFormatVersion);
  put_le32(bytes + 12, static_cast<uint32_t>(kConfigBlockSize));
  put_le64(bytes + 16, record.offset);
  put_le64(bytes + 24, record.old_size);
  put_le64(bytes + 32, static_cast<uint64_t>(record.old_time.seconds));
  put_le64(bytes + 40, static_cast<uint64_t>(record.old_time.nanoseconds));
  put_le64(bytes + 48, static_cast<uint64_t>(record.new_time.seconds));
  put_le64(bytes + 56, static_cast<uint64_t>(record.new_time.nanoseconds));
  std::memcpy(bytes + kOldBytesAt, record.old_bytes, kConfigBlockSize);
  std::memcpy(bytes + kNewBytesAt, record.new_bytes, kConfigBlockSize);
  put_le32(bytes + kChecksumAt, crc32({bytes, kChecksumAt}));
}

JournalBytes decode_journal(std::span<const uint8_t> bytes, PatchRecord* record) {
  if (bytes.size() > kJournalSize) return JournalBytes::kImpossible;
  if (bytes.size() < kJournalSize) return JournalBytes::kTorn;
  const uint8_t* const b = bytes.data();
  if (get_le32(b + kChecksumAt) != crc32(bytes.first(kChecksumAt))) return JournalBytes::kTorn;
  if (std::memcmp(b, kMagic, sizeof kMagic) != 0 || get_le32(b + 8) != kFormatVersion ||
      get_le32(b + 12) != kConfigBlockSize) {
    return JournalBytes::kImpossible;
  }
  PatchRecord r;
  r.offset = get_le64(b + 16);
  r.old_size = get_le64(b + 24);
  r.old_time = {static_cast<int64_t>(get_le64(b + 32)), static_cast<int64_t>(get_le64(b + 40))};
  r.new_time = {static_cast<int64_t>(get_le64(b + 48)), static_cast<int64_t>(get_le64(b + 56))};
  // The label lay whole inside the old file, and the block ends where a
  // 64-bit offset can reach; both blocks are labelled blocks.
  if (r.old_size < kLabelSize || r.offset > r.old_size - kLabelSize ||
      r.offset > UINT64_MAX - kConfigBlockSize || !valid_time(r.old_time) ||
      !valid_time(r.new_time) || !begins_with_label(b + kOldBytesAt) ||
      !begins_with_label(b + kNewBytesAt) ||
      !zeros_past_old_end(b + kOldBytesAt, r.offset, r.old_size)) {
    return JournalBytes::kImpossible;
  }
  std::memcpy(r.old_bytes, b + kOldBytesAt, kConfigBlockSize);
  std::memcpy(r.new_bytes, b + kNewBytesAt, kConfigBlockSize);
  *record = r;
  return JournalBytes::kWhole;
}

PatchState patch_state(const PatchRecord& record, uint64_t size, std::span<const uint8_t> region) {
  if (size < record.old_size || size > size_after(record) ||
      region.size() != block_bytes_within(record.offset, size)) {
    return PatchState::kForeign;
  }
  // Past the old end the old bytes are zeros: a lengthened file whose new
  // bytes have not all reached the disk may hold zeros there.
  bool whole = region.size() == kConfigBlockSize;
  for (size_t i = 0; i < region.size(); ++i) {
    if (region[i] == record.new_bytes[i]) continue;
    if (region[i] != record.old_bytes[i]) return PatchState::kForeign;
    whole = false;
  }
  return whole ? PatchState::kNewBlockWhole : PatchState::kBetween;
}

std::string journal_path_for(std::string_view exe_path) {
  return platform::name_beside(exe_path, ".roxcust-journal");
}

int write_private_file(const std::string& path, std::span<const uint8_t> bytes) {
  platform::File file;
  if (const int error = platform::create_private_for_writing(path.c_str(), &file)) return error;
  size_t written = 0;
  int error = platform::write_all(file, bytes.data(), bytes.size(), &written);
  if (error == 0 && written != bytes.size()) error = EIO;
  if (error == 0) error = platform::sync_file(file);
  const int close_error = file.close();
  if (error == 0) error = close_error;
  if (error == 0) error = platform::sync_directory_of(path.c_str());
  if (error != 0) platform::remove_file(path.c_str());
  return error;
}

int write_journal(const std::string& journal_path, const PatchRecord& record) {
  uint8_t bytes[kJournalSize];
  encode_journal(record, bytes);
  return write_private_file(journal_path, bytes);
}

int remove_journal(const std::string& journal_path) {
  return platform::remove_file(journal_path.c_str());
}

int restore_executable(const platform::File& exe, const PatchRecord& record) {
  const size_t old_within = block_bytes_within(record.offset, record.old_size);
  size_t written = 0;
  int first = platform::seek_to(exe, record.offset);
  if (first == 0) {
    first = platform::write_all(exe, record.old_bytes, old_within, &written);
    if (first == 0 && written != old_within) first = EIO;
  }
  const int steps[] = {
      platform::truncate_file(exe, record.old_size),
      platform::set_last_write_time(exe, record.old_time),
      platform::sync_file(exe),
  };
  for (const int error : steps) {
    if (first == 0) first = error;
  }
  return first;
}

int examine_journal(const std::string& journal_path, const ExecutableView& exe,
                    JournalCheck* check) {
  check->finding = JournalFinding::kNone;
  // Its owner first: the running user's or the executable owner's own, and
  // no one else's to write, or it is not opened at all.
  platform::FileOwner user;
  bool regular = false;
  int error = platform::owner_of_path(journal_path.c_str(), &check->owner, &regular);
  if (error == ENOENT) return 0;
  if (error == 0) error = platform::running_user(&user);
  if (error != 0) return error;
  const auto trusted = [&] { return check->owner == user || check->owner == exe.owner; };
  if (regular && !trusted()) {
    check->finding = JournalFinding::kUntrusted;
    return 0;
  }
  platform::File journal;
  if (regular) {
    error = platform::open_regular_file(journal_path.c_str(), platform::FileAccess::kRead,
                                        platform::LastLink::kRefuse, &journal, &regular);
    if (error == ENOENT) return 0;  // gone meanwhile
    if (error != 0) return error;
  }
  if (!regular) {
    check->finding = JournalFinding::kInTheWay;
    return 0;
  }
  // Asked again of the file opened, which may have been put there meanwhile.
  bool others_may_write = true;
  if ((error = platform::owner_of_file(journal, &check->owner, &others_may_write)) != 0) {
    return error;
  }
  if (others_may_write || !trusted()) {
    check->finding = JournalFinding::kUntrusted;
    return 0;
  }
  // One byte more than a journal has tells a longer file from a whole journal.
  uint8_t bytes[kJournalSize + 1];
  size_t got = 0;
  platform::HostTime journal_time;
  error = platform::read_full(journal, bytes, sizeof bytes, &got);
  if (error == 0) error = platform::get_last_write_time(journal, &journal_time);
  const int close_error = journal.close();
  if (error != 0 || close_error != 0) return error != 0 ? error : close_error;

  switch (decode_journal({bytes, got}, &check->record)) {
    case JournalBytes::kTorn:
      check->finding = JournalFinding::kTorn;
      return 0;
    case JournalBytes::kImpossible:
      check->finding = JournalFinding::kForeign;
      return 0;
    case JournalBytes::kWhole:
      break;
  }
  // The label the reader found first is the one the journal names, and the
  // file is a state that this patch can have left.
  check->state = patch_state(check->record, exe.size, exe.region);
  const bool fits = check->record.offset == exe.label_offset &&
                    check->state != PatchState::kForeign &&
                    time_fits(exe.time, check->record, journal_time);
  check->finding = fits ? JournalFinding::kValid : JournalFinding::kForeign;
  return 0;
}

const uint8_t* recovered_block(const JournalCheck& check) {
  return check.state == PatchState::kNewBlockWhole ? check.record.new_bytes
                                                   : check.record.old_bytes;
}

platform::HostTime recovered_time(const JournalCheck& check) {
  return check.state == PatchState::kNewBlockWhole ? check.record.new_time : check.record.old_time;
}

int apply_journal(const platform::File& exe, const ExecutableView& view, const JournalCheck& check,
                  Recovery* recovery) {
  const PatchRecord& record = check.record;
  // A file that is right already may not be on stable storage yet (the run
  // that left the journal may have failed to flush it): it is flushed.
  *recovery = Recovery::kNothingToDo;
  if (check.state == PatchState::kNewBlockWhole) {
    if (same_time(view.time, record.new_time)) return platform::sync_file(exe);
    *recovery = Recovery::kCompleted;
    const int error = platform::set_last_write_time(exe, record.new_time);
    return error != 0 ? error : platform::sync_file(exe);
  }
  const size_t old_within = block_bytes_within(record.offset, record.old_size);
  if (view.size == record.old_size && same_time(view.time, record.old_time) &&
      view.region.size() == old_within &&
      std::memcmp(view.region.data(), record.old_bytes, old_within) == 0) {
    return platform::sync_file(exe);
  }
  *recovery = Recovery::kRolledBack;
  return restore_executable(exe, record);
}

}  // namespace customizer
