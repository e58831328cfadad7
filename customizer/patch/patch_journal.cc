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

}  // namespace

void put_journal_kind(uint8_t* bytes, uint32_t version) {
  std::memcpy(bytes, kMagic, sizeof kMagic);
  put_le32(bytes + 8, version);
}

bool is_journal_kind(const uint8_t* bytes, uint32_t version) {
  return std::memcmp(bytes, kMagic, sizeof kMagic) == 0 && get_le32(bytes + 8) == version;
}

bool same_time(const platform::HostTime& a, const platform::HostTime& b) {
  return a.seconds == b.seconds && a.nanoseconds == b.nanoseconds;
}

// The block is written before the time is set: a write after the journal
// was made gives a time of its own.
bool time_fits(const platform::HostTime& time, const platform::HostTime& old_time,
               const platform::HostTime* new_time, const platform::HostTime& journal_time) {
  return same_time(time, old_time) || (new_time != nullptr && same_time(time, *new_time)) ||
         !earlier(time, journal_time);
}

uint64_t size_after(const PatchRecord& record) {
  const uint64_t end = record.offset + kConfigBlockSize;
  return end > record.old_size ? end : record.old_size;
}

void encode_journal(const PatchRecord& record, uint8_t (&bytes)[kJournalSize]) {
  put_journal_kind(bytes, kHostJournalVersion);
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
  // A journal of the other kind is whole or not by its own rules: never this one's.
  if (bytes.size() >= kJournalKindSize && is_journal_kind(bytes.data(), kImageJournalVersion)) {
    return JournalBytes::kImpossible;
  }
  if (bytes.size() > kJournalSize) return JournalBytes::kImpossible;
  if (bytes.size() < kJournalSize) return JournalBytes::kTorn;
  const uint8_t* const b = bytes.data();
  if (get_le32(b + kChecksumAt) != crc32(bytes.first(kChecksumAt))) return JournalBytes::kTorn;
  if (!is_journal_kind(b, kHostJournalVersion) || get_le32(b + 12) != kConfigBlockSize) {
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

int read_journal_file(const std::string& journal_path, const platform::FileOwner& file_owner,
                      std::span<uint8_t> bytes, size_t* got, platform::HostTime* journal_time,
                      JournalFinding* finding, platform::FileOwner* owner) {
  *finding = JournalFinding::kNone;
  *got = 0;
  // Its owner first: the running user's or the file owner's own, and no one
  // else's to write, or it is not opened at all.
  platform::FileOwner user;
  bool regular = false;
  int error = platform::owner_of_path(journal_path.c_str(), owner, &regular);
  if (error == ENOENT) return 0;
  if (error == 0) error = platform::running_user(&user);
  if (error != 0) return error;
  const auto trusted = [&] { return *owner == user || *owner == file_owner; };
  if (regular && !trusted()) {
    *finding = JournalFinding::kUntrusted;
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
    *finding = JournalFinding::kInTheWay;
    return 0;
  }
  // Asked again of the file opened, which may have been put there meanwhile.
  bool others_may_write = true;
  if ((error = platform::owner_of_file(journal, owner, &others_may_write)) != 0) return error;
  if (others_may_write || !trusted()) {
    *finding = JournalFinding::kUntrusted;
    return 0;
  }
  error = platform::read_full(journal, bytes.data(), bytes.size(), got);
  if (error == 0) error = platform::get_last_write_time(journal, journal_time);
  const int close_error = journal.close();
  if (error != 0 || close_error != 0) return error != 0 ? error : close_error;
  *finding = JournalFinding::kValid;
  return 0;
}

int examine_journal(const std::string& journal_path, const ExecutableView& exe,
                    JournalCheck* check) {
  platform::HostTime journal_time;
  if (const int error = read_journal_of_kind<kJournalSize>(journal_path, exe.owner, decode_journal,
                                                           &check->record, &journal_time,
                                                           &check->finding, &check->owner)) {
    return error;
  }
  if (check->finding != JournalFinding::kValid) return 0;
  // The label the reader found first is the one the journal names, and the
  // file is a state that this patch can have left.
  check->state = patch_state(check->record, exe.size, exe.region);
  const bool fits =
      check->record.offset == exe.label_offset && check->state != PatchState::kForeign &&
      time_fits(exe.time, check->record.old_time, &check->record.new_time, journal_time);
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
