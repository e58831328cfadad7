// Test support for the disk-image layer: FAT volumes made and read back by
// Debian's own tools (dosfstools' mkfs.fat, mtools' mcopy, mmd, mdel, mdir),
// run with the settings the tests need, and the containers those tools
// cannot make: HDI, FDI and NHD headers, PC-98 partition tables, a master
// boot record, and D88 images packed from a raw floppy and unpacked again,
// so that mtools can read what a D88 holds.
#ifndef TESTING_DISK_IMAGES_H_
#define TESTING_DISK_IMAGES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diskimage/byte_source.h"
#include "platform/file.h"
#include "testing/test_support.h"

namespace diskimage {

// mkfs.fat and the mtools, found in the usual folders, run with
// MTOOLS_SKIP_CHECK=1 and TZ=UTC, so that a file's time given here is the
// time its directory entry gets.
class DosTools {
 public:
  DosTools();
  DosTools(const DosTools&) = delete;
  DosTools& operator=(const DosTools&) = delete;

  // Empty when every tool is there; else what is missing, for a skip.
  const std::string& missing() const { return missing_; }

  // Runs `tool` ("mkfs.fat", "mcopy", ...) with `args`: true when it exits
  // 0, with its standard output in *out; a failure adds its standard error
  // to the test's failure.
  bool run(std::string_view tool, const std::vector<std::string>& args, std::string* out = nullptr);

  // A new file `path` of `kib` KiB holding a FAT volume of `sector_size`
  // bytes per sector and FAT `fat_bits` (12, 16, 32), with
  // `sectors_per_cluster` (0: mkfs.fat's choice).
  bool make_volume(const std::string& path, uint64_t kib, uint32_t sector_size, int fat_bits,
                   uint32_t sectors_per_cluster = 0);
  // Puts `bytes` into the volume `image` (an mtools image name,
  // mtools_image()) as `dos_path`, dated `epoch_seconds` (UTC).
  bool put(const std::string& image, const std::string& dos_path, std::string_view bytes,
           int64_t epoch_seconds = 981173106);  // 2001-02-03 04:05:06
  // The bytes of `dos_path` in the volume `image`, as mcopy reads them.
  bool get(const std::string& image, const std::string& dos_path, std::string* bytes);
  // A new folder `dos_path` in the volume `image`.
  bool make_folder(const std::string& image, const std::string& dos_path);
  // Removes the file `dos_path` from the volume `image`.
  bool remove(const std::string& image, const std::string& dos_path);

 private:
  platform::ScratchDirectory scratch_{"roxcust_dos."};
  std::string missing_;
  std::vector<std::pair<std::string, std::string>> tools_;  // name, path
};

// An image file on the host, open to read, as the layer's source.
class HostImage {
 public:
  HostImage() = default;
  HostImage(const HostImage&) = delete;
  HostImage& operator=(const HostImage&) = delete;

  // False, with a failure added to the test, when it cannot be opened.
  bool open(const std::string& path);
  const ByteSource& source() const { return source_; }

 private:
  platform::File file_;
  ByteSource source_ = {};
};

// mtools' name for the volume at byte `offset` of the file `path`.
std::string mtools_image(const std::string& path, uint64_t offset = 0);

// The 32 bytes of an HDI or FDI header, followed by NULs up to `header_size`.
std::string hdi_header(uint32_t header_size, uint32_t sector_size, uint32_t sectors, uint32_t heads,
                       uint32_t cylinders);
// An NHD header of `header_size` bytes.
std::string nhd_header(uint32_t header_size, uint32_t sector_size, uint32_t sectors, uint32_t heads,
                       uint32_t cylinders);

// A PC-98 partition table's 512 bytes: each entry from its start cylinder to
// the end of its end cylinder, named.
struct Pc98Entry {
  uint16_t start_cylinder = 0;
  uint16_t end_cylinder = 0;
  std::string name;
};
std::string pc98_table(const std::vector<Pc98Entry>& entries);
// The first sector of a PC-98 disk: a loader's bytes ending in 0x55AA.
std::string pc98_ipl_sector();

// A PC-98 hard disk's shape, and the disk holding `volumes` (the bytes of
// FAT volumes), one partition each in table order from cylinder 1 on, each
// as many whole cylinders as its volume needs, named "PART1" and on; the
// partitions' byte offsets in the disk go to *offsets. The disk ends with
// its last partition.
struct Pc98Disk {
  uint32_t sector_size = 512;
  uint32_t sectors = 17;
  uint32_t heads = 8;
  uint64_t cylinder_size() const { return uint64_t{sector_size} * sectors * heads; }
};
std::string pc98_disk(const Pc98Disk& shape, const std::vector<std::string>& volumes,
                      std::vector<uint64_t>* offsets);

// A master boot record's 512 bytes, its entries in 512-byte sectors.
struct MbrEntry {
  uint8_t type = 0;
  uint32_t first_sector = 0;
  uint32_t sectors = 0;
};
std::string mbr_sector(const std::vector<MbrEntry>& entries);

// A D88 of the raw floppy `raw`, `sectors` of `sector_size` bytes a track
// and `heads` tracks a cylinder, each track's sectors stored out of their R
// order (1, 3, 5, ..., 2, 4, ...) so that only a reader that sorts them by R
// finds them.
struct D88Shape {
  uint32_t sector_size = 1024;
  uint32_t sectors = 8;
  uint32_t heads = 2;
  bool write_protected = false;
};
std::string pack_d88(std::string_view raw, const D88Shape& shape);
// The raw floppy a D88 holds, its logical sectors in order.
std::string unpack_d88(std::string_view d88);

// Copies `bytes` into *image at `offset`, growing it with NULs when needed.
void put_bytes(std::string* image, uint64_t offset, std::string_view bytes);

}  // namespace diskimage

#endif  // TESTING_DISK_IMAGES_H_
