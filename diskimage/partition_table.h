// The two partition tables a DOS hard disk image may hold, read from their
// sector's bytes alone: the PC-98 table in the disk's second sector, sixteen
// entries of 32 bytes,
//
//   0x00 mid  0x01 sid (0: unused, 0x80: active)  0x02 two bytes  0x04 IPL position
//   0x08 start position  0x0C end position  (each: sector u8, head u8, cylinder u16)
//   0x10 name, 16 bytes
//
// whose positions need the disk's heads and sectors per track; and the IBM-PC
// master boot record, four entries of 16 bytes at 0x1BE before 0x55AA at 510,
// with the type at +4, the first sector at +8 and the sector count at +12,
// in 512-byte sectors.
#ifndef DISKIMAGE_PARTITION_TABLE_H_
#define DISKIMAGE_PARTITION_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace diskimage {

inline constexpr size_t kPc98TableBytes = 512;
inline constexpr size_t kPc98Entries = 16;
inline constexpr size_t kMbrBytes = 512;
inline constexpr size_t kMbrEntries = 4;
inline constexpr size_t kPartitionNameSize = 16;
inline constexpr size_t kMostPartitions = kPc98Entries;

// A used entry of a table.
struct Partition {
  uint32_t number = 0;  // counted from 1 over the used entries, in table order
  uint64_t offset = 0;  // bytes from the disk's start
  uint64_t size = 0;    // bytes
  // A PC-98 entry's name without the blanks and NULs that fill it; an
  // IBM-PC entry has none.
  uint8_t name[kPartitionNameSize] = {};
  uint8_t name_size = 0;
  uint8_t type = 0;   // an IBM-PC entry's type; 0 for PC-98
  bool fits = false;  // starts before it ends, and ends within the disk
  bool dos = false;   // holds a FAT volume (set by whoever reads its first sector)
};

struct PartitionTable {
  Partition entries[kMostPartitions];
  uint32_t count = 0;
};

// The disk's shape, from a container's header.
struct Geometry {
  uint32_t sector_size = 0;
  uint32_t sectors = 0;  // per track
  uint32_t heads = 0;
};

// The used entries of the PC-98 table in `bytes` (kPc98TableBytes) of a disk
// of `disk_size` bytes shaped as `geometry`. A partition starts at its start
// position and ends with the last sector of its end position's cylinder.
void read_pc98_table(std::span<const uint8_t> bytes, const Geometry& geometry, uint64_t disk_size,
                     PartitionTable* table);

// True when `bytes` (kPc98TableBytes) could hold a PC-98 table, a used entry
// whose positions run forwards: what a disk without the geometry to place
// them can still show.
bool looks_like_pc98_table(std::span<const uint8_t> bytes);

// The used entries of the master boot record in `bytes` (kMbrBytes) of a
// disk of `disk_size` bytes; false, with none, when the sector does not end
// in 0x55AA.
bool read_mbr(std::span<const uint8_t> bytes, uint64_t disk_size, PartitionTable* table);

// True for the IBM-PC partition types that hold a FAT volume.
bool is_fat_partition_type(uint8_t type);

}  // namespace diskimage

#endif  // DISKIMAGE_PARTITION_TABLE_H_
