// The parameter block's checks on hand-made boot sectors: three good ones,
// one of each FAT type, then each field in turn made to disagree.
#include "diskimage/fat_boot_sector.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/byte_order.h"

namespace diskimage {
namespace {

// The fields that boot_sector writes into a raw sector and LayoutOfEachType compares with the
// parsed layout. root_cluster also picks the form of the block: 0 gives a FAT12 or FAT16 block,
// any other value a FAT32 one.
struct Block {
  uint32_t bytes_per_sector;
  uint8_t sectors_per_cluster;
  uint16_t reserved;
  uint8_t fats;
  uint16_t root_entries;
  uint32_t total;
  uint32_t fat_sectors;
  uint32_t root_cluster;  // FAT32
};

// A PC-98 1.2 MB floppy, a 32 MiB FAT16 volume of 2048-byte sectors, a
// FAT32 volume of 512-byte sectors.
constexpr Block kFat12 = {1024, 1, 1, 2, 192, 1232, 2, 0};
// Data starts at sector 1 + 2 * 17 + 512 * 32 / 2048 = 43, which leaves 16341 clusters, above
// FAT12's limit of 4084.
constexpr Block kFat16 = {2048, 1, 1, 2, 512, 16384, 17, 0};
// Data starts at sector 32 + 2 * 540 = 1112, which leaves 68888 clusters, above FAT16's limit of
// 65524. One FAT needs 68890 entries of 4 bytes, or 539 sectors, so 540 are enough.
constexpr Block kFat32 = {512, 1, 32, 2, 0, 70000, 540, 2};

std::vector<uint8_t> boot_sector(const Block& b) {
  std::vector<uint8_t> s(512, 0);
  s[0] = 0xEB;
  s[1] = 0x3C;
  s[2] = 0x90;
  platform::put_le16(&s[0x0B], static_cast<uint16_t>(b.bytes_per_sector));
  s[0x0D] = b.sectors_per_cluster;
  platform::put_le16(&s[0x0E], b.reserved);
  s[0x10] = b.fats;
  platform::put_le16(&s[0x11], b.root_entries);
  // A total too large for 16 bits, such as 70000, goes to 0x20; the zero left at 0x13 sends
  // read_boot_sector there.
  if (b.total < 0x10000) {
    platform::put_le16(&s[0x13], static_cast<uint16_t>(b.total));
  } else {
    platform::put_le32(&s[0x20], b.total);
  }
  // read_boot_sector doesn't look at this byte, nor at the three at the sector's start.
  s[0x15] = 0xF8;
  // For FAT32 the word at 0x16 must stay zero: that zero makes read_boot_sector take the FAT size
  // from 0x24 and the root cluster from 0x2C.
  if (b.root_cluster == 0) {
    platform::put_le16(&s[0x16], static_cast<uint16_t>(b.fat_sectors));
  } else {
    platform::put_le32(&s[0x24], b.fat_sectors);
    platform::put_le32(&s[0x2C], b.root_cluster);
  }
  return s;
}

// 1 GiB, more than the volumes here take, so that only the row with a smaller room of its own
// fails for lack of it.
constexpr uint64_t kRoom = uint64_t{1} << 30;

TEST(FatBootSectorTest, LayoutOfEachType) {
  static const struct {
    const char* what;
    Block block;
    FatType type;
    uint32_t cluster_count;
    // FAT12's two FATs end at sector 1 + 2 * 2 = 5, and its 192 root entries fill 6 more, up to
    // 11. FAT32 has no root region, so its two offsets are equal.
    uint64_t root_offset;
    uint64_t data_offset;
  } kCases[] = {
      {"FAT12", kFat12, FatType::kFat12, 1221, 5 * 1024, 11 * 1024},
      {"FAT16", kFat16, FatType::kFat16, 16341, 35 * 2048, 43 * 2048},
      {"FAT32", kFat32, FatType::kFat32, 68888, 1112 * 512, 1112 * 512},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    FatLayout layout;
    ASSERT_TRUE(read_boot_sector(boot_sector(c.block), kRoom, &layout));
    EXPECT_EQ(c.type, layout.type);
    EXPECT_EQ(c.block.bytes_per_sector, layout.bytes_per_sector);
    EXPECT_EQ(c.block.bytes_per_sector * c.block.sectors_per_cluster, layout.cluster_size);
    EXPECT_EQ(c.cluster_count, layout.cluster_count);
    EXPECT_EQ(uint64_t{c.block.reserved} * c.block.bytes_per_sector, layout.fat_offset);
    EXPECT_EQ(uint64_t{c.block.fat_sectors} * c.block.bytes_per_sector, layout.fat_size);
    EXPECT_EQ(c.root_offset, layout.root_offset);
    EXPECT_EQ(c.block.root_entries, layout.root_entries);
    EXPECT_EQ(c.block.root_cluster, layout.root_cluster);
    EXPECT_EQ(c.data_offset, layout.data_offset);
    EXPECT_EQ(uint64_t{c.block.total} * c.block.bytes_per_sector, layout.volume_size);
  }
}

// Some rows change more than one field to reach the check they name: 20000 sectors with FATs of
// 160 leave 19648 clusters, a FAT16 count under a FAT32 block.
TEST(FatBootSectorTest, FieldsThatDisagree) {
  static const struct {
    const char* what;
    Block block;
    uint64_t room;
  } kCases[] = {
      {"8192 bytes per sector", {8192, 1, 1, 2, 192, 1232, 2, 0}, kRoom},
      {"64 bytes per sector", {64, 1, 1, 2, 192, 1232, 2, 0}, kRoom},
      {"1000 bytes per sector", {1000, 1, 1, 2, 192, 1232, 2, 0}, kRoom},
      {"no sectors per cluster", {1024, 0, 1, 2, 192, 1232, 2, 0}, kRoom},
      {"three sectors per cluster", {1024, 3, 1, 2, 192, 1232, 2, 0}, kRoom},
      {"no reserved sector", {1024, 1, 0, 2, 192, 1232, 2, 0}, kRoom},
      {"no FAT", {1024, 1, 1, 0, 192, 1232, 2, 0}, kRoom},
      {"three FATs", {1024, 1, 1, 3, 192, 1232, 2, 0}, kRoom},
      {"a FAT too small for the clusters", {1024, 1, 1, 2, 192, 1232, 1, 0}, kRoom},
      {"a volume one byte larger than its room", kFat12, 1232 * 1024 - 1},
      {"no data sectors", {1024, 1, 1, 2, 192, 11, 2, 0}, kRoom},
      {"FAT12 without a root directory", {1024, 1, 1, 2, 0, 1232, 2, 0}, kRoom},
      {"FAT32 with a root directory's region", {512, 1, 32, 2, 224, 70000, 540, 2}, kRoom},
      {"FAT32 with a FAT16 number of clusters", {512, 1, 32, 2, 0, 20000, 160, 2}, kRoom},
      {"FAT16 with a FAT32 number of clusters", {512, 1, 1, 2, 512, 70000, 600, 0}, kRoom},
      {"FAT32 root directory at cluster 1", {512, 1, 32, 2, 0, 70000, 540, 1}, kRoom},
      {"FAT32 root directory past the last cluster", {512, 1, 32, 2, 0, 70000, 540, 68890}, kRoom},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    FatLayout layout;
    EXPECT_FALSE(read_boot_sector(boot_sector(c.block), c.room, &layout));
  }
  // Too few bytes to hold the block.
  const std::vector<uint8_t> good = boot_sector(kFat12);
  FatLayout layout;
  // 128 bytes are enough although the block declares sectors of 1024; one byte fewer is refused
  // before a field is read.
  EXPECT_TRUE(read_boot_sector(std::span(good).first(kBootSectorBytes), kRoom, &layout));
  EXPECT_FALSE(read_boot_sector(std::span(good).first(kBootSectorBytes - 1), kRoom, &layout));
}

}  // namespace
}  // namespace diskimage
