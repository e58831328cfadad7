// End to end: the built roxcust on files inside disk images that Debian's FAT
// tools made, in each kind of image. A patch inside an image leaves, read
// back by mtools, the very bytes that the same patch of a host copy leaves;
// the directory entry gets the configuration file's date and time words and
// the archive attribute; every other byte of the image stays. A file in
// fragments with the block across them, a Shift-JIS path, partitions by
// number, the configuration file inside an image, and every refusal, which
// leaves the image as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "customizer/config/config_block.h"
#include "diskimage/directory_entry.h"
#include "diskimage/disk_image.h"
#include "diskimage/fat_volume.h"
#include "platform/byte_order.h"
#include "platform/file.h"
#include "testing/disk_images.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace customizer {
namespace {

using diskimage::DosTools;
using platform::ToolRun;

// Inside the third of the executable's 1024-byte clusters, so that the block
// crosses nine cluster edges (and, in the fragmented floppy, a gap).
constexpr size_t kBlockOffset = 0x900;
// The configuration file's time: 1994-01-31 16:06:40 in the tests' zone.
constexpr int64_t kCfgEpoch = 760000000;
constexpr uint16_t kCfgDate = (14 << 9) | (1 << 5) | 31;
constexpr uint16_t kCfgTime = (16 << 11) | (6 << 5) | (40 / 2);
constexpr char kCfgText[] = "ROX@TAB=2\r\nROX@SCROLLSPEED=5\r\n";

std::string sjis(std::string_view utf8) { return to_shift_jis(utf8); }

std::string as_string(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Where a file lies in an image file, as the layer finds it.
struct Placement {
  diskimage::FoundFile file;
  std::vector<diskimage::FileRange> ranges;  // of all its bytes, in order
};

bool place(const std::string& image_path, std::optional<uint32_t> partition, std::string_view path,
           Placement* placement) {
  diskimage::HostImage host;
  if (!host.open(image_path)) return false;
  diskimage::DiskImage image;
  diskimage::FatVolume volume;
  diskimage::FileCursor cursor;
  if (!diskimage::open_disk_image(host.source(), &image).ok() ||
      !volume.open(host.source(), image, partition).ok() ||
      !volume.find_file(path, &placement->file).ok() ||
      !volume.start_ranges(placement->file, 0, placement->file.size, &cursor).ok()) {
    return false;
  }
  placement->ranges.clear();
  for (;;) {
    diskimage::FileRange range;
    if (!volume.next_range(&cursor, &range).ok()) return false;
    if (range.size == 0) return true;
    placement->ranges.push_back(range);
  }
}

// The image `before` with the file placed there holding `bytes`, and its
// entry dated by the words and marked for archiving: what a patch may leave.
std::string with_file(std::string before, const Placement& placement, std::string_view bytes,
                      uint16_t date, uint16_t time) {
  size_t at = 0;
  for (const diskimage::FileRange& range : placement.ranges) {
    before.replace(range.offset, range.size, bytes.substr(at, range.size));
    at += range.size;
  }
  auto* entry = reinterpret_cast<uint8_t*>(before.data() + placement.file.entry_offset);
  entry[diskimage::kEntryAttributes] |= diskimage::kAttributeArchive;
  platform::put_le16(entry + diskimage::kEntryTime, time);
  platform::put_le16(entry + diskimage::kEntryDate, date);
  return before;
}

// One kind of image holding ROX\ROX.EXE, and how mtools reads it back.
struct ImageCase {
  const char* what;
  std::string bytes;
  std::string name;  // after IMAGE:: (a partition number first where needed)
  std::optional<uint32_t> partition;
  std::string unpacked;    // the raw image mtools reads; empty: the image itself
  uint64_t mtools_offset;  // where mtools finds the volume
};

class RoxcustImageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    if (!tools_.missing().empty()) GTEST_SKIP() << tools_.missing();
    setup_.directory = dir_.path();
    setup_.time_zone = platform::kTestTimeZone;
    setup_.path = dir_.file("empty-path-entry");
    exe_ = as_string(build_executable({.block_offset = kBlockOffset}));
    ASSERT_TRUE(write_file(file("ROX.CFG"), kCfgText));
    ASSERT_TRUE(set_last_write_time(file("ROX.CFG"), {kCfgEpoch, 0}));
  }

  std::string file(const std::string& name) const { return dir_.file(name); }

  ToolRun run(const std::vector<std::string>& args) {
    return platform::run_tool(ROXCUST_PATH, args, setup_);
  }

  // A 1.2 MB floppy of 1024-byte sectors, a sector a cluster, with
  // ROX\ROX.EXE holding `exe` in two fragments: its first two clusters in
  // the gap a removed file left, the rest after the file behind it.
  std::string fragmented_floppy(const std::string& exe) {
    const std::string path = file("FLOPPY.RAW");
    EXPECT_TRUE(tools_.make_volume(path, 1232, 1024, 12, 1));
    EXPECT_TRUE(tools_.make_folder(path, "ROX"));
    EXPECT_TRUE(tools_.put(path, "GAP.BIN", std::string(2048, 'g')));
    EXPECT_TRUE(tools_.put(path, "AFTER.BIN", std::string(1024, 'a')));
    EXPECT_TRUE(tools_.remove(path, "GAP.BIN"));
    EXPECT_TRUE(tools_.put(path, "ROX/ROX.EXE", exe));
    return platform::read_binary_file(path);
  }

  // A FAT volume of `kib` KiB with ROX\ROX.EXE holding the executable.
  std::string volume(uint64_t kib, uint32_t sector_size, int fat_bits) {
    const std::string path = file("VOLUME.RAW");
    std::filesystem::remove(path);
    EXPECT_TRUE(tools_.make_volume(path, kib, sector_size, fat_bits, 1));
    EXPECT_TRUE(tools_.make_folder(path, "ROX"));
    EXPECT_TRUE(tools_.put(path, "ROX/ROX.EXE", exe_));
    return platform::read_binary_file(path);
  }

  // Each kind of image, each with the executable in ROX\ROX.EXE.
  std::vector<ImageCase> every_kind() {
    const std::string floppy = fragmented_floppy(exe_);
    const diskimage::Pc98Disk shape;
    const auto cylinders = [&](const std::string& disk) {
      return static_cast<uint32_t>(disk.size() / shape.cylinder_size());
    };
    // A PC-98 disk with the file in the second of two partitions (FAT16),
    // and one whose only partition has 2048-byte sectors.
    const std::string first = volume(20 * shape.cylinder_size() / 1024, 512, 12);
    const std::string second = volume(64 * shape.cylinder_size() / 1024, 512, 16);
    std::vector<uint64_t> two_offsets;
    const std::string two = diskimage::pc98_disk(shape, {first, second}, &two_offsets);
    std::vector<uint64_t> one_offsets;
    const std::string one = diskimage::pc98_disk(
        shape, {volume(64 * shape.cylinder_size() / 1024, 2048, 12)}, &one_offsets);
    // A raw disk with a master boot record and a FAT32 partition at sector 2048.
    std::string mbr_disk = diskimage::mbr_sector({{0x0C, 2048, 80000}});
    diskimage::put_bytes(&mbr_disk, 2048 * 512, volume(40000, 512, 32));
    const std::string d88 = diskimage::pack_d88(floppy, {});
    std::vector<ImageCase> cases;
    cases.push_back({"raw floppy, the file in fragments", floppy, "ROX/ROX.EXE", {}, "", 0});
    cases.push_back({"FDI",
                     diskimage::hdi_header(4096, 1024, 8, 2, 77) + floppy,
                     "\\rox\\rox.exe",
                     {},
                     "",
                     4096});
    cases.push_back({"D88", d88, "ROX\\ROX.EXE", {}, diskimage::unpack_d88(d88), 0});
    cases.push_back({"HDI, second partition",
                     diskimage::hdi_header(4096, 512, 17, 8, cylinders(two)) + two, "2:ROX/ROX.EXE",
                     2, "", 4096 + two_offsets[1]});
    cases.push_back({"NHD, one partition of 2048-byte sectors",
                     diskimage::nhd_header(512, 512, 17, 8, cylinders(one)) + one,
                     "/ROX/ROX.EXE",
                     {},
                     "",
                     512 + one_offsets[0]});
    cases.push_back(
        {"raw disk, master boot record, FAT32", mbr_disk, "ROX/ROX.EXE", {}, "", 2048 * 512});
    return cases;
  }

  // The executable after the same patch on the host: -eHOST.EXE -iROX.CFG.
  std::string patched_on_the_host() {
    EXPECT_TRUE(write_file(file("HOST.EXE"), exe_));
    const ToolRun host = run({"-eHOST.EXE", "-iROX.CFG"});
    EXPECT_EQ(0, host.exit_code) << host.out;
    return platform::read_binary_file(file("HOST.EXE"));
  }

  // What mtools reads back of ROX\ROX.EXE in the image at `path`.
  std::string read_back(const ImageCase& c, const std::string& path) {
    std::string source = path;
    if (!c.unpacked.empty()) {
      source = file("UNPACKED.RAW");
      platform::write_binary_file(source, diskimage::unpack_d88(platform::read_binary_file(path)));
    }
    std::string bytes;
    EXPECT_TRUE(
        tools_.get(diskimage::mtools_image(source, c.mtools_offset), "ROX/ROX.EXE", &bytes));
    return bytes;
  }

  platform::ScratchDirectory dir_;
  DosTools tools_;
  platform::ToolSetup setup_;
  std::string exe_;
};

// Each kind: the file inside, read back by mtools, is the host copy's patch
// byte for byte; its entry has the configuration file's words; nothing else
// of the image changed; --show reads the new block out of the image.
TEST_F(RoxcustImageTest, EachKindIsPatchedAsAHostCopyIs) {
  const std::string host = patched_on_the_host();
  ASSERT_NE(exe_, host);
  for (const ImageCase& c : every_kind()) {
    SCOPED_TRACE(c.what);
    const std::string image = file("DISK.IMG");
    platform::write_binary_file(image, c.bytes);
    Placement placement;
    ASSERT_TRUE(place(image, c.partition, "ROX/ROX.EXE", &placement));
    ASSERT_EQ(exe_, read_back(c, image));
    const std::string named = "DISK.IMG::" + c.name;

    const ToolRun result = run({"-e" + named, "-iROX.CFG"});
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ(sjis("ROX.CFGの情報を" + named + "に組み込みました\nROX.CFGのタイムスタンプを" +
                   named + "に書換えました\n"),
              result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(host, read_back(c, image));
    EXPECT_TRUE(platform::read_binary_file(image) ==
                with_file(c.bytes, placement, host, kCfgDate, kCfgTime))
        << "a byte outside the file's block and entry changed";

    const ToolRun shown = run({"--show", "-e" + named});
    EXPECT_EQ(0, shown.exit_code) << shown.err;
    EXPECT_NE(std::string::npos, shown.out.find("ROX@TAB=2")) << shown.out;
  }
}

// The configuration file inside an image: its lines in file mode, its
// entry's words as they are for a direct line, and --check of it, named
// IMAGE::PATH; a host executable gets the local time those words mean.
TEST_F(RoxcustImageTest, ConfigurationFileInsideAnImage) {
  const std::string floppy_path = file("FLOPPY.IMG");
  ASSERT_TRUE(tools_.make_volume(floppy_path, 1232, 1024, 12, 1));
  ASSERT_TRUE(tools_.make_folder(floppy_path, "ROX"));
  ASSERT_TRUE(tools_.put(floppy_path, "ROX/ROX.EXE", exe_));
  ASSERT_TRUE(tools_.put(floppy_path, "ROX/ROX.CFG", "ROX@TAB=2\r\nROX@NOKEY=1\r\n"));
  // 2001-02-03 04:05:06 as the entry holds it, read as the tests' local time.
  constexpr uint16_t kEntryDate = (21 << 9) | (2 << 5) | 3;
  constexpr uint16_t kEntryTime = (4 << 11) | (5 << 5) | (6 / 2);
  constexpr int64_t kEntryEpoch = 981140706;  // 2001-02-03 04:05:06 at UTC+9
  const std::string before = platform::read_binary_file(floppy_path);
  Placement exe_place;
  ASSERT_TRUE(place(floppy_path, {}, "ROX/ROX.EXE", &exe_place));

  ToolRun result = run({"-eFLOPPY.IMG::ROX/ROX.EXE", "-iFLOPPY.IMG::ROX/ROX.CFG"});
  EXPECT_EQ(0, result.exit_code) << result.out;
  const std::string after = platform::read_binary_file(floppy_path);
  std::string inside;
  ASSERT_TRUE(tools_.get(floppy_path, "ROX/ROX.EXE", &inside));
  ASSERT_TRUE(write_file(file("ROX.CFG"), "ROX@TAB=2\r\nROX@NOKEY=1\r\n"));
  const std::string host_patched = patched_on_the_host();
  EXPECT_EQ(host_patched, inside);
  EXPECT_TRUE(after == with_file(before, exe_place, host_patched, kEntryDate, kEntryTime));
  EXPECT_NE(std::string::npos, result.err.find("ROX.CFG")) << "the finding of NOKEY is counted";

  // A direct line takes the entry's words as they are.
  platform::write_binary_file(floppy_path, before);
  result = run({"-eFLOPPY.IMG::ROX/ROX.EXE", "-iFLOPPY.IMG::ROX/ROX.CFG", "ROX@TAB=3"});
  EXPECT_EQ(0, result.exit_code) << result.out;
  EXPECT_EQ(
      sjis("FLOPPY.IMG::ROX/ROX.CFGの情報をFLOPPY.IMG::ROX/ROX.EXEに組み込みました\n"
           "FLOPPY.IMG::ROX/ROX.CFGのタイムスタンプをFLOPPY.IMG::ROX/ROX.EXEに書換えました\n"),
      result.out);
  Placement now;
  ASSERT_TRUE(place(floppy_path, {}, "ROX/ROX.EXE", &now));
  EXPECT_EQ(kEntryDate, now.file.date);
  EXPECT_EQ(kEntryTime, now.file.time);

  // A host executable gets the local time those words mean.
  ASSERT_TRUE(write_old_executable(file("HOST.EXE"), build_executable({})));
  result = run({"-eHOST.EXE", "-iFLOPPY.IMG::ROX/ROX.CFG"});
  EXPECT_EQ(0, result.exit_code) << result.out;
  EXPECT_EQ(kEntryEpoch, last_write_time(file("HOST.EXE")).seconds);

  // --check names the file IMAGE::PATH.
  result = run({"--check", "-iFLOPPY.IMG::ROX/ROX.CFG"});
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(0u, result.out.find(sjis("FLOPPY.IMG::ROX/ROX.CFG:2: "))) << result.out;
}

// --diff compares with the entry's words as the executable's time stamp and
// writes nothing; --stamp gives the entry new words alone, the block staying
// byte for byte.
TEST_F(RoxcustImageTest, DiffAndStampInsideAnImage) {
  const std::string floppy = fragmented_floppy(exe_);  // dated 2001-02-03 04:05:06
  const std::string image = file("FLOPPY.IMG");
  platform::write_binary_file(image, floppy);
  Placement placement;
  ASSERT_TRUE(place(image, {}, "ROX/ROX.EXE", &placement));

  ToolRun result = run({"--diff", "-eFLOPPY.IMG::ROX/ROX.EXE", "-iROX.CFG"});
  EXPECT_EQ(1, result.exit_code) << result.err;
  EXPECT_NE(std::string::npos, result.out.find("ROX@TAB="));
  EXPECT_TRUE(
      result.out.ends_with(sjis("; タイムスタンプ 2001-02-03 04:05:06 (-d10819 -t8355) -> "
                                "1994-01-31 16:06:40 (-d7231 -t32980)\n")))
      << result.out;
  EXPECT_EQ(floppy, platform::read_binary_file(image));

  result = run({"--stamp", "--time=2024-05-01T10:00", "-eFLOPPY.IMG::ROX/ROX.EXE"});
  EXPECT_EQ(0, result.exit_code) << result.out;
  EXPECT_EQ(sjis("FLOPPY.IMG::ROX/ROX.EXEの日付と時間を2024-05-01 10:00:00に書換えました\n"),
            result.out);
  EXPECT_TRUE(platform::read_binary_file(image) ==
              with_file(floppy, placement, exe_, 22689, 20480));
}

// A path of Shift-JIS names, typed in Shift-JIS bytes (a trail byte that is
// a backslash stays in its character) or, where the messages are UTF-8, in
// UTF-8.
TEST_F(RoxcustImageTest, ShiftJisPath) {
  std::string floppy = fragmented_floppy(exe_);
  const size_t at = floppy.find("ROX        ");  // the folder's entry
  ASSERT_NE(std::string::npos, at);
  floppy.replace(at, 11, "\x95\x5C\x8E\xA6       ");  // 表示
  const std::string image = file("FLOPPY.IMG");
  struct Typed {
    std::string path;
    std::vector<std::string> variables;
  };
  std::vector<Typed> typed = {{"\x95\x5C\x8E\xA6\\ROX.EXE", {}}};
  if (platform::message_form_follows_locale())
    typed.push_back({"表示/ROX.EXE", {"LC_ALL=C.UTF-8"}});
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.path);
    platform::write_binary_file(image, floppy);
    Placement placement;
    ASSERT_TRUE(place(image, {}, "\x95\x5C\x8E\xA6/ROX.EXE", &placement));
    setup_.variables = t.variables;
    const ToolRun result = run({"-eFLOPPY.IMG::" + t.path, "-i" + file("ROX.CFG")});
    setup_.variables.clear();
    EXPECT_EQ(0, result.exit_code) << result.out;
    EXPECT_TRUE(platform::read_binary_file(image) ==
                with_file(floppy, placement, patched_on_the_host(), kCfgDate, kCfgTime));
  }
}

// Partitions 1 to 3 of a PC-98 disk by their numbers; without a number the
// run is refused with the list of them, and the disk stays as it was.
TEST_F(RoxcustImageTest, PartitionsByNumber) {
  const diskimage::Pc98Disk shape;
  std::vector<std::string> volumes;
  for (int i = 0; i < 3; ++i) volumes.push_back(volume(20 * shape.cylinder_size() / 1024, 512, 12));
  std::vector<uint64_t> offsets;
  const std::string disk = diskimage::pc98_disk(shape, volumes, &offsets);
  const std::string bytes =
      diskimage::hdi_header(4096, 512, 17, 8,
                            static_cast<uint32_t>(disk.size() / shape.cylinder_size())) +
      disk;
  const std::string image = file("DISK.HDI");
  platform::write_binary_file(image, bytes);
  const std::string host = patched_on_the_host();

  ToolRun result = run({"-eDISK.HDI::ROX/ROX.EXE", "-iROX.CFG"});
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(sjis("DISK.HDI::ROX/ROX.EXEのﾃﾞｨｽｸｲﾒｰｼﾞにはDOSの区画が複数あります→DISK.HDI::番号:"
                 "ﾊﾟｽ名の形で区画を指定して下さい\n  1: PART1  1MB\n  2: PART2  1MB\n"
                 "  3: PART3  1MB\n"),
            result.out);
  EXPECT_EQ(bytes, platform::read_binary_file(image));

  for (uint32_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    platform::write_binary_file(image, bytes);
    Placement placement;
    ASSERT_TRUE(place(image, n, "ROX/ROX.EXE", &placement));
    result = run({"-eDISK.HDI::" + std::to_string(n) + ":ROX/ROX.EXE", "-iROX.CFG"});
    EXPECT_EQ(0, result.exit_code) << result.out;
    EXPECT_TRUE(platform::read_binary_file(image) ==
                with_file(bytes, placement, host, kCfgDate, kCfgTime));
  }
}

// Another program holding `path` open while it lives, as an emulator holds
// its disk: on Windows a handle that keeps writers out.
class Holder {
 public:
  explicit Holder(const std::string& path) {
#ifdef _WIN32
    handle_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    holding_ = handle_ != INVALID_HANDLE_VALUE;
#else
    holding_ = platform::open_for_reading(path.c_str(), &file_) == 0;
#endif
  }
  ~Holder() {
#ifdef _WIN32
    if (holding_) CloseHandle(handle_);
#endif
  }
  bool holding() const { return holding_; }

 private:
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  platform::File file_;
#endif
  bool holding_ = false;
};

// Whether this process may write the file at `path`.
bool may_write(const std::string& path) {
  platform::File probe;
  return platform::open_for_update(path.c_str(), &probe) == 0;
}

// What cannot be patched inside an image is refused with its message, and
// the image stays as it was, its time too: a D88 marked write-protected, a
// read-only image file, an image another program holds open, a block that
// would reach past the file's end, a file without the label or that is no
// DOS executable, a path that finds nothing, the executable as its own
// configuration file, and --show's file written over the image.
TEST_F(RoxcustImageTest, RefusalsLeaveTheImageAsItWas) {
  const std::string floppy = fragmented_floppy(exe_);
  diskimage::D88Shape protected_shape;
  protected_shape.write_protected = true;
  const std::string cut_block =
      fragmented_floppy(as_string(build_executable({.block_bytes = 3000})));
  std::string no_label;
  std::string no_mz;
  {
    const std::string path = file("OTHER.RAW");
    ASSERT_TRUE(tools_.make_volume(path, 1232, 1024, 12, 1));
    ASSERT_TRUE(tools_.make_folder(path, "ROX"));
    std::string bytes = exe_;
    bytes[0] = 'E';
    ASSERT_TRUE(tools_.put(path, "ROX/ROX.EXE", bytes));
    ASSERT_TRUE(tools_.put(path, "ROX/PLAIN.EXE", "MZ no label here"));
    no_mz = platform::read_binary_file(path);
  }
  enum class Setting : uint8_t { kNone, kReadOnly, kHeldOpen };
  const struct {
    const char* what;
    std::string image;
    Setting setting;
    std::vector<std::string> args;
    std::string out;  // with %s for the image's name as the run gives it
    std::string err;
  } kCases[] = {
      {"a write-protected D88",
       diskimage::pack_d88(floppy, protected_shape),
       Setting::kNone,
       {"-eDISK.IMG::ROX/ROX.EXE"},
       "DISK.IMG::ROX/ROX.EXEのﾃﾞｨｽｸｲﾒｰｼﾞはD88の書き込み禁止が設定されています→中のﾌｧｲﾙは変更"
       "できません\n",
       ""},
      {"a read-only image file",
       floppy,
       Setting::kReadOnly,
       {"-eDISK.IMG::ROX/ROX.EXE"},
       "DISK.IMG::ROX/ROX.EXEのﾃﾞｨｽｸｲﾒｰｼﾞに書き込めません(読み取り専用です) [ 13 ]\n",
       ""},
      {"held open by another program",
       floppy,
       Setting::kHeldOpen,
       {"-eDISK.IMG::ROX/ROX.EXE"},
       "DISK.IMG::ROX/ROX.EXEのﾃﾞｨｽｸｲﾒｰｼﾞは他のﾌﾟﾛｸﾞﾗﾑ(ｴﾐｭﾚｰﾀなど)が開いています→終了して"
       "から実行して下さい\n",
       ""},
      {"a block past the file's end",
       cut_block,
       Setting::kNone,
       {"-eDISK.IMG::ROX/ROX.EXE"},
       "ＣＦＧ情報がDISK.IMG::ROX/ROX.EXEの終わりを越えます(ﾃﾞｨｽｸｲﾒｰｼﾞの中のﾌｧｲﾙは大きさを変え"
       "られません)\n",
       ""},
      {"no DOS executable",
       no_mz,
       Setting::kNone,
       {"-eDISK.IMG::ROX/ROX.EXE"},
       "DISK.IMG::ROX/ROX.EXEはDOSの実行ﾌｧｲﾙではありません(先頭がMZでもZMでもありません)\n",
       ""},
      {"no label",
       no_mz,
       Setting::kNone,
       {"-eDISK.IMG::ROX/PLAIN.EXE"},
       "ＣＦＧ情報がDISK.IMG::ROX/PLAIN.EXE内にありません→圧縮してたら復元して下さい",
       ""},
      {"no such file",
       floppy,
       Setting::kNone,
       {"-eDISK.IMG::ROX/NONE.EXE"},
       "DISK.IMG::ROX/NONE.EXEがありません\n",
       ""},
      {"a partition number on a floppy",
       floppy,
       Setting::kNone,
       {"-eDISK.IMG::1:ROX/ROX.EXE"},
       "DISK.IMG::1:ROX/ROX.EXEのﾃﾞｨｽｸｲﾒｰｼﾞには区画がありません→区画番号なしで指定して下さい\n",
       ""},
      {"its own configuration file",
       floppy,
       Setting::kNone,
       {"-eDISK.IMG::ROX/ROX.EXE", "-idisk.img::\\rox\\rox.exe"},
       "disk.img::\\rox\\rox.exeはROX実行ﾌｧｲﾙDISK.IMG::ROX/ROX.EXEと同じﾌｧｲﾙです\n",
       ""},
      {"--show written over the image",
       floppy,
       Setting::kNone,
       {"--show", "-eDISK.IMG::ROX/ROX.EXE", "-oDISK.IMG"},
       "",
       "DISK.IMGはROX実行ﾌｧｲﾙDISK.IMG::ROX/ROX.EXEと同じﾌｧｲﾙです\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string image = file("DISK.IMG");
    std::filesystem::remove(image);
    ASSERT_TRUE(write_old_executable(image, std::vector<uint8_t>(c.image.begin(), c.image.end())));
    std::optional<Holder> holder;
    setup_.limits.drop_privileges = false;
    if (c.setting == Setting::kReadOnly) {
      ASSERT_EQ(0, chmod(image.c_str(), 0444));
      // As root, permissions alone refuse nothing.
      setup_.limits.drop_privileges = platform::is_root();
      if (!setup_.limits.drop_privileges && may_write(image)) {
        chmod(image.c_str(), 0644);
        std::printf("[   NOTE   ] %s: this user may write read-only files\n", c.what);
        continue;
      }
    }
    if (c.setting == Setting::kHeldOpen) {
      holder.emplace(image);
      ASSERT_TRUE(holder->holding());
    }
    const ToolRun result = run(c.args);
    holder.reset();
    chmod(image.c_str(), 0644);
    if (result.exit_code == kChildCannotComply) {
      std::printf("[   NOTE   ] %s: cannot run it as an ordinary user here\n", c.what);
      continue;
    }
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(sjis(c.out), result.out);
    EXPECT_EQ(sjis(c.err), result.err);
    EXPECT_TRUE(is_unchanged(image, std::vector<uint8_t>(c.image.begin(), c.image.end())));
  }
  setup_.limits.drop_privileges = false;

  // A read-only image still shows its file and gives a direct line its
  // date and time: 2001-02-03 04:05:06, as mcopy dated the file.
  // The host executable lies in a folder the run may write its journal in.
  const std::string image = file("DISK.IMG");
  platform::write_binary_file(image, floppy);
  const std::string host = file("OPEN/HOST.EXE");
  std::filesystem::create_directory(file("OPEN"));
  ASSERT_EQ(0, chmod(file("OPEN").c_str(), 0777));
  ASSERT_TRUE(write_old_executable(host, build_executable({})));
  ASSERT_EQ(0, platform::hand_to_unprivileged_user(host));
  ASSERT_EQ(0, chmod(image.c_str(), 0444));
  setup_.limits.drop_privileges = platform::is_root();
  const ToolRun shown = run({"--show", "-eDISK.IMG::ROX/ROX.EXE"});
  const ToolRun source = run({"-eOPEN/HOST.EXE", "-iDISK.IMG::ROX/ROX.EXE", "ROX@TAB=3"});
  chmod(image.c_str(), 0644);
  if (shown.exit_code == kChildCannotComply) return;
  EXPECT_EQ(0, shown.exit_code) << shown.err;
  const size_t name_line = shown.out.find('\n') + 1;  // after the line that declares cp932
  EXPECT_EQ(name_line, shown.out.find("; configuration held by DISK.IMG::ROX/ROX.EXE"));
  EXPECT_EQ(0, source.exit_code) << source.out;
  EXPECT_EQ(981140706, last_write_time(host).seconds);
}

}  // namespace
}  // namespace customizer
