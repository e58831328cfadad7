// The parameter block's checks, in the order the fields are laid out.
#include "diskimage/fat_boot_sector.h"

#include "platform/byte_order.h"

namespace diskimage {
namespace {

using platform::get_le16;
using platform::get_le32;

constexpr bool is_power_of_two(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// Fewer clusters than these make FAT12, then FAT16; more make FAT32.
constexpr uint32_t kMostFat12Clusters = 4084;
constexpr uint32_t kMostFat16Clusters = 65524;
// FAT32 entries keep their cluster numbers in the low 28 bits.
constexpr uint32_t kMostFat32Clusters = 0x0FFFFFF5 - 2;

}  // namespace

bool read_boot_sector(std::span<const uint8_t> bytes, uint64_t room, FatLayout* layout) {
  if (bytes.size() < kBootSectorBytes) return false;
  const uint8_t* const b = bytes.data();
  const uint32_t bytes_per_sector = get_le16(b + 0x0B);
  const uint32_t sectors_per_cluster = b[0x0D];
  const uint32_t reserved = get_le16(b + 0x0E);
  const uint32_t fat_count = b[0x10];
  const uint32_t root_entries = get_le16(b + 0x11);
  const uint32_t total = get_le16(b + 0x13) != 0 ? get_le16(b + 0x13) : get_le32(b + 0x20);
  const bool fat32_block = get_le16(b + 0x16) == 0;
  const uint32_t fat_sectors = fat32_block ? get_le32(b + 0x24) : get_le16(b + 0x16);

  if (!is_sector_size(bytes_per_sector) || !is_power_of_two(sectors_per_cluster) || reserved == 0 ||
      (fat_count != 1 && fat_count != 2) || fat_sectors == 0 || total == 0) {
    return false;
  }
  if (fat32_block != (root_entries == 0)) return false;
  const uint64_t sector = bytes_per_sector;
  if (uint64_t{total} * sector > room) return false;

  const uint64_t root_sectors = (uint64_t{root_entries} * 32 + sector - 1) / sector;
  const uint64_t data_sector = reserved + uint64_t{fat_count} * fat_sectors + root_sectors;
  if (data_sector >= total) return false;
  const uint64_t clusters = (total - data_sector) / sectors_per_cluster;
  if (clusters == 0) return false;

  FatType type = FatType::kFat32;
  if (clusters <= kMostFat12Clusters) {
    type = FatType::kFat12;
  } else if (clusters <= kMostFat16Clusters) {
    type = FatType::kFat16;
  }
  // A FAT32 parameter block for a FAT32 count of clusters, and the other
  // way round; a FAT32 root directory starts at a cluster of the volume.
  if (fat32_block != (type == FatType::kFat32) || clusters > kMostFat32Clusters) return false;
  const uint32_t root_cluster = fat32_block ? get_le32(b + 0x2C) : 0;
  if (fat32_block && (root_cluster < 2 || root_cluster > clusters + 1)) return false;

  // Room in one FAT for the two reserved entries and one per cluster.
  const uint64_t entry_bits = type == FatType::kFat12 ? 12 : type == FatType::kFat16 ? 16 : 32;
  if ((clusters + 2) * entry_bits > uint64_t{fat_sectors} * sector * 8) return false;

  layout->type = type;
  layout->bytes_per_sector = bytes_per_sector;
  layout->cluster_size = bytes_per_sector * sectors_per_cluster;
  layout->cluster_count = static_cast<uint32_t>(clusters);
  layout->fat_offset = reserved * sector;
  layout->fat_size = uint64_t{fat_sectors} * sector;
  layout->root_offset = layout->fat_offset + fat_count * layout->fat_size;
  layout->root_entries = root_entries;
  layout->root_cluster = root_cluster;
  layout->data_offset = data_sector * sector;
  layout->volume_size = uint64_t{total} * sector;
  return true;
}

}  // namespace diskimage
