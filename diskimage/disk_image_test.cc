// Images recognised from their content: each kind made with Debian's FAT
// tools and the test helper's containers, with its partitions; then files
// that are no image, and images that cannot be read, each said as what it is.
#include "diskimage/disk_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/disk_images.h"
#include "testing/test_support.h"

namespace diskimage {
namespace {

struct Opened {
  ImageResult result;
  DiskImage image;
};

Opened open_file(const std::string& path) {
  Opened opened;
  HostImage file;
  if (!file.open(path)) return opened;
  opened.result = open_disk_image(file.source(), &opened.image);
  return opened;
}

std::string name_of(const Partition& entry) {
  return std::string(reinterpret_cast<const char*>(entry.name), entry.name_size);
}

class DiskImageTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

  std::string write(const std::string& name, std::string_view bytes) {
    const std::string path = dir_.file(name);
    platform::write_binary_file(path, bytes);
    return path;
  }

  platform::ScratchDirectory dir_;
};

TEST_F(DiskImageTest, KindsAndTheirPartitions) {
  DosTools tools;
  if (!tools.missing().empty()) GTEST_SKIP() << tools.missing();
  const std::string floppy_path = dir_.file("FLOPPY.RAW");
  ASSERT_TRUE(tools.make_volume(floppy_path, 1232, 1024, 12));
  const std::string floppy = platform::read_binary_file(floppy_path);

  // Three partitions on a PC-98 disk, the second of FAT16.
  const Pc98Disk shape;
  const uint64_t cylinder = shape.cylinder_size();
  std::vector<std::string> volumes;
  for (const int bits : {12, 16, 12}) {
    const std::string path = dir_.file("PART" + std::to_string(volumes.size()));
    const uint64_t cylinders = bits == 16 ? 64 : 20;
    ASSERT_TRUE(tools.make_volume(path, cylinders * cylinder / 1024, 512, bits, 1));
    volumes.push_back(platform::read_binary_file(path));
  }
  std::vector<uint64_t> offsets;
  const std::string pc98 = pc98_disk(shape, volumes, &offsets);
  const auto cylinders = static_cast<uint32_t>(pc98.size() / cylinder);
  const std::string hdi = hdi_header(4096, 512, shape.sectors, shape.heads, cylinders) + pc98;
  const std::string nhd = nhd_header(512, 512, shape.sectors, shape.heads, cylinders) + pc98;

  // A raw disk with a master boot record: a FAT16 partition at sector 63.
  const std::string fat16_path = dir_.file("MBR16");
  ASSERT_TRUE(tools.make_volume(fat16_path, 8192, 512, 16, 1));
  std::string raw_disk = mbr_sector({{0x06, 63, 8192 * 2}});
  put_bytes(&raw_disk, 63 * 512, platform::read_binary_file(fat16_path));

  struct Expected {
    std::string name;
    uint64_t offset;
    uint64_t size;
  };
  const std::vector<Expected> three = {{"PART1", offsets[0], 20 * cylinder},
                                       {"PART2", offsets[1], 64 * cylinder},
                                       {"PART3", offsets[2], 20 * cylinder}};
  const struct {
    const char* what;
    std::string bytes;
    ImageKind kind;
    uint64_t disk_offset;
    bool write_protected;
    std::vector<Expected> partitions;  // none: a volume at the disk's start
  } kCases[] = {
      {"raw floppy", floppy, ImageKind::kRawFloppy, 0, false, {}},
      {"FDI", hdi_header(4096, 1024, 8, 2, 77) + floppy, ImageKind::kFdi, 4096, false, {}},
      {"D88", pack_d88(floppy, {}), ImageKind::kD88, 0, false, {}},
      {"write-protected D88",
       pack_d88(floppy, {.write_protected = true}),
       ImageKind::kD88,
       0,
       true,
       {}},
      {"HDI", hdi, ImageKind::kHdi, 4096, false, three},
      {"NHD", nhd, ImageKind::kNhd, 512, false, three},
      {"raw disk with a master boot record",
       raw_disk,
       ImageKind::kRawDisk,
       0,
       false,
       {{"", 63 * 512, 8192 * 1024}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Opened opened = open_file(write("IMAGE", c.bytes));
    ASSERT_TRUE(opened.result.ok()) << static_cast<int>(opened.result.status);
    const DiskImage& image = opened.image;
    EXPECT_EQ(c.kind, image.kind);
    EXPECT_EQ(c.disk_offset, image.disk_offset);
    EXPECT_EQ(c.write_protected, image.write_protected);
    EXPECT_EQ(!c.partitions.empty(), image.partitioned);
    ASSERT_EQ(c.partitions.size(), image.partitions.count);
    for (size_t i = 0; i < c.partitions.size(); ++i) {
      const Partition& entry = image.partitions.entries[i];
      EXPECT_EQ(i + 1, entry.number);
      EXPECT_EQ(c.partitions[i].name, name_of(entry));
      EXPECT_EQ(c.partitions[i].offset, entry.offset);
      EXPECT_EQ(c.partitions[i].size, entry.size);
      EXPECT_TRUE(entry.dos);
    }
    if (c.kind == ImageKind::kD88) {
      EXPECT_EQ(floppy.size(), image.disk_size);
    }
  }
}

// A file that is no image, and images this layer cannot read: each is said
// as what it is, before anything of the image is trusted.
TEST_F(DiskImageTest, WhatCannotBeRead) {
  const std::string executable = "MZ" + std::string(0x4000, 'x');
  const std::string hdi_zeros =
      hdi_header(4096, 512, 17, 8, 4) + std::string(4 * 17 * 8 * 512, '\0');
  // A PC-98 disk without a header: its table's cylinders cannot be placed.
  std::string raw_pc98 = pc98_ipl_sector() + pc98_table({{1, 20, "MS-DOS"}});
  raw_pc98.resize(1 << 20, '\0');
  // A D88 whose second sector is larger than the first.
  std::string mixed = pack_d88(std::string(2 * 8 * 1024, '\xF6'), {});
  mixed[0x2B0 + 16 + 1024 + 14] = 0;
  mixed[0x2B0 + 16 + 1024 + 15] = 8;  // 2048 bytes
  // A D88 whose last sector's data reaches past the disk's end.
  std::string past_end = pack_d88(std::string(2 * 8 * 1024, '\xF6'), {});
  past_end[0x1C] = static_cast<char>(past_end[0x1C] - 1);
  const struct {
    const char* what;
    std::string bytes;
    ImageStatus status;
  } kCases[] = {
      {"an empty file", "", ImageStatus::kNotAnImage},
      {"a DOS executable", executable, ImageStatus::kNotAnImage},
      {"text", std::string(3000, 'a'), ImageStatus::kNotAnImage},
      {"an HDI header without a disk behind it", hdi_header(4096, 512, 17, 8, 4),
       ImageStatus::kImageCut},
      {"an HDI of zeros", hdi_zeros, ImageStatus::kNoDosVolume},
      {"a raw PC-98 disk", raw_pc98, ImageStatus::kNoGeometry},
      {"a D88 of two sizes of sector", mixed, ImageStatus::kD88Damaged},
      {"a D88 whose sectors pass its end", past_end, ImageStatus::kD88Damaged},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Opened opened = open_file(write("IMAGE", c.bytes));
    EXPECT_EQ(c.status, opened.result.status);
    EXPECT_EQ(c.status != ImageStatus::kNotAnImage, is_disk_image(opened.result));
  }
}

}  // namespace
}  // namespace diskimage
