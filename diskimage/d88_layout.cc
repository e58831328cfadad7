// The D88 header's checks and the walk over its tracks.
#include "diskimage/d88_layout.h"

#include "diskimage/fat_boot_sector.h"
#include "platform/byte_order.h"

namespace diskimage {
namespace {

using platform::get_le16;
using platform::get_le32;

// Recognises a D88 image by its header and maps logical sector numbers to offsets in the image
// file. is_d88_header judges the header bytes alone; read_d88_layout then reads every sector
// header through the ByteSource to fill a D88Layout, from which d88_sector_offset computes without
// further reading. Logical numbers run through the tracks in table order and by R within a track.
// One sector size holds for the whole disk, which is what lets an offset be calculated.
constexpr size_t kFirstTrackOffset = 0x20;
constexpr uint8_t kWriteProtected = 0x10;
constexpr uint8_t kMediaTypes[] = {0x00, 0x10, 0x20, 0x30, 0x40};  // 2D, 2DD, 2HD, 1DD, 1D

// The track offsets the header holds: 164, fewer when a track begins inside
// the table (older images hold 160).
size_t track_entries(const uint8_t* header) {
  size_t entries = kD88Tracks;
  for (size_t i = 0; i < entries; ++i) {
    // `entries` may shrink during the loop, so offsets past the new end are never read. A track at
    // 0x2A0 leaves (0x2A0 - 0x20) / 4 = 160 entries.
    const uint32_t offset = get_le32(header + kFirstTrackOffset + 4 * i);
    if (offset == 0) continue;
    // Such an offset points into the fixed fields before the table; 0 makes is_d88_header refuse
    // the header.
    if (offset < kFirstTrackOffset) return 0;
    const size_t before = (offset - kFirstTrackOffset) / 4;
    if (before < entries) entries = before;
  }
  return entries;
}

bool is_media_type(uint8_t media) {
  for (const uint8_t type : kMediaTypes) {
    if (media == type) return true;
  }
  return false;
}

}  // namespace

bool is_d88_header(const uint8_t* header, size_t size) {
  if (size < kD88HeaderSize) return false;
  if ((header[0x1A] != 0 && header[0x1A] != kWriteProtected) || !is_media_type(header[0x1B])) {
    return false;
  }
  const uint32_t disk_size = get_le32(header + 0x1C);
  const size_t entries = track_entries(header);
  // The disk must at least cover its own table: with 160 entries, 0x20 + 640 = 0x2A0 bytes.
  if (entries == 0 || disk_size < kFirstTrackOffset + 4 * entries) return false;
  bool any = false;
  for (size_t i = 0; i < entries; ++i) {
    const uint32_t offset = get_le32(header + kFirstTrackOffset + 4 * i);
    if (offset == 0) continue;
    if (offset >= disk_size) return false;
    any = true;
  }
  return any;
}

// `header` must have passed is_d88_header. After a failure the layout may be partly filled.
ImageResult read_d88_layout(const ByteSource& source, const uint8_t* header, D88Layout* layout) {
  *layout = {};
  layout->write_protected = header[0x1A] == kWriteProtected;
  const uint64_t disk_size = get_le32(header + 0x1C);
  // A longer file is accepted; the later checks go by `disk_size`.
  if (disk_size > source.size) return image_failed(ImageStatus::kImageCut);
  const size_t entries = track_entries(header);
  uint32_t logical = 0;
  for (size_t t = 0; t < entries; ++t) {
    const uint32_t offset = get_le32(header + kFirstTrackOffset + 4 * t);
    // An absent track keeps count 0 and takes up no logical numbers.
    if (offset == 0) continue;
    D88Track& track = layout->tracks[t];
    track.offset = offset;
    track.first = static_cast<uint16_t>(logical);
    uint8_t r_of[kMostD88Sectors] = {};
    size_t count = 0;
    for (size_t i = 0;; ++i) {
      // `sector_size` is still 0 at the disk's first sector, where `i` is 0 as well.
      const uint64_t at = offset + i * (uint64_t{kD88SectorHeaderSize} + layout->sector_size);
      if (at + kD88SectorHeaderSize > disk_size) {
        return image_failed(ImageStatus::kD88Damaged);
      }
      uint8_t sector[kD88SectorHeaderSize];
      if (const ImageResult read = read_bytes(source, at, sector, sizeof sector); !read.ok()) {
        return read;
      }
      const uint32_t size = get_le16(sector + 0x0E);
      const size_t sectors = get_le16(sector + 0x04);
      if (i == 0) count = sectors;
      if (layout->sector_size == 0) {
        if (!is_sector_size(size)) return image_failed(ImageStatus::kD88Damaged);
        layout->sector_size = size;
      }
      // Must precede the sort below: the limit on `count` keeps `r_of` and `order` in bounds, and
      // refusing 0 lets the loop reach its break.
      if (count == 0 || count > kMostD88Sectors || sectors != count ||
          size != layout->sector_size || at + kD88SectorHeaderSize + size > disk_size) {
        return image_failed(ImageStatus::kD88Damaged);
      }
      // Placed by R among those before it; equal R keep their order.
      const uint8_t r = sector[0x02];
      // An insertion sort: R values 1, 5, 2 in file order give `order` 0, 2, 1.
      size_t place = i;
      while (place > 0 && r_of[place - 1] > r) {
        r_of[place] = r_of[place - 1];
        track.order[place] = track.order[place - 1];
        --place;
      }
      r_of[place] = r;
      track.order[place] = static_cast<uint8_t>(i);
      if (i + 1 == count) break;
    }
    track.count = static_cast<uint8_t>(count);
    logical += static_cast<uint32_t>(count);
  }
  layout->sector_count = logical;
  return kImageOk;
}

// `sector` must be below the `sector_count` of a layout that was read successfully.
uint64_t d88_sector_offset(const D88Layout& layout, uint32_t sector) {
  // The last track that begins at or before the sector holds it.
  size_t t = kD88Tracks;
  while (t > 0 && (layout.tracks[t - 1].count == 0 || layout.tracks[t - 1].first > sector)) --t;
  // With 8 sectors to a track, sector 10 lies in the track whose `first` is 8, and order[2] gives
  // its place in the file.
  const D88Track& track = layout.tracks[t - 1];
  const uint64_t place = track.order[sector - track.first];
  // The last term steps over the sector's own header to its data.
  return track.offset + place * (kD88SectorHeaderSize + layout.sector_size) + kD88SectorHeaderSize;
}

}  // namespace diskimage
