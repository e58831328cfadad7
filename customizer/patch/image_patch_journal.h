// The journal of a patch inside a disk image: the second kind of the one
// rollback journal (patch_journal.h), at the same name beside the image
// file, found and judged by its owner the same way. Such a patch changes
// bytes of the image file and nothing else: the block in the clusters that
// hold it (several ranges where it crosses clusters or the file lies in
// fragments) and the directory entry's time, date and attributes; no size
// changes. The journal records every range with its old and new bytes, and
// the image file's size and time before, and proves itself by them alone:
// each byte of every range is old or new (a run cut off in any write leaves
// just that), the image file has its size, and its time is the old one or
// one later than the journal's own. Then every byte new: the patch was whole
// and only the flush is done again; otherwise the old bytes and the old time
// go back. The journal is so the image's, whichever file inside a run
// names: a run for any file of the image settles it.
//
//   0  8  "ROXCUSTJ"      8  4  format version 2     12  4  range count
//  16  8  image size     24  8  old time, seconds   32  8  old time, nanoseconds
//  40  4  the ranges' bytes, all of them            44  4  zero
//  48     each range: u64 offset, u32 size; then all the old bytes, then
//         the new ones, then a CRC-32 of everything before it
#ifndef CUSTOMIZER_IMAGE_PATCH_JOURNAL_H_
#define CUSTOMIZER_IMAGE_PATCH_JOURNAL_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "customizer/config/config_layout.h"
#include "customizer/patch/patch_journal.h"
#include "diskimage/directory_entry.h"
#include "diskimage/disk_image.h"
#include "diskimage/fat_boot_sector.h"
#include "platform/file.h"
#include "platform/file_owner.h"

namespace customizer {

// A block across clusters of the smallest sector, with the directory entry.
inline constexpr size_t kMostImageRanges = kConfigBlockSize / diskimage::kSmallestSector + 2 + 1;
inline constexpr size_t kMostImagePatchBytes = kConfigBlockSize + diskimage::kEntrySize;

struct ImagePatchRecord {
  uint64_t image_size = 0;
  platform::HostTime old_time;
  uint32_t count = 0;
  diskimage::FileRange ranges[kMostImageRanges];  // apart from each other
  uint32_t size = 0;                              // bytes of all ranges
  uint8_t old_bytes[kMostImagePatchBytes] = {};   // the ranges' bytes, one after another
  uint8_t new_bytes[kMostImagePatchBytes] = {};

  // Adds the range at `offset` with its bytes before and after; false when
  // the record has no room for it.
  bool add(uint64_t offset, std::span<const uint8_t> old, std::span<const uint8_t> now);
};

inline constexpr size_t kImageJournalHeaderSize = 48;
inline constexpr size_t kImageJournalRangeSize = 12;
inline constexpr size_t kMostImageJournalSize = kImageJournalHeaderSize +
                                                kMostImageRanges * kImageJournalRangeSize +
                                                2 * kMostImagePatchBytes + 4;

// The journal's bytes for `record` into `bytes`; returns how many.
size_t encode_image_journal(const ImagePatchRecord& record,
                            uint8_t (&bytes)[kMostImageJournalSize]);

// kImpossible also for ranges that overlap, leave the image or hold no
// bytes, and for a first range whose old or new bytes do not begin with the
// label (the block comes first).
JournalBytes decode_image_journal(std::span<const uint8_t> bytes, ImagePatchRecord* record);

// The image file as a run found it, which a journal must fit.
struct ImageView {
  uint64_t size = 0;
  platform::HostTime time;
  platform::FileOwner owner;
};

struct ImageJournalCheck {
  JournalFinding finding = JournalFinding::kNone;
  platform::FileOwner owner;  // of what stands at the name, when anything does
  ImagePatchRecord record;
  PatchState state = PatchState::kBetween;
};

// Looks at the journal's name, judges what stands there by its owner, reads
// a journal found there and checks it against `image` (open, as `view`
// describes it), whose bytes in its ranges are read. Returns 0, or the
// error number of a look or a read that failed.
int examine_image_journal(const std::string& journal_path, const platform::File& image,
                          const ImageView& view, ImageJournalCheck* check);

// The ranges' bytes that recovery leaves for a valid journal: the new ones
// when they are all there, else the old ones.
const uint8_t* recovered_bytes(const ImageJournalCheck& check);

// Writes `bytes` (record.size of them) into the record's ranges, in order.
// Returns 0 or the first error number.
int write_image_ranges(const platform::File& image, const ImagePatchRecord& record,
                       const uint8_t* bytes);

// Puts back the old bytes and the old time of the image file, open for
// update, and flushes it. Every step is tried; returns the first error
// number, or 0.
int restore_image(const platform::File& image, const ImagePatchRecord& record);

// Applies the valid journal `check` to `image` (open for update, locked
// against other runs, as `view` describes it): only flushes it when every
// byte is new, or old with the old time; otherwise puts back the old image.
// Returns 0 and sets *recovery, or the error number of a step that failed.
int apply_image_journal(const platform::File& image, const ImageView& view,
                        const ImageJournalCheck& check, Recovery* recovery);

}  // namespace customizer

#endif  // CUSTOMIZER_IMAGE_PATCH_JOURNAL_H_
