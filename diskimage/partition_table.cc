// Both tables' entries, each read into the same Partition rows.
#include "diskimage/partition_table.h"

#include "platform/byte_order.h"

namespace diskimage {
namespace {

using platform::get_le16;
using platform::get_le32;

// Turns the raw entries of either table into Partition rows with byte offsets and sizes. Both
// readers reset the count, skip unused entries and append the rest through add_entry, which
// numbers them without gaps. An entry that does not fit the disk is still listed and numbered,
// with fits false.
constexpr size_t kPc98EntrySize = 32;
constexpr size_t kMbrFirstEntry = 0x1BE;
constexpr size_t kMbrEntrySize = 16;

// FAT12, FAT16 below 32 MiB, FAT16, FAT32, FAT32 and FAT16 by LBA.
constexpr uint8_t kFatTypes[] = {0x01, 0x04, 0x06, 0x0B, 0x0C, 0x0E};

// Clears the row first, so that a table used for a second read keeps no old name or type. The
// callers stay within the array by resetting count and adding at most kPc98Entries rows.
Partition* add_entry(PartitionTable* table) {
  Partition* const entry = &table->entries[table->count];
  *entry = {};
  entry->number = ++table->count;
  return entry;
}

}  // namespace

void read_pc98_table(std::span<const uint8_t> bytes, const Geometry& geometry, uint64_t disk_size,
                     PartitionTable* table) {
  table->count = 0;
  if (bytes.size() < kPc98TableBytes) return;
  const uint64_t track = uint64_t{geometry.sectors} * geometry.sector_size;
  const uint64_t cylinder = track * geometry.heads;
  for (size_t i = 0; i < kPc98Entries; ++i) {
    const uint8_t* const e = bytes.data() + i * kPc98EntrySize;
    if (e[1] == 0) continue;
    Partition* const entry = add_entry(table);
    const uint64_t start =
        get_le16(e + 10) * cylinder + e[9] * track + uint64_t{e[8]} * geometry.sector_size;
    // The end cylinder is included, hence the 1. With 8 heads and 17 sectors of 256 bytes a
    // cylinder is 34816 bytes, so cylinders 1 to 2 give start 34816, end 104448 and size 69632.
    const uint64_t end = (uint64_t{get_le16(e + 14)} + 1) * cylinder;
    entry->offset = start;
    // The unsigned subtraction would wrap for an entry that runs backwards.
    entry->size = end > start ? end - start : 0;
    entry->fits = start < end && end <= disk_size;
    for (size_t n = 0; n < kPartitionNameSize; ++n) entry->name[n] = e[16 + n];
    entry->name_size = kPartitionNameSize;
    while (entry->name_size > 0 &&
           (entry->name[entry->name_size - 1] == ' ' || entry->name[entry->name_size - 1] == 0)) {
      --entry->name_size;
    }
  }
}

bool looks_like_pc98_table(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPc98TableBytes) return false;
  for (size_t i = 0; i < kPc98Entries; ++i) {
    const uint8_t* const e = bytes.data() + i * kPc98EntrySize;
    if (e[1] != 0 && e[8] == 0 && e[9] == 0 && get_le16(e + 10) < get_le16(e + 14)) return true;
  }
  return false;
}

bool read_mbr(std::span<const uint8_t> bytes, uint64_t disk_size, PartitionTable* table) {
  table->count = 0;
  if (bytes.size() < kMbrBytes || bytes[510] != 0x55 || bytes[511] != 0xAA) return false;
  for (size_t i = 0; i < kMbrEntries; ++i) {
    const uint8_t* const e = bytes.data() + kMbrFirstEntry + i * kMbrEntrySize;
    if (e[4] == 0) continue;
    Partition* const entry = add_entry(table);
    entry->type = e[4];
    entry->offset = uint64_t{get_le32(e + 8)} * kMbrBytes;
    entry->size = uint64_t{get_le32(e + 12)} * kMbrBytes;
    // Each product of a 32-bit count and 512 stays below 2^41, so the sum cannot wrap. Offset 0 is
    // the boot record's own sector.
    entry->fits = entry->offset > 0 && entry->size > 0 && entry->offset + entry->size <= disk_size;
  }
  return true;
}

bool is_fat_partition_type(uint8_t type) {
  for (const uint8_t fat : kFatTypes) {
    if (type == fat) return true;
  }
  return false;
}

}  // namespace diskimage
