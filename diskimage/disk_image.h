// A disk image file recognised from its content alone, never from its name:
// the container (an HDI or FDI header, an NHD header, a D88, or none: a raw
// image), the disk inside it, and how the disk holds DOS data: a FAT volume
// from its first sector (a floppy), or partitions in a PC-98 table in the
// second sector or an IBM-PC master boot record (a hard disk; the PC-98
// table is tried first, since a PC-98 disk ends its first sector in 0x55AA
// too). The headers:
//
//   HDI, FDI  0x00 eight u32: 0, type, header size, data size, sector size,
//             sectors, heads, cylinders; the disk begins at the header size
//   NHD       0x00 "T98HDDIMAGE.R0" in 16 bytes filled with NULs, 0x10 a comment,
//             0x110 u32 header size, 0x114 u32 cylinders, 0x118 u16 heads,
//             0x11A u16 sectors, 0x11C u16 sector size
//   D88       diskimage/d88_layout.h
#ifndef DISKIMAGE_DISK_IMAGE_H_
#define DISKIMAGE_DISK_IMAGE_H_

#include <cstdint>

#include "diskimage/byte_source.h"
#include "diskimage/d88_layout.h"
#include "diskimage/image_status.h"
#include "diskimage/partition_table.h"

namespace diskimage {

enum class ImageKind : uint8_t {
  kHdi,        // a hard disk behind an HDI header
  kFdi,        // a floppy behind the same header
  kNhd,        // a hard disk behind an NHD header
  kD88,        // a floppy in D88 tracks
  kRawFloppy,  // a FAT volume from the file's first byte
  kRawDisk,    // a hard disk from the file's first byte
};

struct DiskImage {
  ImageKind kind = ImageKind::kRawFloppy;
  uint64_t disk_offset = 0;  // where the disk begins in the file (a D88 maps it by sector)
  uint64_t disk_size = 0;
  Geometry geometry;             // from the header; zeros without one
  bool write_protected = false;  // a D88's flag: to read, never to write
  bool partitioned = false;      // the DOS data lies in `partitions`, not in one volume at 0
  PartitionTable partitions;     // with at least one `dos` entry when partitioned
  D88Layout d88;
};

// Recognises the image in `source`. On success *image says where its DOS
// data lies. Otherwise the code says what was found: kNotAnImage for a file
// that is no image this layer reads; kImageCut, kD88Damaged, kNoGeometry or
// kNoDosVolume for a recognised kind (image->kind set) that cannot be read;
// kReadFailed.
ImageResult open_disk_image(const ByteSource& source, DiskImage* image);

// Whether `result` of open_disk_image is an image, readable or not.
inline bool is_disk_image(const ImageResult& result) {
  return result.status != ImageStatus::kNotAnImage && result.status != ImageStatus::kReadFailed &&
         result.status != ImageStatus::kOpenFailed && result.status != ImageStatus::kNotRegularFile;
}

// Bytes of the image file.
struct FileRange {
  uint64_t offset = 0;
  uint64_t size = 0;
};

// The first bytes of the image file that hold the disk's bytes from
// `offset`: the longest run of them that is one run in the file, at most
// `size` bytes; none past a D88's last sector. REQUIRES: offset + size <=
// image.disk_size.
FileRange disk_bytes_in_file(const DiskImage& image, uint64_t offset, uint64_t size);

// Reads `size` of the disk's bytes from `offset` into `buffer`.
// REQUIRES: offset + size <= image.disk_size.
ImageResult read_disk(const ByteSource& source, const DiskImage& image, uint64_t offset,
                      uint8_t* buffer, size_t size);

}  // namespace diskimage

#endif  // DISKIMAGE_DISK_IMAGE_H_
