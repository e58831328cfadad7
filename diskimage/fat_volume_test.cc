// Files looked up inside images that Debian's FAT tools made: for each kind
// of image the size, the entry's words and the bytes read through the ranges
// agree with what mcopy reads; then fragments, every FAT type on several
// sector sizes, Shift-JIS names, partitions, paths that find nothing and
// damaged FATs, and a large FAT32 volume in little memory.
#include "diskimage/fat_volume.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "diskimage/directory_entry.h"
#include "testing/disk_images.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"

namespace diskimage {
namespace {

// 2001-02-03 04:05:06, the time DosTools::put gives a file, as DOS words.
constexpr uint16_t kPutDate = (21 << 9) | (2 << 5) | 3;
constexpr uint16_t kPutTime = (4 << 11) | (5 << 5) | (6 / 2);

// Bytes that differ from cluster to cluster, so that a range read from the
// wrong place shows.
std::string content(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

// The volume of `partition` in the image at `path`, held open with its
// image file.
struct OpenedVolume {
  HostImage host;
  DiskImage image;
  FatVolume volume;

  ImageResult open(const std::string& path, std::optional<uint32_t> partition = std::nullopt) {
    if (!host.open(path)) return image_failed(ImageStatus::kOpenFailed);
    const ImageResult opened = open_disk_image(host.source(), &image);
    return opened.ok() ? volume.open(host.source(), image, partition) : opened;
  }
};

// What a lookup found in an image file, and the file's bytes read from it
// through the walk's ranges.
struct Lookup {
  ImageResult result;
  FoundFile file;
  std::string bytes;
  size_t ranges = 0;
  std::string entry;  // the image file's 32 bytes at the entry's offset
};

Lookup look_up(const std::string& image_path, std::optional<uint32_t> partition,
               std::string_view path, uint64_t from = 0, uint64_t size = UINT64_MAX) {
  Lookup lookup;
  OpenedVolume opened;
  lookup.result = opened.open(image_path, partition);
  FatVolume& volume = opened.volume;
  if (lookup.result.ok()) lookup.result = volume.find_file(path, &lookup.file);
  if (!lookup.result.ok()) return lookup;
  const std::string bytes = platform::read_binary_file(image_path);
  lookup.entry = bytes.substr(lookup.file.entry_offset, kEntrySize);
  FileCursor cursor;
  EXPECT_TRUE(volume
                  .start_ranges(lookup.file, from,
                                std::min<uint64_t>(size, lookup.file.size - from), &cursor)
                  .ok());
  for (;;) {
    FileRange range;
    const ImageResult next = volume.next_range(&cursor, &range);
    EXPECT_TRUE(next.ok()) << static_cast<int>(next.status);
    if (!next.ok() || range.size == 0) break;
    lookup.bytes += bytes.substr(range.offset, range.size);
    ++lookup.ranges;
  }
  return lookup;
}

class FatVolumeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    if (!tools_.missing().empty()) GTEST_SKIP() << tools_.missing();
  }

  std::string write(const std::string& name, std::string_view bytes) {
    const std::string path = dir_.file(name);
    platform::write_binary_file(path, bytes);
    return path;
  }

  // A 1.2 MB floppy of 1024-byte sectors, a sector a cluster, as PC-98 DOS
  // formats one.
  bool make_floppy(const std::string& path) { return tools_.make_volume(path, 1232, 1024, 12, 1); }

  platform::ScratchDirectory dir_;
  DosTools tools_;
};

// Each kind of image: the file inside agrees with what mcopy reads out of it,
// and the entry's offset leads to its name, time and date in the image file.
TEST_F(FatVolumeTest, EachKindAgreesWithMtools) {
  const std::string exe = content(50000, 1);
  auto fill = [&](const std::string& volume) {
    return tools_.make_folder(volume, "ROX") && tools_.put(volume, "ROX/ROX.EXE", exe);
  };
  const std::string floppy_path = dir_.file("FLOPPY.RAW");
  ASSERT_TRUE(make_floppy(floppy_path));
  ASSERT_TRUE(fill(floppy_path));
  const std::string floppy = platform::read_binary_file(floppy_path);

  // PC-98 disks: the file in the second of two partitions, and in the only one.
  const Pc98Disk shape;
  const std::string small = dir_.file("SMALL.RAW");
  const std::string part = dir_.file("PART.RAW");
  ASSERT_TRUE(tools_.make_volume(small, 20 * shape.cylinder_size() / 1024, 512, 12, 1));
  ASSERT_TRUE(tools_.make_volume(part, 64 * shape.cylinder_size() / 1024, 512, 16, 1));
  ASSERT_TRUE(fill(part));
  std::vector<uint64_t> two_offsets;
  const std::string two = pc98_disk(
      shape, {platform::read_binary_file(small), platform::read_binary_file(part)}, &two_offsets);
  std::vector<uint64_t> one_offsets;
  const std::string one = pc98_disk(shape, {platform::read_binary_file(part)}, &one_offsets);
  auto cylinders = [&](const std::string& disk) {
    return static_cast<uint32_t>(disk.size() / shape.cylinder_size());
  };

  // A raw disk with a master boot record and a FAT32 partition at sector 2048.
  const std::string fat32 = dir_.file("FAT32.RAW");
  ASSERT_TRUE(tools_.make_volume(fat32, 40000, 512, 32, 1));
  ASSERT_TRUE(fill(fat32));
  std::string mbr_disk = mbr_sector({{0x0C, 2048, 80000}});
  put_bytes(&mbr_disk, 2048 * 512, platform::read_binary_file(fat32));

  const std::string d88 = pack_d88(floppy, {});
  const struct {
    const char* what;
    std::string bytes;
    std::optional<uint32_t> partition;
    std::string path;        // as the lookup is given it
    std::string unpacked;    // the raw image mcopy reads; empty: the image itself
    uint64_t mtools_offset;  // where mcopy finds the volume
  } kCases[] = {
      {"raw floppy", floppy, std::nullopt, "ROX\\ROX.EXE", "", 0},
      {"FDI", hdi_header(4096, 1024, 8, 2, 77) + floppy, std::nullopt, "\\rox\\rox.exe", "", 4096},
      {"D88", d88, std::nullopt, "/ROX/ROX.EXE", unpack_d88(d88), 0},
      {"HDI, second partition", hdi_header(4096, 512, 17, 8, cylinders(two)) + two, 2,
       "ROX/ROX.EXE", "", 4096 + two_offsets[1]},
      {"NHD, one partition", nhd_header(512, 512, 17, 8, cylinders(one)) + one, std::nullopt,
       "Rox/Rox.Exe", "", 512 + one_offsets[0]},
      {"raw disk, master boot record", mbr_disk, std::nullopt, "ROX/ROX.EXE", "", 2048 * 512},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string image = write("IMAGE", c.bytes);
    const std::string mtools_source = c.unpacked.empty() ? image : write("UNPACKED", c.unpacked);
    std::string expected;
    ASSERT_TRUE(tools_.get(mtools_image(mtools_source, c.mtools_offset), "ROX/ROX.EXE", &expected));
    ASSERT_EQ(exe, expected);

    const Lookup lookup = look_up(image, c.partition, c.path);
    ASSERT_TRUE(lookup.result.ok()) << static_cast<int>(lookup.result.status);
    EXPECT_EQ(expected.size(), lookup.file.size);
    EXPECT_EQ(expected, lookup.bytes);
    EXPECT_EQ(kPutTime, lookup.file.time);
    EXPECT_EQ(kPutDate, lookup.file.date);
    EXPECT_EQ(kAttributeArchive, lookup.file.attributes);
    ASSERT_EQ(kEntrySize, lookup.entry.size());
    EXPECT_EQ("ROX     EXE", lookup.entry.substr(kEntryName, kDosNameSize));
    EXPECT_EQ(static_cast<char>(kPutTime & 0xFF), lookup.entry[kEntryTime]);
    EXPECT_EQ(static_cast<char>(kPutDate >> 8), lookup.entry[kEntryDate + 1]);
  }
}

// A file whose clusters lie apart comes as several ranges, each a run of
// clusters (in a D88, of sectors); a walk from the middle starts at its byte.
TEST_F(FatVolumeTest, FragmentedFile) {
  const std::string floppy_path = dir_.file("FLOPPY.RAW");
  ASSERT_TRUE(make_floppy(floppy_path));
  for (const char* name : {"A.BIN", "B.BIN", "C.BIN", "D.BIN"}) {
    ASSERT_TRUE(tools_.put(floppy_path, name, content(1024, 9)));
  }
  ASSERT_TRUE(tools_.remove(floppy_path, "B.BIN"));
  ASSERT_TRUE(tools_.remove(floppy_path, "D.BIN"));
  const std::string big = content(5000, 2);  // five clusters: B's, then those after C
  ASSERT_TRUE(tools_.put(floppy_path, "BIG.BIN", big));
  const std::string floppy = platform::read_binary_file(floppy_path);

  const struct {
    const char* what;
    std::string bytes;
    uint64_t from;
    uint64_t size;
    size_t ranges;
  } kCases[] = {
      {"whole", floppy, 0, big.size(), 2},
      {"across the first cluster's end", floppy, 1000, 100, 2},
      {"within the second run", floppy, 2100, 2000, 1},
      {"from its last byte", floppy, big.size() - 1, 1, 1},
      {"a D88, sector by sector", pack_d88(floppy, {}), 0, big.size(), 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Lookup lookup = look_up(write("IMAGE", c.bytes), std::nullopt, "BIG.BIN", c.from, c.size);
    ASSERT_TRUE(lookup.result.ok()) << static_cast<int>(lookup.result.status);
    EXPECT_EQ(big.substr(c.from, c.size), lookup.bytes);
    EXPECT_EQ(c.ranges, lookup.ranges);
  }
}

// FAT12, FAT16 and FAT32 on sectors of 512, 1024 and 2048 bytes, a file two
// folders down in each.
TEST_F(FatVolumeTest, EveryFatTypeAndSectorSize) {
  static const struct {
    uint32_t sector_size;
    int fat_bits;
    uint64_t kib;
    uint32_t sectors_per_cluster;
  } kCases[] = {
      {512, 12, 1440, 0},  {1024, 12, 1232, 0},  {2048, 12, 4096, 0},
      {512, 16, 8192, 1},  {1024, 16, 16384, 1}, {2048, 16, 32768, 1},
      {512, 32, 40000, 1}, {1024, 32, 80000, 1}, {2048, 32, 140000, 1},
  };
  const std::string file = content(70000, 3);
  for (const auto& c : kCases) {
    SCOPED_TRACE("FAT" + std::to_string(c.fat_bits) + ", " + std::to_string(c.sector_size) +
                 " bytes a sector");
    const std::string path = dir_.file("VOLUME");
    ASSERT_TRUE(tools_.make_volume(path, c.kib, c.sector_size, c.fat_bits, c.sectors_per_cluster));
    ASSERT_TRUE(tools_.make_folder(path, "ONE"));
    ASSERT_TRUE(tools_.make_folder(path, "ONE/TWO"));
    ASSERT_TRUE(tools_.put(path, "ONE/TWO/FILE.DAT", file));
    const Lookup lookup = look_up(path, std::nullopt, "one/two/file.dat");
    ASSERT_TRUE(lookup.result.ok()) << static_cast<int>(lookup.result.status);
    EXPECT_EQ(file, lookup.bytes);
    EXPECT_EQ(kPutDate, lookup.file.date);
    std::filesystem::remove(path);
  }
}

// Names as DOS keeps them: a folder and a file whose Shift-JIS characters
// have a backslash for their trail byte, and a name that begins with 0xE5,
// kept as 0x05. mtools writes no such short names, so the entries made under
// ASCII names get their bytes here.
TEST_F(FatVolumeTest, ShiftJisNames) {
  const std::string path = dir_.file("FLOPPY.RAW");
  ASSERT_TRUE(make_floppy(path));
  ASSERT_TRUE(tools_.make_folder(path, "SOFT"));
  ASSERT_TRUE(tools_.put(path, "SOFT/SJIS.TXT", "hyou-so"));
  ASSERT_TRUE(tools_.put(path, "E5NAME.TXT", "e5"));
  ASSERT_TRUE(tools_.put(path, "LOWER.TXT", "lower"));
  std::string image = platform::read_binary_file(path);
  const struct {
    std::string_view ascii;
    std::string_view sjis;
  } kRenames[] = {
      {"SOFT       ", "\x83\x5C\x83\x74\x83\x67     "},  // ソフト
      {"SJIS    TXT", "\x95\x5C\x83\x5C    TXT"},        // 表ソ
      {"E5NAME  TXT", "\x05\x40NAME  TXT"},
      {"LOWER   TXT", "lower   txt"},
  };
  for (const auto& r : kRenames) {
    const size_t at = image.find(r.ascii);
    ASSERT_NE(std::string::npos, at) << r.ascii;
    image.replace(at, r.sjis.size(), r.sjis);
  }
  const std::string renamed = write("RENAMED.RAW", image);
  const struct {
    std::string_view path;
    std::string_view bytes;
  } kCases[] = {
      {"\x83\x5C\x83\x74\x83\x67\\\x95\x5C\x83\x5C.txt", "hyou-so"},
      {"/\x83\x5C\x83\x74\x83\x67/\x95\x5C\x83\x5C.TXT", "hyou-so"},
      {"\xE5\x40name.txt", "e5"},
      {"LOWER.TXT", "lower"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const Lookup lookup = look_up(renamed, std::nullopt, c.path);
    ASSERT_TRUE(lookup.result.ok()) << static_cast<int>(lookup.result.status);
    EXPECT_EQ(c.bytes, lookup.bytes);
  }
}

// A folder's entries as a listing gives them: files and folders in order,
// never a deleted entry, a long name's pieces, "." or "..", and a
// FAT32 root over several clusters walked to its end; a walk stops when told.
TEST_F(FatVolumeTest, FoldersListed) {
  const std::string path = dir_.file("VOLUME");
  ASSERT_TRUE(tools_.make_volume(path, 40000, 512, 32, 1));
  ASSERT_TRUE(tools_.make_folder(path, "ROX"));
  ASSERT_TRUE(tools_.put(path, "ROX/ROX.EXE", content(3000, 1)));
  ASSERT_TRUE(tools_.put(path, "ROX/GONE.TXT", "gone"));
  ASSERT_TRUE(tools_.put(path, "ROX/a-long-name.txt", "long"));
  ASSERT_TRUE(tools_.remove(path, "ROX/GONE.TXT"));
  std::string root_names;
  for (int i = 0; i < 40; ++i) {  // 40 entries: three 512-byte clusters
    const std::string name = "F" + std::to_string(i) + ".CFG";
    ASSERT_TRUE(tools_.put(path, name, name));
    root_names += name + " ";
  }
  OpenedVolume opened;
  ASSERT_TRUE(opened.open(path).ok());
  FatVolume& volume = opened.volume;

  struct Seen {
    std::vector<FolderEntry> entries;
    size_t stop_after = SIZE_MAX;
  };
  const auto visit = [](void* context, const FolderEntry& entry) {
    Seen& seen = *static_cast<Seen*>(context);
    seen.entries.push_back(entry);
    return seen.entries.size() < seen.stop_after;
  };
  const auto names = [](const Seen& seen) {
    std::string all;
    for (const FolderEntry& entry : seen.entries) {
      const auto trimmed = [](std::string part) {
        return part.erase(part.find_last_not_of(' ') + 1);
      };
      const std::string name(reinterpret_cast<const char*>(entry.name), kDosNameSize);
      const std::string extension = trimmed(name.substr(8));
      all += trimmed(name.substr(0, 8)) + (extension.empty() ? "" : "." + extension) + " ";
    }
    return all;
  };
  Seen root;
  ASSERT_TRUE(volume.list_folder(0, visit, &root).ok());
  EXPECT_EQ("ROX " + root_names, names(root));
  ASSERT_FALSE(root.entries.empty());
  EXPECT_NE(0, root.entries[0].attributes & kAttributeDirectory);

  Seen folder;
  ASSERT_TRUE(volume.list_folder(root.entries[0].first_cluster, visit, &folder).ok());
  EXPECT_EQ("ROX.EXE A-LONG~1.TXT ", names(folder));
  EXPECT_EQ(3000u, folder.entries[0].size);
  FoundFile found;
  ASSERT_TRUE(volume.find_file("ROX/ROX.EXE", &found).ok());
  EXPECT_EQ(found.first_cluster, folder.entries[0].first_cluster);
  EXPECT_EQ(kPutDate, folder.entries[0].date);
  EXPECT_EQ(kPutTime, folder.entries[0].time);

  Seen stopped{.entries = {}, .stop_after = 3};
  ASSERT_TRUE(volume.list_folder(0, visit, &stopped).ok());
  EXPECT_EQ(3u, stopped.entries.size());
  Seen none;
  EXPECT_EQ(ImageStatus::kChainLeavesVolume, volume.list_folder(1, visit, &none).status);
}

// Paths that lead nowhere, each said as what it found.
TEST_F(FatVolumeTest, PathsThatFindNothing) {
  const std::string path = dir_.file("FLOPPY.RAW");
  ASSERT_TRUE(make_floppy(path));
  ASSERT_TRUE(tools_.make_folder(path, "ROX"));
  ASSERT_TRUE(tools_.put(path, "ROX/ROX.EXE", content(100, 4)));
  ASSERT_TRUE(tools_.put(path, "ROX/a-long-name.txt", "long"));  // with long-name entries
  static const struct {
    std::string_view path;
    ImageStatus status;
  } kCases[] = {
      {"ROX/NONE.EXE", ImageStatus::kPathNotFound},
      {"NONE/ROX.EXE", ImageStatus::kPathNotFound},
      {"ROX/ROX.EX", ImageStatus::kPathNotFound},
      {"ROX/A-LONG-NAME.TXT", ImageStatus::kBadPath},  // a long name is no DOS name
      {"ROX/ROX.EXE/X", ImageStatus::kNotAFolder},
      {"ROX", ImageStatus::kNotAFile},
      {"ROX/", ImageStatus::kBadPath},
      {"ROX//ROX.EXE", ImageStatus::kBadPath},
      {"", ImageStatus::kBadPath},
      {"/", ImageStatus::kBadPath},
      {"ROX/ROXEXECUTABLE.EXE", ImageStatus::kBadPath},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.status, look_up(path, std::nullopt, c.path).result.status);
  }
  // The long name's short one finds it.
  EXPECT_EQ("long", look_up(path, std::nullopt, "ROX/A-LONG~1.TXT").bytes);
}

// Partitions 1 to 3 of a PC-98 disk by their numbers; without one, the run
// cannot choose; a number that is no used entry, or whose partition holds no
// FAT volume, finds nothing; a floppy has no partitions to number.
TEST_F(FatVolumeTest, PartitionsByNumber) {
  const Pc98Disk shape;
  std::vector<std::string> volumes;
  for (int i = 1; i <= 3; ++i) {
    const std::string path = dir_.file("PART" + std::to_string(i));
    ASSERT_TRUE(tools_.make_volume(path, 20 * shape.cylinder_size() / 1024, 512, 12, 1));
    ASSERT_TRUE(tools_.put(path, "WHICH.TXT", "partition " + std::to_string(i)));
    volumes.push_back(platform::read_binary_file(path));
  }
  volumes.push_back(std::string(shape.cylinder_size(), '\0'));  // a fourth, without FAT
  std::vector<uint64_t> offsets;
  const std::string disk = pc98_disk(shape, volumes, &offsets);
  const std::string hdi = write(
      "DISK.HDI",
      hdi_header(4096, 512, 17, 8, static_cast<uint32_t>(disk.size() / shape.cylinder_size())) +
          disk);
  static const struct {
    std::optional<uint32_t> partition;
    ImageStatus status;
    const char* bytes;
  } kCases[] = {
      {1, ImageStatus::kOk, "partition 1"},   {2, ImageStatus::kOk, "partition 2"},
      {3, ImageStatus::kOk, "partition 3"},   {std::nullopt, ImageStatus::kPartitionNeeded, ""},
      {4, ImageStatus::kNotDosPartition, ""}, {5, ImageStatus::kNoSuchPartition, ""},
      {0, ImageStatus::kNoSuchPartition, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.partition ? std::to_string(*c.partition) : "no number");
    const Lookup lookup = look_up(hdi, c.partition, "WHICH.TXT");
    EXPECT_EQ(c.status, lookup.result.status);
    EXPECT_EQ(c.bytes, lookup.bytes);
  }
  const std::string floppy = dir_.file("FLOPPY.RAW");
  ASSERT_TRUE(make_floppy(floppy));
  ASSERT_TRUE(tools_.put(floppy, "WHICH.TXT", "floppy"));
  EXPECT_EQ(ImageStatus::kNotPartitioned, look_up(floppy, 1, "WHICH.TXT").result.status);
}

// The FAT12 entry of `cluster` in the volume `image` set to `value`.
void set_fat12(std::string* image, const FatLayout& layout, uint32_t cluster, uint32_t value) {
  const size_t at = static_cast<size_t>(layout.fat_offset) + cluster + cluster / 2;
  uint32_t pair = static_cast<uint8_t>((*image)[at]) |
                  static_cast<uint32_t>(static_cast<uint8_t>((*image)[at + 1])) << 8;
  pair = (cluster & 1) != 0 ? (pair & 0x000F) | (value << 4) : (pair & 0xF000) | value;
  (*image)[at] = static_cast<char>(pair & 0xFF);
  (*image)[at + 1] = static_cast<char>(pair >> 8);
}

// Chains that cannot be trusted, in a file's FAT or a folder's: each refused
// with what was found.
TEST_F(FatVolumeTest, DamagedFatIsRefused) {
  const std::string path = dir_.file("FLOPPY.RAW");
  ASSERT_TRUE(make_floppy(path));
  ASSERT_TRUE(tools_.make_folder(path, "SUB"));
  ASSERT_TRUE(tools_.put(path, "SUB/IN.TXT", "x"));
  ASSERT_TRUE(tools_.put(path, "FILE.BIN", content(4096, 5)));  // four clusters
  const std::string good = platform::read_binary_file(path);

  // Where things are, from the volume as it is.
  OpenedVolume opened;
  ASSERT_TRUE(opened.open(path).ok());
  FatVolume& volume = opened.volume;
  const FatLayout layout = volume.layout();
  FoundFile file;
  ASSERT_TRUE(volume.find_file("FILE.BIN", &file).ok());
  FoundFile in_sub;
  ASSERT_TRUE(volume.find_file("SUB/IN.TXT", &in_sub).ok());
  const uint32_t first = file.first_cluster;
  const auto sub =
      static_cast<uint32_t>((in_sub.entry_offset - layout.data_offset) / layout.cluster_size) + 2;
  const uint64_t sub_offset = layout.data_offset + uint64_t{sub - 2} * layout.cluster_size;
  const size_t size_field = static_cast<size_t>(file.entry_offset) + kEntryFileSize;

  const struct {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> entries;  // cluster, new FAT entry
    bool folder_full;       // SUB's cluster without an end mark, and nothing found in it
    uint32_t size;          // FILE.BIN's size; 0: as it is
    bool no_first_cluster;  // FILE.BIN's entry names cluster 0
    const char* lookup;
    ImageStatus status;
  } kCases[] = {
      {"the last cluster leads back to the first",
       {{first + 3, first}},
       false,
       0,
       false,
       "FILE.BIN",
       ImageStatus::kChainLoops},
      {"the second cluster leads to itself",
       {{first + 1, first + 1}},
       false,
       0,
       false,
       "FILE.BIN",
       ImageStatus::kChainLoops},
      {"a free cluster in the chain",
       {{first + 1, 0}},
       false,
       0,
       false,
       "FILE.BIN",
       ImageStatus::kChainLeavesVolume},
      {"a bad cluster in the chain",
       {{first + 1, 0xFF7}},
       false,
       0,
       false,
       "FILE.BIN",
       ImageStatus::kChainLeavesVolume},
      {"a cluster past the volume",
       {{first + 1, layout.cluster_count + 2}},
       false,
       0,
       false,
       "FILE.BIN",
       ImageStatus::kChainLeavesVolume},
      {"the chain ends early",
       {{first + 1, 0xFFF}},
       false,
       0,
       false,
       "FILE.BIN",
       ImageStatus::kChainTooShort},
      {"a size past the chain's end",
       {},
       false,
       4097,
       false,
       "FILE.BIN",
       ImageStatus::kChainTooShort},
      {"a size no volume holds",
       {},
       false,
       0xFFFFFFFF,
       false,
       "FILE.BIN",
       ImageStatus::kChainTooShort},
      {"a size without a first cluster",
       {},
       false,
       0,
       true,
       "FILE.BIN",
       ImageStatus::kChainTooShort},
      {"a full folder that leads to itself",
       {{sub, sub}},
       true,
       0,
       false,
       "SUB/NONE.TXT",
       ImageStatus::kChainLoops},
      {"a full folder that leads to a free cluster",
       {{sub, 0}},
       true,
       0,
       false,
       "SUB/NONE.TXT",
       ImageStatus::kChainLeavesVolume},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string damaged = good;
    for (const auto& [cluster, value] : c.entries) set_fat12(&damaged, layout, cluster, value);
    if (c.folder_full) {
      for (uint64_t at = sub_offset; at < sub_offset + layout.cluster_size; at += kEntrySize) {
        if (damaged[at] == 0) damaged[at] = static_cast<char>(kDeletedEntry);
      }
    }
    if (c.size != 0) {
      for (size_t i = 0; i < 4; ++i) damaged[size_field + i] = static_cast<char>(c.size >> (8 * i));
    }
    if (c.no_first_cluster) {
      damaged[static_cast<size_t>(file.entry_offset) + kEntryClusterLow] = 0;
      damaged[static_cast<size_t>(file.entry_offset) + kEntryClusterLow + 1] = 0;
    }
    EXPECT_EQ(c.status, look_up(write("DAMAGED", damaged), std::nullopt, c.lookup).result.status);
  }
  // A chain that goes on past its file's size, with no cluster twice, is read.
  std::string longer = good;
  set_fat12(&longer, layout, first + 3, 0xFFF);
  EXPECT_TRUE(look_up(write("LONGER", longer), std::nullopt, "FILE.BIN").result.ok());
}

struct LargeWork {
  std::string path;
  const char* lookup;
};

// In the child: the lookup and a walk over the file's bytes, read through
// one small buffer; gives back the lookup's code and the bytes' sum.
std::string look_up_in_child(const void* context) {
  const LargeWork& work = *static_cast<const LargeWork*>(context);
  HostImage host;
  if (!host.open(work.path)) return "cannot open";
  DiskImage image;
  FatVolume volume;
  FoundFile file;
  FileCursor cursor;
  ImageResult result = open_disk_image(host.source(), &image);
  if (result.ok()) result = volume.open(host.source(), image, std::nullopt);
  if (result.ok()) result = volume.find_file(work.lookup, &file);
  if (result.ok()) result = volume.start_ranges(file, 0, file.size, &cursor);
  uint64_t sum = 0;
  uint8_t buffer[4096];
  for (FileRange range; result.ok();) {
    result = volume.next_range(&cursor, &range);
    if (!result.ok() || range.size == 0) break;
    for (uint64_t done = 0; done < range.size;) {
      const auto piece = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, range.size - done));
      size_t got = 0;
      if (host.source().read(host.source().context, range.offset + done, buffer, piece, &got) !=
              0 ||
          got != piece) {
        return "read failed";
      }
      for (size_t i = 0; i < piece; ++i) sum = sum * 31 + buffer[i];
      done += piece;
    }
  }
  return std::to_string(static_cast<int>(result.status)) + " " + std::to_string(sum);
}

// A 2 GiB FAT32 volume of 512-byte clusters, whose two FATs hold 32 MiB: a
// file in it is found and read within 8 MiB more address space.
TEST_F(FatVolumeTest, LargeFat32InLittleMemory) {
  if (customizer::built_with_address_sanitizer()) {
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit would leave";
  }
  const uint64_t in_use = platform::address_space_in_use();
  if (in_use == 0) GTEST_SKIP() << "this host cannot tell the address space in use";
  const std::string path = dir_.file("LARGE.RAW");
  ASSERT_TRUE(tools_.make_volume(path, uint64_t{2} << 20, 512, 32, 1));
  const std::string file = content(3 << 20, 6);
  ASSERT_TRUE(tools_.make_folder(path, "DATA"));
  ASSERT_TRUE(tools_.put(path, "DATA/BIG.BIN", file));
  uint64_t sum = 0;
  for (const char byte : file) sum = sum * 31 + static_cast<uint8_t>(byte);

  platform::ChildLimits limits;
  limits.address_space = in_use + (uint64_t{8} << 20);
  const LargeWork work = {path, "DATA/BIG.BIN"};
  std::string said;
  const int status = platform::run_in_child(limits, look_up_in_child, &work, &said);
  if (status == platform::kChildCannotComply) GTEST_SKIP() << "RLIMIT_AS cannot be set here";
  ASSERT_EQ(0, status);
  EXPECT_EQ("0 " + std::to_string(sum), said);
}

}  // namespace
}  // namespace diskimage
