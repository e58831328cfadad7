// The journal of a patch inside an image: its bytes, the check of the image
// file against it, and the steps that apply it.
#include "customizer/patch/image_patch_journal.h"

#include <cerrno>
#include <cstring>

#include "customizer/config/config_block.h"
#include "platform/byte_order.h"
#include "platform/crc32.h"

namespace customizer {
namespace {

using platform::get_le32;
using platform::get_le64;
using platform::put_le32;
using platform::put_le64;

constexpr int64_t kNanosecondsPerSecond = 1000000000;

bool valid_time(const platform::HostTime& time) {
  return time.nanoseconds >= 0 && time.nanoseconds < kNanosecondsPerSecond;
}

bool begins_with_label(const uint8_t* bytes, uint64_t size) {
  return size >= kLabelSize && std::memcmp(bytes, kBlockLabel, kLabelSize) == 0;
}

// Whether the ranges lie in an image of `image_size` bytes, apart from each
// other, each holding a byte at least.
bool ranges_fit(const ImagePatchRecord& record) {
  for (uint32_t i = 0; i < record.count; ++i) {
    const diskimage::FileRange& a = record.ranges[i];
    if (a.size == 0 || a.offset > record.image_size || a.size > record.image_size - a.offset) {
      return false;
    }
    for (uint32_t j = 0; j < i; ++j) {
      const diskimage::FileRange& b = record.ranges[j];
      if (a.offset < b.offset + b.size && b.offset < a.offset + a.size) return false;
    }
  }
  return true;
}

// The image's bytes in the record's ranges now, into `now`.
int read_ranges(const platform::File& image, const ImagePatchRecord& record, uint8_t* now) {
  for (uint32_t i = 0; i < record.count; ++i) {
    const diskimage::FileRange& range = record.ranges[i];
    size_t got = 0;
    const size_t size = static_cast<size_t>(range.size);
    if (const int error = platform::read_at(image, range.offset, now, size, &got)) return error;
    if (got != size) return EIO;  // within the image's size, which was checked
    now += size;
  }
  return 0;
}

// Where the image stands against the record, by its bytes `now` in the ranges.
PatchState state_of(const ImagePatchRecord& record, const uint8_t* now) {
  bool whole = true;
  for (uint32_t i = 0; i < record.size; ++i) {
    if (now[i] == record.new_bytes[i]) continue;
    if (now[i] != record.old_bytes[i]) return PatchState::kForeign;
    whole = false;
  }
  return whole ? PatchState::kNewBlockWhole : PatchState::kBetween;
}

}  // namespace

bool ImagePatchRecord::add(uint64_t offset, std::span<const uint8_t> old,
                           std::span<const uint8_t> now) {
  if (count == kMostImageRanges || old.size() != now.size() ||
      old.size() > kMostImagePatchBytes - size) {
    return false;
  }
  ranges[count++] = {offset, old.size()};
  std::memcpy(old_bytes + size, old.data(), old.size());
  std::memcpy(new_bytes + size, now.data(), now.size());
  size += static_cast<uint32_t>(old.size());
  return true;
}

size_t encode_image_journal(const ImagePatchRecord& record,
                            uint8_t (&bytes)[kMostImageJournalSize]) {
  std::memset(bytes, 0, kImageJournalHeaderSize);
  put_journal_kind(bytes, kImageJournalVersion);
  put_le32(bytes + 12, record.count);
  put_le64(bytes + 16, record.image_size);
  put_le64(bytes + 24, static_cast<uint64_t>(record.old_time.seconds));
  put_le64(bytes + 32, static_cast<uint64_t>(record.old_time.nanoseconds));
  put_le32(bytes + 40, record.size);
  uint8_t* at = bytes + kImageJournalHeaderSize;
  for (uint32_t i = 0; i < record.count; ++i, at += kImageJournalRangeSize) {
    put_le64(at, record.ranges[i].offset);
    put_le32(at + 8, static_cast<uint32_t>(record.ranges[i].size));
  }
  std::memcpy(at, record.old_bytes, record.size);
  std::memcpy(at + record.size, record.new_bytes, record.size);
  at += 2 * size_t{record.size};
  const size_t checked = static_cast<size_t>(at - bytes);
  put_le32(at, platform::crc32({bytes, checked}));
  return checked + 4;
}

JournalBytes decode_image_journal(std::span<const uint8_t> bytes, ImagePatchRecord* record) {
  const uint8_t* const b = bytes.data();
  if (bytes.size() < kImageJournalHeaderSize) {
    return bytes.size() >= kJournalKindSize && is_journal_kind(b, kHostJournalVersion)
               ? JournalBytes::kImpossible
               : JournalBytes::kTorn;
  }
  if (!is_journal_kind(b, kImageJournalVersion)) {
    // Cut off in its first bytes, or not a journal of this kind at all.
    return is_journal_kind(b, kHostJournalVersion) ? JournalBytes::kImpossible
                                                   : JournalBytes::kTorn;
  }
  const uint32_t count = get_le32(b + 12);
  const uint32_t size = get_le32(b + 40);
  if (count == 0 || count > kMostImageRanges || size > kMostImagePatchBytes ||
      get_le32(b + 44) != 0) {
    return JournalBytes::kImpossible;
  }
  const size_t checked =
      kImageJournalHeaderSize + count * kImageJournalRangeSize + 2 * size_t{size};
  if (bytes.size() < checked + 4) return JournalBytes::kTorn;
  if (bytes.size() > checked + 4) return JournalBytes::kImpossible;
  if (get_le32(b + checked) != platform::crc32(bytes.first(checked))) return JournalBytes::kTorn;

  ImagePatchRecord& r = *record;
  r = {};
  r.image_size = get_le64(b + 16);
  r.old_time = {static_cast<int64_t>(get_le64(b + 24)), static_cast<int64_t>(get_le64(b + 32))};
  r.count = count;
  r.size = size;
  uint64_t total = 0;
  const uint8_t* at = b + kImageJournalHeaderSize;
  for (uint32_t i = 0; i < count; ++i, at += kImageJournalRangeSize) {
    r.ranges[i] = {get_le64(at), get_le32(at + 8)};
    total += r.ranges[i].size;
  }
  std::memcpy(r.old_bytes, at, size);
  std::memcpy(r.new_bytes, at + size, size);
  if (total != size || !valid_time(r.old_time) || !ranges_fit(r) ||
      !begins_with_label(r.old_bytes, r.ranges[0].size) ||
      !begins_with_label(r.new_bytes, r.ranges[0].size)) {
    return JournalBytes::kImpossible;
  }
  return JournalBytes::kWhole;
}

int examine_image_journal(const std::string& journal_path, const platform::File& image,
                          const ImageView& view, ImageJournalCheck* check) {
  static_assert(kMostImageJournalSize < 32 * 1024, "read on the stack");
  platform::HostTime journal_time;
  if (const int error = read_journal_of_kind<kMostImageJournalSize>(
          journal_path, view.owner, decode_image_journal, &check->record, &journal_time,
          &check->finding, &check->owner)) {
    return error;
  }
  if (check->finding != JournalFinding::kValid) return 0;
  const ImagePatchRecord& record = check->record;
  check->state = PatchState::kForeign;
  if (view.size == record.image_size) {
    uint8_t now[kMostImagePatchBytes];
    if (const int error = read_ranges(image, record, now)) return error;
    check->state = state_of(record, now);
  }
  const bool fits = check->state != PatchState::kForeign &&
                    time_fits(view.time, record.old_time, nullptr, journal_time);
  check->finding = fits ? JournalFinding::kValid : JournalFinding::kForeign;
  return 0;
}

const uint8_t* recovered_bytes(const ImageJournalCheck& check) {
  return check.state == PatchState::kNewBlockWhole ? check.record.new_bytes
                                                   : check.record.old_bytes;
}

int write_image_ranges(const platform::File& image, const ImagePatchRecord& record,
                       const uint8_t* bytes) {
  int first = 0;
  for (uint32_t i = 0; i < record.count; ++i) {
    const diskimage::FileRange& range = record.ranges[i];
    const size_t size = static_cast<size_t>(range.size);
    size_t written = 0;
    int error = platform::seek_to(image, range.offset);
    if (error == 0) error = platform::write_all(image, bytes, size, &written);
    if (error == 0 && written != size) error = EIO;
    if (first == 0) first = error;
    bytes += size;
  }
  return first;
}

int restore_image(const platform::File& image, const ImagePatchRecord& record) {
  const int steps[] = {
      write_image_ranges(image, record, record.old_bytes),
      platform::set_last_write_time(image, record.old_time),
      platform::sync_file(image),
  };
  for (const int error : steps) {
    if (error != 0) return error;
  }
  return 0;
}

int apply_image_journal(const platform::File& image, const ImageView& view,
                        const ImageJournalCheck& check, Recovery* recovery) {
  // Whole, or untouched: it may not be on stable storage yet, so it is flushed.
  *recovery = Recovery::kNothingToDo;
  if (check.state == PatchState::kNewBlockWhole) return platform::sync_file(image);
  uint8_t now[kMostImagePatchBytes];
  if (const int error = read_ranges(image, check.record, now)) return error;
  if (same_time(view.time, check.record.old_time) &&
      std::memcmp(now, check.record.old_bytes, check.record.size) == 0) {
    return platform::sync_file(image);
  }
  *recovery = Recovery::kRolledBack;
  return restore_image(image, check.record);
}

}  // namespace customizer
