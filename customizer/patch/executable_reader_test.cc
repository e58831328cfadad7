// The reader on synthetic executables: the label search across piece
// boundaries of the file, the block it hands on, the file behind links, and
// every failure with its exact message, the file closed and untouched. Failures that a healthy host
// never shows (a refused open, failing status calls and reads, a small
// address space) are made real in a child process under limits.
#include "customizer/patch/executable_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "customizer/config/block_in_executable.h"
#include "customizer/messages.h"
#include "platform/file_identity.h"
#include "testing/disk_images.h"
#include "testing/fifo_watch.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"

namespace customizer {
namespace {

constexpr char kLabelSjis[] = "\x82\x62\x82\x65\x82\x66\x8F\xEE\x95\xF1";  // ＣＦＧ情報

std::vector<uint8_t> label_bytes(size_t count = kLabelSize) {
  return std::vector<uint8_t>(kBlockLabel, kBlockLabel + count);
}

TEST(LoadBlockTest, BytesBeyondTheEndBecomeZero) {
  const ConfigBlock old = old_block();
  ConfigBlock block = kBuiltinBlock;
  load_block(old.bytes, block);
  EXPECT_EQ(0, std::memcmp(old.bytes, block.bytes, kConfigBlockSize));

  load_block(std::span(old.bytes).first(100), block);
  EXPECT_EQ(0, std::memcmp(old.bytes, block.bytes, 100));
  for (size_t i = 100; i < kConfigBlockSize; ++i) ASSERT_EQ(0, block.bytes[i]) << i;
}

struct ReadWork {
  std::string exe_name = {};
  ExecutableAccess access = ExecutableAccess::kUpdate;
  OpenExecutable* exe = nullptr;  // null: closed again after the read
};

// Reads the executable and, unless the test keeps it, closes it again.
Failure read_for_test(std::FILE* out, const void* context) {
  const ReadWork& work = *static_cast<const ReadWork*>(context);
  OpenExecutable own;
  OpenExecutable* exe = work.exe != nullptr ? work.exe : &own;
  const Failure result =
      read_executable(platform::find_file(work.exe_name), work.access, test_reporter(out), exe);
  return result;
}

// Expected output: the UTF-8 text in Shift-JIS, with every "%s" filled.
std::string sjis(std::string_view utf8, const std::string& name = "") {
  std::string text(utf8);
  for (size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, name);
  return to_shift_jis(text);
}

class ReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    exe_ = dir_.file("ROX.EXE");
  }

  PrintedPatch read(ReadWork work) {
    if (work.exe_name.empty()) work.exe_name = exe_;
    return run_patch(read_for_test, &work);
  }
  PrintedPatch read_in_child(const ChildLimits& limits) {
    const ReadWork work{exe_};
    return run_patch_in_child(read_for_test, &work, limits);
  }

  ScratchDirectory dir_;
  std::string exe_;
};

// The block wherever the label lies against the 32768-byte pieces, and where
// the file ends within the block.
TEST_F(ReaderTest, FindsTheBlockWherePiecesMeet) {
  static const struct {
    const char* what;
    size_t offset;
    size_t block_bytes;  // of the block in the file
  } kCases[] = {
      {"within the first piece", 0x3000, kConfigBlockSize},
      {"ending at the first boundary", kPieceSize - kLabelSize, kConfigBlockSize},
      {"one byte in the next piece", kPieceSize - kLabelSize + 1, kConfigBlockSize},
      {"one byte before the boundary", kPieceSize - 1, kConfigBlockSize},
      {"starting at the boundary", kPieceSize, kConfigBlockSize},
      {"crossing the third boundary", 3 * kPieceSize - 5, kConfigBlockSize},
      {"the file ends in the block", 2 * kPieceSize - 5, 300},
      {"only the label, ending the file", 0x500, kLabelSize},
      {"only the label, across a boundary", kPieceSize - 3, kLabelSize},
      {"the file one whole piece", kPieceSize - 100, 100},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes =
        build_executable({.block_offset = c.offset, .block_bytes = c.block_bytes});
    ASSERT_TRUE(write_old_executable(exe_, bytes));
    OpenExecutable exe;
    const PrintedPatch got = read({.exe = &exe});
    EXPECT_EQ(Failed::kNothing, got.result.what);
    EXPECT_EQ("", got.output);
    EXPECT_TRUE(exe.file.is_open());
    EXPECT_EQ(exe_, exe.path);
    EXPECT_EQ(c.offset, exe.label_offset);
    EXPECT_EQ(bytes.size(), exe.size);
    EXPECT_EQ(kOldTime.seconds, exe.time.seconds);
    EXPECT_EQ(kOldTime.nanoseconds, exe.time.nanoseconds);
    // The file's bytes at the label, then zeros where the file ended.
    ConfigBlock expected = {};
    std::memcpy(expected.bytes, old_block().bytes, c.block_bytes);
    EXPECT_EQ(0, std::memcmp(expected.bytes, exe.block.bytes, kConfigBlockSize));
    EXPECT_EQ(0, exe.file.close());
    EXPECT_TRUE(is_unchanged(exe_, bytes));
  }
}

// The first label counts, also when a later one sits in the same piece, or
// decoys that share its first bytes straddle the boundary before it.
TEST_F(ReaderTest, TheFirstLabelCounts) {
  static const struct {
    const char* what;
    std::vector<std::pair<size_t, size_t>> labels;  // offset, bytes of the label there
    size_t found;
  } kCases[] = {
      {"across a boundary, another in the next piece",
       {{kPieceSize - 4, kLabelSize}, {kPieceSize + 40, kLabelSize}},
       kPieceSize - 4},
      {"a decoy across the boundary, the label after it",
       {{kPieceSize - 6, 6}, {kPieceSize + 3, kLabelSize}},
       kPieceSize + 3},
      {"ten bytes before the boundary and the label right behind it",
       {{kPieceSize - 10, 10}, {kPieceSize, kLabelSize}},
       kPieceSize},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = build_executable({.block_offset = 3 * kPieceSize});
    bytes[3 * kPieceSize + 6] = 'X';  // the built-in label is no label any more
    for (const auto& [offset, count] : c.labels) place_bytes(&bytes, offset, label_bytes(count));
    ASSERT_TRUE(write_old_executable(exe_, bytes));
    OpenExecutable exe;
    ASSERT_EQ(Failed::kNothing, read({.exe = &exe}).result.what);
    EXPECT_EQ(c.found, exe.label_offset);
    EXPECT_EQ(0, std::memcmp(bytes.data() + c.found, exe.block.bytes, kConfigBlockSize));
  }
}

TEST_F(ReaderTest, FailuresLeaveTheFileAlone) {
  std::vector<uint8_t> no_label = build_executable({});
  no_label[0x3000 + 6] = 'X';  // "ＣＦＧ" stays, the rest of the label does not
  static const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    Failed status;
    const char* message;  // with %s for the executable's path
  } kCases[] = {
      {"no label", no_label, Failed::kNoLabel,
       "ＣＦＧ情報が%s内にありません→圧縮してたら復元して下さい"},
      {"empty file",
       {},
       Failed::kNoLabel,
       "ＣＦＧ情報が%s内にありません→圧縮してたら復元して下さい"},
      {"ten label bytes at the end", label_bytes(10), Failed::kNoLabel,
       "ＣＦＧ情報が%s内にありません→圧縮してたら復元して下さい"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_old_executable(exe_, c.bytes));
    OpenExecutable exe;
    const PrintedPatch got = read({.exe = &exe});
    EXPECT_EQ(c.status, got.result.what);
    EXPECT_EQ(0, got.result.error_number);
    EXPECT_EQ(sjis(c.message, exe_), got.output);
    EXPECT_FALSE(exe.file.is_open());
    EXPECT_TRUE(is_unchanged(exe_, c.bytes));
  }
  // The label's text in the message is the label's own bytes.
  EXPECT_NE(std::string::npos, sjis("ＣＦＧ情報").find(kLabelSjis));
}

// Only a DOS executable is read: a disk image is refused whatever it holds
// (a block inside it would be written across the clusters that follow), with
// the name that reaches the executable inside, and so is a file with the
// label that does not begin as DOS wants an executable to. Either way the
// file stays as it was.
TEST_F(ReaderTest, OnlyDosExecutablesAreRead) {
  diskimage::DosTools tools;
  const std::vector<uint8_t> exe = build_executable({});
  const std::string exe_bytes(exe.begin(), exe.end());
  std::vector<uint8_t> floppy;
  std::vector<uint8_t> hdi;
  if (tools.missing().empty()) {
    // A floppy with ROX.EXE in its root folder.
    const std::string raw = dir_.file("FLOPPY.IMG");
    ASSERT_TRUE(tools.make_volume(raw, 1232, 1024, 12));
    ASSERT_TRUE(tools.put(raw, "ROX.EXE", exe_bytes));
    floppy = read_file(raw);
    // A PC-98 hard disk behind an HDI header, ROX\ROX.EXE in its partition.
    const diskimage::Pc98Disk shape;
    const std::string volume = dir_.file("PART.IMG");
    ASSERT_TRUE(tools.make_volume(volume, shape.cylinder_size() * 64 / 1024, 512, 16, 1));
    ASSERT_TRUE(tools.make_folder(volume, "ROX"));
    ASSERT_TRUE(tools.put(volume, "ROX/ROX.EXE", exe_bytes));
    std::vector<uint64_t> offsets;
    const std::string disk =
        diskimage::pc98_disk(shape, {platform::read_binary_file(volume)}, &offsets);
    const std::string bytes =
        diskimage::hdi_header(4096, shape.sector_size, shape.sectors, shape.heads,
                              static_cast<uint32_t>(disk.size() / shape.cylinder_size())) +
        disk;
    hdi.assign(bytes.begin(), bytes.end());
  }
  std::vector<uint8_t> no_mz = exe;
  no_mz[0] = 'E';
  std::vector<uint8_t> zm = exe;
  zm[0] = 'Z';
  zm[1] = 'M';
  constexpr char kImage[] = "%sはﾃﾞｨｽｸｲﾒｰｼﾞです→中のROX実行ﾌｧｲﾙは-e%s::ﾊﾟｽ名の形で指定して下さい\n";
  static const struct {
    const char* what;
    const std::vector<uint8_t>& bytes;  // empty: not made here
    Failed status;
    const char* message;  // with %s for the file's path
  } kCases[] = {
      {"a PC-98 hard disk image", hdi, Failed::kDiskImage, kImage},
      {"a floppy image", floppy, Failed::kDiskImage, kImage},
      {"the label, but no MZ", no_mz, Failed::kNotDosExecutable,
       "%sはDOSの実行ﾌｧｲﾙではありません(先頭がMZでもZMでもありません)\n"},
      {"ZM, as DOS takes too", zm, Failed::kNothing, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.bytes.empty()) {
      std::printf("skipped %s: %s\n", c.what, tools.missing().c_str());
      continue;
    }
    // Without the check the label inside would be found.
    size_t at = 0;
    ASSERT_TRUE(find_block_label(c.bytes, &at));
    ASSERT_TRUE(write_old_executable(exe_, c.bytes));
    for (const ExecutableAccess access : {ExecutableAccess::kUpdate, ExecutableAccess::kReadOnly}) {
      const PrintedPatch got = read({.access = access});
      EXPECT_EQ(c.status, got.result.what);
      EXPECT_EQ(sjis(c.message, exe_), got.output);
      EXPECT_TRUE(is_unchanged(exe_, c.bytes));
    }
  }
}

TEST_F(ReaderTest, NamesThatCannotBeOpened) {
  const std::string missing = dir_.file("none/ROX.EXE");
  PrintedPatch got = read({.exe_name = missing});
  EXPECT_EQ(Failed::kOpen, got.result.what);
  EXPECT_EQ(ENOENT, got.result.error_number);
  EXPECT_EQ(sjis("%sのｵｰﾌﾟﾝに失敗しました [ 2 ]", missing), got.output);
}

// A directory, a FIFO (never opened: the run would wait for a writer) or a
// device is no executable, whatever the access.
TEST_F(ReaderTest, OnlyARegularFileIsRead) {
  const std::string directory = dir_.file("ROX.DIR");
  std::filesystem::create_directory(directory);
  platform::FifoWatch fifo;
  std::vector<std::string> names = {directory};
  if (fifo.start(dir_.file("FIFO.EXE"))) names.push_back(dir_.file("FIFO.EXE"));
  if (std::filesystem::exists("/dev/null")) names.push_back("/dev/null");
  for (const std::string& name : names) {
    for (const ExecutableAccess access : {ExecutableAccess::kUpdate, ExecutableAccess::kReadOnly}) {
      SCOPED_TRACE(name + (access == ExecutableAccess::kUpdate ? " for update" : " to read"));
      const PrintedPatch got = read({.exe_name = name, .access = access});
      EXPECT_EQ(Failed::kNotRegular, got.result.what);
      EXPECT_EQ(sjis("%sは通常のﾌｧｲﾙではありません\n", name), got.output);
    }
  }
  EXPECT_FALSE(fifo.stop()) << "the FIFO was opened";
}

// Every path to the file leads to the file itself, which the journal lies
// beside.
TEST_F(ReaderTest, LinksLeadToTheFileItself) {
  ASSERT_TRUE(write_old_executable(exe_, build_executable({})));
  std::error_code error;
  std::filesystem::create_directory(dir_.file("bin"));
  std::filesystem::create_symlink("../ROX.EXE", dir_.file("bin/ROX.EXE"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  std::string real;
  ASSERT_EQ(0, platform::real_path_of(exe_.c_str(), &real));

  OpenExecutable exe;
  const std::string link = dir_.file("bin/ROX.EXE");
  PrintedPatch got = read({.exe_name = link, .exe = &exe});
  EXPECT_EQ(Failed::kNothing, got.result.what);
  EXPECT_EQ(link, exe.path);
  EXPECT_EQ(real, exe.real_path);
  EXPECT_EQ("", got.output);
  exe.file.close();
}

TEST_F(ReaderTest, BareNameFoundNowhere) {
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const char* old_path = std::getenv("PATH");
  const std::string saved_path = old_path != nullptr ? old_path : "";
  platform::set_environment_variable("PATH", dir_.file("nowhere").c_str());

  const PrintedPatch got = read({.exe_name = "ROX.EXE"});

  std::filesystem::current_path(old_cwd);
  platform::set_environment_variable("PATH", saved_path.c_str());
  EXPECT_EQ(Failed::kNotFound, got.result.what);
  EXPECT_EQ(sjis("ROX.EXEがありません"), got.output);
}

// A read-only file is refused for update and read for reading only.
TEST_F(ReaderTest, ReadOnlyExecutable) {
  const std::vector<uint8_t> bytes = build_executable({});
  ASSERT_TRUE(write_old_executable(exe_, bytes));
  ASSERT_EQ(0, chmod(exe_.c_str(), 0444));
  static const struct {
    ExecutableAccess access;
    Failed status;
    int error_number;
    const char* message;
  } kCases[] = {
      {ExecutableAccess::kUpdate, Failed::kOpen, EACCES, "%sのｵｰﾌﾟﾝに失敗しました [ 13 ]"},
      {ExecutableAccess::kReadOnly, Failed::kNothing, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.access));
    ChildLimits limits;
    limits.drop_privileges = true;  // as root, permissions alone refuse nothing
    const ReadWork work{exe_, c.access};
    const PrintedPatch got = run_patch_in_child(read_for_test, &work, limits);
    if (!got.complied) GTEST_SKIP() << "cannot drop privileges to nobody here";
    EXPECT_EQ(c.status, got.result.what);
    EXPECT_EQ(c.error_number, got.result.error_number);
    EXPECT_EQ(sjis(c.message, exe_), got.output);
    EXPECT_TRUE(is_unchanged(exe_, bytes));
  }
}

TEST_F(ReaderTest, FailingFileOperations) {
  static const struct {
    const char* what;
    FileCall call;  // fails with EIO on the executable
    Failed status;
    const char* message;  // %s: the executable's path
  } kCases[] = {
      {"size", FileCall::kStat, Failed::kSize, "%sの統計情報が取得できません [ 5 ]"},
      {"read", FileCall::kRead, Failed::kRead, "ﾌｧｲﾙが読み込めません [ 5 ]\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = build_executable({});
    ASSERT_TRUE(write_old_executable(exe_, bytes));
    ChildLimits limits;
    limits.failing_calls = {c.call};
    limits.failing_errno = EIO;
    const PrintedPatch got = read_in_child(limits);
    if (!got.complied) GTEST_SKIP() << "seccomp filters are not allowed here";
    EXPECT_EQ(c.status, got.result.what);
    EXPECT_EQ(EIO, got.result.error_number);
    EXPECT_EQ(sjis(c.message, exe_), got.output);
    EXPECT_TRUE(is_unchanged(exe_, bytes));
  }
}

// Memory stays the same whatever the size of the file: a sparse 256 MiB file
// with its block at the end is read within 16 MiB more address space.
TEST_F(ReaderTest, LargeFileInLittleMemory) {
  if (built_with_address_sanitizer()) {
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit would leave";
  }
  const uint64_t in_use = platform::address_space_in_use();
  if (in_use == 0) GTEST_SKIP() << "this host cannot tell the address space in use";
  constexpr uint64_t kOffset = (uint64_t{256} << 20) - 0x4000;
  ASSERT_TRUE(write_file(exe_, std::string_view("MZ")));  // as every DOS executable begins
  std::filesystem::resize_file(exe_, kOffset);
  const std::vector<uint8_t> block = build_executable({.block_offset = 0});
  std::FILE* file = std::fopen(exe_.c_str(), "ab");
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(block.size(), std::fwrite(block.data(), 1, block.size(), file));
  ASSERT_EQ(0, std::fclose(file));

  ChildLimits limits;
  limits.address_space = in_use + (uint64_t{16} << 20);
  const PrintedPatch got = read_in_child(limits);
  if (!got.complied) GTEST_SKIP() << "RLIMIT_AS cannot be set here";
  EXPECT_EQ(Failed::kNothing, got.result.what);
  EXPECT_EQ("", got.output);
}

}  // namespace
}  // namespace customizer
