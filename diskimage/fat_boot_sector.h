// The FAT boot sector: the BIOS parameter block at its start, read into the
// volume's layout when its fields agree with each other and with the room
// that holds the volume. This is how a FAT volume is recognised, in a
// floppy image or at the start of a partition.
//
//   0x00  jump, OEM name           0x10  u8  FAT count
//   0x0B  u16 bytes per sector     0x11  u16 root directory entries (0: FAT32)
//   0x0D  u8  sectors per cluster  0x13  u16 total sectors (0: the u32 at 0x20)
//   0x0E  u16 reserved sectors     0x16  u16 sectors per FAT (0: the u32 at 0x24)
//   0x2C  u32 FAT32 root directory's first cluster
#ifndef DISKIMAGE_FAT_BOOT_SECTOR_H_
#define DISKIMAGE_FAT_BOOT_SECTOR_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace diskimage {

// The bytes of the boot sector that the layout is read from: the whole
// parameter block, FAT32's too, lies in the smallest sector there is.
inline constexpr size_t kBootSectorBytes = 128;

inline constexpr uint32_t kSmallestSector = 128;
inline constexpr uint32_t kLargestSector = 4096;

// A sector size this layer reads, in a parameter block or a container: a
// power of two from kSmallestSector to kLargestSector.
constexpr bool is_sector_size(uint64_t size) {
  return size >= kSmallestSector && size <= kLargestSector && (size & (size - 1)) == 0;
}

enum class FatType : uint8_t { kFat12, kFat16, kFat32 };

// Where a volume keeps its parts, in bytes from the volume's first byte.
struct FatLayout {
  FatType type = FatType::kFat12;
  uint32_t bytes_per_sector = 0;
  uint32_t cluster_size = 0;   // bytes
  uint32_t cluster_count = 0;  // clusters 2 to cluster_count + 1 hold data
  uint64_t fat_offset = 0;     // of the first FAT
  uint64_t fat_size = 0;       // bytes of one FAT
  uint64_t root_offset = 0;    // FAT12 and FAT16: the root directory's region
  uint32_t root_entries = 0;
  uint32_t root_cluster = 0;  // FAT32: the root directory's first cluster
  uint64_t data_offset = 0;   // of cluster 2
  uint64_t volume_size = 0;   // total sectors in bytes
};

// True with *layout filled when `bytes` (at least kBootSectorBytes of a
// sector) hold a parameter block whose fields agree: bytes per sector a power
// of two from 128 to 4096, sectors per cluster a power of two, at least one
// reserved sector, one or two FATs each large enough for every cluster, a
// root directory as the FAT type wants one and a volume that fits in `room`
// bytes. The FAT type follows from the number of clusters, as DOS counts.
bool read_boot_sector(std::span<const uint8_t> bytes, uint64_t room, FatLayout* layout);

}  // namespace diskimage

#endif  // DISKIMAGE_FAT_BOOT_SECTOR_H_
