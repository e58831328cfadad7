// The D88 floppy image: a header of 0x2B0 bytes,
//
//   0x00 name, 17 bytes   0x1A write-protect flag (0x10: protected)   0x1B media
//   0x1C u32 size of the disk's bytes in the file   0x20 164 u32 track offsets (0: none)
//
// then each track's sectors, each a 16-byte header
//
//   0x00 C  0x01 H  0x02 R  0x03 N  0x04 u16 sectors in the track  0x06 density
//   0x07 deleted  0x08 status  0x09 five reserved bytes  0x0E u16 data size
//
// before its data. The disk's logical sectors are the tracks' sectors in
// track order, each track's by R. Older images end the offsets at 0x2A0,
// where their first track begins. Read here: every track, once, into a
// fixed table that maps a logical sector to its data in the file.
#ifndef DISKIMAGE_D88_LAYOUT_H_
#define DISKIMAGE_D88_LAYOUT_H_

#include <cstddef>
#include <cstdint>

#include "diskimage/byte_source.h"
#include "diskimage/image_status.h"

namespace diskimage {

inline constexpr size_t kD88HeaderSize = 0x2B0;
inline constexpr size_t kD88Tracks = 164;
inline constexpr size_t kD88SectorHeaderSize = 16;
// More sectors than fit a track of 128-byte sectors are no DOS floppy.
inline constexpr size_t kMostD88Sectors = 32;

struct D88Track {
  uint32_t offset = 0;                  // of its first sector's header; 0: no track
  uint16_t first = 0;                   // its first logical sector
  uint8_t count = 0;                    // its sectors
  uint8_t order[kMostD88Sectors] = {};  // the logical sectors' places in the track, by R
};

struct D88Layout {
  D88Track tracks[kD88Tracks];
  uint32_t sector_size = 0;   // every sector's data size
  uint32_t sector_count = 0;  // logical sectors of the disk
  bool write_protected = false;
};

// True when `header` (`size` bytes, fewer than kD88HeaderSize where the
// file ends) is a D88 header whose fields agree: a known media type, a
// write-protect flag that is one, and tracks within the disk's size.
bool is_d88_header(const uint8_t* header, size_t size);

// Reads every track of the D88 whose header is `header` into *layout:
// kImageCut when the disk's size reaches past the file, kD88Damaged when a
// track's sectors reach past the disk, hold more than kMostD88Sectors or
// differ in size.
ImageResult read_d88_layout(const ByteSource& source, const uint8_t* header, D88Layout* layout);

// Where the data of logical sector `sector` (below layout.sector_count)
// begins in the file.
uint64_t d88_sector_offset(const D88Layout& layout, uint32_t sector);

}  // namespace diskimage

#endif  // DISKIMAGE_D88_LAYOUT_H_
