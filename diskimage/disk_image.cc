// The containers' headers, then the DOS data inside: a volume, a PC-98
// table, a master boot record, in that order.
#include "diskimage/disk_image.h"

#include <algorithm>
#include <cstring>

#include "diskimage/fat_boot_sector.h"
#include "platform/byte_order.h"

namespace diskimage {
namespace {

using platform::get_le16;
using platform::get_le32;

// The most of the file's first bytes any header needs: a D88's.
constexpr size_t kHeaderProbe = kD88HeaderSize;
constexpr size_t kHdiHeaderSize = 32;
// The text is 14 characters, so the array's last two bytes are NULs, and the comparison of all 16
// requires them in the file too.
constexpr char kNhdSignature[16] = "T98HDDIMAGE.R0";  // and NULs to fill 16 bytes
constexpr size_t kNhdHeaderSize = 0x120;

// Tells read_layout which searches apply. It stays apart from image->kind, which is provisional
// until the disk's contents are known: kHdi here covers an FDI as well.
enum class Container : uint8_t { kNone, kHdi, kNhd, kD88 };

// An HDI or FDI header: the disk's size is its shape's, and it begins after
// the header.
bool read_hdi_header(const uint8_t* h, size_t got, DiskImage* image) {
  // Four zero bytes are a weak signature, so the fields must also agree with one another: an FDI
  // of 1024-byte sectors, 8 sectors, 2 heads and 77 cylinders has to state a data size of 1261568.
  if (got < kHdiHeaderSize || get_le32(h) != 0) return false;
  const uint64_t header_size = get_le32(h + 8);
  const uint64_t data_size = get_le32(h + 12);
  const Geometry geometry = {get_le32(h + 16), get_le32(h + 20), get_le32(h + 24)};
  const uint64_t cylinders = get_le32(h + 28);
  if (header_size < kHdiHeaderSize || !is_sector_size(geometry.sector_size) ||
      geometry.sectors == 0 || geometry.heads == 0 || cylinders == 0 ||
      data_size != uint64_t{geometry.sector_size} * geometry.sectors * geometry.heads * cylinders) {
    return false;
  }
  // The image is written only once every check has passed, so a refused header leaves it untouched
  // for the next reader.
  image->kind = ImageKind::kHdi;
  image->disk_offset = header_size;
  image->disk_size = data_size;
  image->geometry = geometry;
  return true;
}

bool read_nhd_header(const uint8_t* h, size_t got, DiskImage* image) {
  if (got < kNhdHeaderSize || std::memcmp(h, kNhdSignature, sizeof kNhdSignature) != 0) {
    return false;
  }
  const uint64_t header_size = get_le32(h + 0x110);
  const uint64_t cylinders = get_le32(h + 0x114);
  // Geometry takes sector size, sectors, heads, the reverse of their order in this header.
  const Geometry geometry = {get_le16(h + 0x11C), get_le16(h + 0x11A), get_le16(h + 0x118)};
  if (header_size < kNhdHeaderSize || !is_sector_size(geometry.sector_size) ||
      geometry.sectors == 0 || geometry.heads == 0 || cylinders == 0) {
    return false;
  }
  image->kind = ImageKind::kNhd;
  image->disk_offset = header_size;
  image->disk_size = uint64_t{geometry.sector_size} * geometry.sectors * geometry.heads * cylinders;
  image->geometry = geometry;
  return true;
}

// Which container the file's first bytes are, and the disk it holds.
ImageResult read_container(const ByteSource& source, DiskImage* image, Container* container) {
  uint8_t header[kHeaderProbe];
  // A file shorter than the probe is read whole, and each header check gets the count so that it
  // can refuse what is cut short. The minimum is taken in 64 bits, before the cast could narrow a
  // large file's size.
  const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof header, source.size));
  if (const ImageResult read = read_bytes(source, 0, header, want); !read.ok()) return read;
  *container = Container::kNone;
  if (read_hdi_header(header, want, image)) {
    *container = Container::kHdi;
  } else if (read_nhd_header(header, want, image)) {
    *container = Container::kNhd;
  } else if (is_d88_header(header, want)) {
    *container = Container::kD88;
    // Set before the tracks are read, so that a damaged or cut D88 is still reported with its
    // kind.
    image->kind = ImageKind::kD88;
    if (const ImageResult read = read_d88_layout(source, header, &image->d88); !read.ok()) {
      return read;
    }
    image->write_protected = image->d88.write_protected;
    // The logical sectors' data alone, without the headers between them. disk_offset stays 0, and
    // the return skips the check below, which suits only a disk that is one run in the file.
    image->disk_size = uint64_t{image->d88.sector_count} * image->d88.sector_size;
    return kImageOk;
  } else {
    image->kind = ImageKind::kRawFloppy;
    image->disk_size = source.size;
    return kImageOk;
  }
  if (image->disk_offset + image->disk_size > source.size) {
    return image_failed(ImageStatus::kImageCut);
  }
  return kImageOk;
}

// True when the disk's bytes from `offset` begin a FAT volume that fits in
// `room` bytes.
ImageResult holds_volume(const ByteSource& source, const DiskImage& image, uint64_t offset,
                         uint64_t room, bool* volume) {
  *volume = false;
  // A disk too short for a boot sector holds no volume, which is an answer and not a failure. The
  // result reports only whether reading worked; *volume carries the answer.
  if (offset + kBootSectorBytes > image.disk_size) return kImageOk;
  uint8_t boot[kBootSectorBytes];
  if (const ImageResult read = read_disk(source, image, offset, boot, sizeof boot); !read.ok()) {
    return read;
  }
  // Needed only for the call: the layout is dropped and the yes or no kept. The room is cut to
  // what the disk has left after the offset.
  FatLayout layout;
  *volume = read_boot_sector(boot, std::min(room, image.disk_size - offset), &layout);
  return kImageOk;
}

// Marks the table's entries that hold a FAT volume; *any when one does.
// `fat_types` keeps to the IBM-PC types that name FAT.
ImageResult find_dos_partitions(const ByteSource& source, const DiskImage& image, bool fat_types,
                                PartitionTable* table, bool* any) {
  *any = false;
  for (uint32_t i = 0; i < table->count; ++i) {
    Partition& entry = table->entries[i];
    // Entries passed over here or found without a volume stay in the table, so users of it must
    // look at each entry's dos flag.
    if (!entry.fits || (fat_types && !is_fat_partition_type(entry.type))) continue;
    if (const ImageResult read = holds_volume(source, image, entry.offset, entry.size, &entry.dos);
        !read.ok()) {
      return read;
    }
    *any = *any || entry.dos;
  }
  return kImageOk;
}

// The 512 bytes of a table at the disk's `offset`; false when the disk is
// shorter.
ImageResult read_table_sector(const ByteSource& source, const DiskImage& image, uint64_t offset,
                              uint8_t* sector, bool* present) {
  *present = offset + kPc98TableBytes <= image.disk_size;
  // Callers must test *present before using the sector, which otherwise still holds whatever it
  // held before the call.
  if (!*present) return kImageOk;
  return read_disk(source, image, offset, sector, kPc98TableBytes);
}

// Where the disk keeps its DOS data.
ImageResult read_layout(const ByteSource& source, Container container, DiskImage* image) {
  bool volume = false;
  if (const ImageResult read = holds_volume(source, *image, 0, image->disk_size, &volume);
      !read.ok()) {
    return read;
  }
  // A volume at the start is tried before any table, because a FAT boot sector commonly ends in
  // 0x55AA just as a master boot record does. Finding one is also what tells an FDI from an HDI.
  if (volume) {
    if (container == Container::kHdi) image->kind = ImageKind::kFdi;
    return kImageOk;
  }
  if (container == Container::kD88) return image_failed(ImageStatus::kNoDosVolume);
  if (container == Container::kNone) image->kind = ImageKind::kRawDisk;

  // One buffer serves both kinds of table in turn, so their sizes must be equal.
  static_assert(kPc98TableBytes == kMbrBytes);
  uint8_t sector[kPc98TableBytes];
  bool present = false;
  bool any = false;
  // The PC-98 table needs the header's geometry, both to find the second sector and to turn
  // cylinders into offsets; a raw file has none.
  if (container != Container::kNone) {
    const uint64_t second = image->geometry.sector_size;
    if (const ImageResult read = read_table_sector(source, *image, second, sector, &present);
        !read.ok()) {
      return read;
    }
    if (present) {
      read_pc98_table(sector, image->geometry, image->disk_size, &image->partitions);
      if (const ImageResult found =
              find_dos_partitions(source, *image, false, &image->partitions, &any);
          !found.ok()) {
        return found;
      }
    }
  }
  // Reached by raw disks, and by disks with a header whose PC-98 table was absent or led to no FAT
  // volume. Here the partition type must name FAT as well.
  if (!any) {
    if (const ImageResult read = read_table_sector(source, *image, 0, sector, &present);
        !read.ok()) {
      return read;
    }
    if (present && read_mbr(sector, image->disk_size, &image->partitions)) {
      if (const ImageResult found =
              find_dos_partitions(source, *image, true, &image->partitions, &any);
          !found.ok()) {
        return found;
      }
    }
  }
  if (any) {
    image->partitioned = true;
    return kImageOk;
  }
  // Drops the entries of a table that led to no volume, so a failed image lists no partitions.
  image->partitions.count = 0;
  // A header already proves the file an image, so only its DOS data is lacking. A raw file goes on
  // to one last look, at byte 512 because no header gives a sector size.
  if (container != Container::kNone) return image_failed(ImageStatus::kNoDosVolume);
  // Without a header nothing places a PC-98 table's cylinders.
  if (const ImageResult read = read_table_sector(source, *image, 512, sector, &present);
      !read.ok()) {
    return read;
  }
  if (present && looks_like_pc98_table(sector)) return image_failed(ImageStatus::kNoGeometry);
  return image_failed(ImageStatus::kNotAnImage);
}

}  // namespace

// The reset clears results of an earlier open. read_container must come first: read_layout reads
// through the disk offset, size and D88 map it fills in.
ImageResult open_disk_image(const ByteSource& source, DiskImage* image) {
  *image = {};
  Container container = Container::kNone;
  if (const ImageResult read = read_container(source, image, &container); !read.ok()) {
    return read;
  }
  return read_layout(source, container, image);
}

FileRange disk_bytes_in_file(const DiskImage& image, uint64_t offset, uint64_t size) {
  // Outside a D88 the disk is one run, so the range is merely shifted; staying within the disk is
  // left to the caller.
  if (image.kind != ImageKind::kD88) return {image.disk_offset + offset, size};
  const uint32_t sector_size = image.d88.sector_size;
  // Needs a layout that was read, since sector_size is 0 until then. The quotient is compared in
  // 64 bits, before the cast below could wrap it to a valid sector.
  if (offset / sector_size >= image.d88.sector_count) return {0, 0};
  const uint64_t within = offset % sector_size;
  const uint64_t start = d88_sector_offset(image.d88, static_cast<uint32_t>(offset / sector_size));
  // Stops at the sector's end, where the next sector's header would follow. With 1024-byte
  // sectors, 2000 bytes from offset 1500 begin 476 bytes into sector 1 and give a run of 548.
  return {start + within, std::min(size, sector_size - within)};
}

ImageResult read_disk(const ByteSource& source, const DiskImage& image, uint64_t offset,
                      uint8_t* buffer, size_t size) {
  // Takes one run at a time, so a read may cross D88 sectors. A size of 0 succeeds without
  // reading; after a failure the buffer may be partly filled.
  while (size > 0) {
    const FileRange range = disk_bytes_in_file(image, offset, size);
    // Without this an empty range would repeat the loop forever, since nothing would advance.
    if (range.size == 0) return image_failed(ImageStatus::kImageCut);  // past the disk
    if (const ImageResult read =
            read_bytes(source, range.offset, buffer, static_cast<size_t>(range.size));
        !read.ok()) {
      return read;
    }
    buffer += range.size;
    offset += range.size;
    size -= static_cast<size_t>(range.size);
  }
  return kImageOk;
}

}  // namespace diskimage
