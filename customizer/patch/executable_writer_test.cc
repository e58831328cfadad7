// The writer on synthetic executables read by the reader: the block at the
// label, the file grown where the block runs past its end, the date and time
// and the messages of each ending, an offset past 4 GiB, and every failure
// with its exact message (success never said before it holds) and the file
// put back. Failing writes, time sets,
// flushes and closes are made real in a child process under limits.
#include "customizer/patch/executable_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "customizer/patch/executable_reader.h"
#include "customizer/patch/patch_journal.h"
#include "platform/dos_time.h"
#include "platform/file.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"

namespace customizer {
namespace {

constexpr platform::DosStamp kStamp = {7489, 24576};  // 1994-10-01 12:00:00

int64_t dos_epoch(platform::DosStamp stamp) { return platform::epoch_from_dos_stamp(stamp); }

// Expected output: the UTF-8 text in Shift-JIS, with every "%s" filled.
std::string sjis(std::string_view utf8, const std::string& name = "") {
  std::string text(utf8);
  for (size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, name);
  return to_shift_jis(text);
}

struct WriteWork {
  std::string exe_name = {};
  const ConfigBlock* block = &kBuiltinBlock;
  PatchEnding ending;
  bool own_block = false;  // write back the block the reader found
};

// Reads the executable for update and writes the block into it.
Failure patch_for_test(std::FILE* out, const void* context) {
  const WriteWork& work = *static_cast<const WriteWork*>(context);
  OpenExecutable exe;
  const Failure read = read_executable(platform::find_file(work.exe_name),
                                       ExecutableAccess::kUpdate, test_reporter(out), &exe);
  if (read.what != Failed::kNothing) return read;
  const ConfigBlock block = work.own_block ? exe.block : *work.block;
  return write_executable(block, work.ending, test_reporter(out), &exe);
}

// Reads the executable for update and closes it again, as a run that
// stops after the reading step does.
Failure read_for_test(std::FILE* out, const void* context) {
  OpenExecutable exe;
  const Failure read =
      read_executable(platform::find_file(*static_cast<const std::string*>(context)),
                      ExecutableAccess::kUpdate, test_reporter(out), &exe);
  return read;
}

class WriterTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    exe_ = dir_.file("ROX.EXE");
  }

  WriteWork reset_work() const {
    WriteWork work;
    work.exe_name = exe_;
    work.ending = {.stamp = kStamp, .said = PatchSaid::kReset, .exe_name = exe_};
    return work;
  }

  ScratchDirectory dir_;
  std::string exe_;
};

constexpr const char kResetMessages[] =
    "ROXの初期値の定義情報を%sに組み込みました\n旧%sのタイムスタンプの書換えに成功しました\n"
    "これで差分によるレベルアップが可能になりました。\n";

TEST_F(WriterTest, ResetWritesTheBlockAcrossAPieceBoundary) {
  // The label starts 5 bytes before the end of the third piece.
  const size_t offset = 3 * kPieceSize - 5;
  const std::vector<uint8_t> before = build_executable({.block_offset = offset});
  ASSERT_TRUE(write_old_executable(exe_, before));
  const WriteWork work = reset_work();
  const PrintedPatch patched = run_patch(patch_for_test, &work);

  EXPECT_EQ(Failed::kNothing, patched.result.what);
  EXPECT_EQ(sjis(kResetMessages, exe_), patched.output);
  std::vector<uint8_t> expected = before;
  place_bytes(&expected, offset, kBuiltinBlock.bytes);
  EXPECT_EQ(expected, read_file(exe_));
  EXPECT_EQ(dos_epoch(kStamp), last_write_time(exe_).seconds);
  EXPECT_EQ(0, last_write_time(exe_).nanoseconds);
}

TEST_F(WriterTest, OnlyTheFirstLabelIsWritten) {
  std::vector<uint8_t> before = build_executable({.block_offset = 0x200});
  const std::vector<uint8_t> second = build_executable({.block_offset = 0x40, .tail_size = 0x40});
  before.insert(before.end(), second.begin(), second.end());
  ASSERT_TRUE(write_old_executable(exe_, before));
  const WriteWork work = reset_work();
  EXPECT_EQ(Failed::kNothing, run_patch(patch_for_test, &work).result.what);
  std::vector<uint8_t> expected = before;
  place_bytes(&expected, 0x200, kBuiltinBlock.bytes);
  EXPECT_EQ(expected, read_file(exe_));
}

TEST_F(WriterTest, ConfigurationEndingNamesTheFileAndGivesItsTime) {
  const std::vector<uint8_t> before = build_executable({});
  ASSERT_TRUE(write_old_executable(exe_, before));
  ConfigBlock block = kBuiltinBlock;
  set_int16(block, Field::TAB, 2);
  const platform::DosStamp cfg_stamp = {(25 << 9) | (3 << 5) | 14, (9 << 11) | (26 << 5) | 26};
  WriteWork work;
  work.exe_name = exe_;
  work.block = &block;
  work.ending = {.stamp = cfg_stamp, .exe_name = "ROX.EXE", .cfg_name = "C:/ROX/ROX.CFG"};

  const PrintedPatch patched = run_patch(patch_for_test, &work);
  EXPECT_EQ(Failed::kNothing, patched.result.what);
  EXPECT_EQ(sjis("C:/ROX/ROX.CFGの情報をROX.EXEに組み込みました\n"
                 "C:/ROX/ROX.CFGのタイムスタンプをROX.EXEに書換えました\n"),
            patched.output);
  std::vector<uint8_t> expected = before;
  place_bytes(&expected, 0x3000, block.bytes);
  EXPECT_EQ(expected, read_file(exe_));
  EXPECT_EQ(dos_epoch(cfg_stamp), last_write_time(exe_).seconds);
}

TEST_F(WriterTest, BlockRunningPastTheEndExtendsTheFile) {
  static const struct {
    const char* what;
    size_t offset;
    size_t block_bytes;
    bool own_block;  // the block as read, with zeros where the file ended
  } kCases[] = {
      {"built-in block, label near the end", 0x1000, 300, false},
      {"own block, file a whole piece", kPieceSize - 100, 100, true},
      {"own block, only the label", 0x500, kLabelSize, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> before =
        build_executable({.block_offset = c.offset, .block_bytes = c.block_bytes});
    ASSERT_TRUE(write_old_executable(exe_, before));
    WriteWork work = reset_work();
    work.own_block = c.own_block;
    ASSERT_EQ(Failed::kNothing, run_patch(patch_for_test, &work).result.what);

    std::vector<uint8_t> expected = before;
    if (c.own_block) {
      expected.resize(c.offset + kConfigBlockSize, 0);
    } else {
      place_bytes(&expected, c.offset, kBuiltinBlock.bytes);
    }
    EXPECT_EQ(expected, read_file(exe_));
  }
}

// A sparse executable of 5 GiB with its label past 4 GiB: the block goes to
// the label's 64-bit offset, and nothing else of the file changes.
TEST_F(WriterTest, LabelPastFourGibibytes) {
  constexpr uint64_t kSize = uint64_t{5} << 30;
  constexpr uint64_t kOffset = (uint64_t{4} << 30) + 0x12345;
  const std::vector<uint8_t> old = build_executable({.block_offset = 0, .tail_size = 0});
  ASSERT_TRUE(write_file(exe_, std::string_view("MZ")));  // as every DOS executable begins
  std::error_code error;
  std::filesystem::resize_file(exe_, kSize, error);
  if (error)
    GTEST_SKIP() << "this file system cannot hold a sparse 5 GiB file: " << error.message();
  // Through the tools' own file layer, whose offsets are 64-bit on every host.
  platform::File file;
  ASSERT_EQ(0, platform::open_for_update(exe_.c_str(), &file));
  size_t done = 0;
  EXPECT_EQ(0, platform::seek_to(file, kOffset));
  EXPECT_EQ(0, platform::write_all(file, old.data(), old.size(), &done));
  ASSERT_EQ(0, file.close());
  ASSERT_TRUE(set_last_write_time(exe_, kOldTime));

  const WriteWork work = reset_work();
  const PrintedPatch patched = run_patch(patch_for_test, &work);
  EXPECT_EQ(Failed::kNothing, patched.result.what);
  EXPECT_EQ(kSize, std::filesystem::file_size(exe_));
  EXPECT_EQ(dos_epoch(kStamp), last_write_time(exe_).seconds);

  // The block at the offset, the zeros before and after it as they were.
  std::vector<uint8_t> around(16 + kConfigBlockSize + 16);
  ASSERT_EQ(0, platform::open_for_reading(exe_.c_str(), &file));
  EXPECT_EQ(0, platform::seek_to(file, kOffset - 16));
  size_t got = 0;
  ASSERT_EQ(0, platform::read_full(file, around.data(), around.size(), &got));
  EXPECT_EQ(around.size(), got);
  std::vector<uint8_t> expected(around.size(), 0);
  place_bytes(&expected, 16, kBuiltinBlock.bytes);
  EXPECT_EQ(expected, around);
}

TEST_F(WriterTest, FailingFileOperations) {
  // The block lies past the journal's size, so that a size limit can stop
  // the block and let the journal through.
  constexpr size_t kOffset = 0x5000;
  static_assert(kOffset > kJournalSize);
  static const struct {
    const char* what;
    std::vector<FileCall> calls;  // fail with EIO on the executable
    uint64_t file_size_limit;
    Failed status;
    int error_number;
    const char* message;  // %s: the executable's path
    bool written;         // the block stays in the file after the failure
    bool journal_left;    // the old file could not be made safe again: the next run does it
  } kCases[] = {
      {"journal past the size limit",
       {},
       1000,
       Failed::kJournal,
       EFBIG,
       "%sのｼﾞｬｰﾅﾙ%s.roxcust-journalが作成できません [ 27 ]\n",
       false,
       false},
      {"write past the size limit",
       {},
       kOffset + 100,
       Failed::kUpdate,
       EFBIG,
       "%sの更新ができません [ 27 ]\n",
       false,
       false},
      {"write",
       {FileCall::kWrite},
       0,
       Failed::kUpdate,
       EIO,
       "%sの更新ができません [ 5 ]\n",
       false,
       true},
      {"date and time",
       {FileCall::kSetTime},
       0,
       Failed::kStampSet,
       EIO,
       "%sのタイムスタンプの書換えに失敗しました [ 5 ]\n",
       false,
       true},
      {"flush",
       {FileCall::kSync},
       0,
       Failed::kFlush,
       EIO,
       "%sの書き込みを確定できません [ 5 ]\n",
       false,
       true},
      // After the flush the patch holds: a failed close is only a warning.
      {"close",
       {FileCall::kClose},
       0,
       Failed::kNothing,
       0,
       "ROXの初期値の定義情報を%sに組み込みました\n旧%sのタイムスタンプの書換えに成功しました\n"
       "これで差分によるレベルアップが可能になりました。\n%sのｸﾛｰｽﾞに失敗しました [ 5 ]"
       "→書換えは確定しています\n",
       true,
       false},
  };
  const std::string journal = journal_path_for(exe_);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The size limit cases have a short file whose block runs past the limit.
    const std::vector<uint8_t> before = build_executable(
        {.block_offset = kOffset, .block_bytes = c.file_size_limit ? 50 : kConfigBlockSize});
    ASSERT_TRUE(write_old_executable(exe_, before));
    ChildLimits limits;
    limits.failing_calls = c.calls;
    limits.failing_errno = EIO;
    limits.file_size = c.file_size_limit;
    const WriteWork work = reset_work();
    const PrintedPatch patched = run_patch_in_child(patch_for_test, &work, limits);
    if (!patched.complied)
      GTEST_SKIP() << "seccomp filters or resource limits are not allowed here";
    EXPECT_EQ(c.status, patched.result.what);
    EXPECT_EQ(c.error_number, patched.result.error_number);
    EXPECT_EQ(sjis(c.message, exe_), patched.output);
    EXPECT_EQ(c.journal_left, platform::is_regular_file(journal.c_str()));
    if (c.written) {
      std::vector<uint8_t> expected = before;
      place_bytes(&expected, kOffset, kBuiltinBlock.bytes);
      EXPECT_EQ(expected, read_file(exe_));
      continue;
    }
    // The old bytes are back at once; the next run, whose file operations
    // work, makes the old time and the rest safe from the journal, and says
    // so when it had something to put back (the time the write gave).
    EXPECT_EQ(before, read_file(exe_));
    if (c.journal_left) {
      const PrintedPatch opened = run_patch(read_for_test, &exe_);
      EXPECT_EQ(Failed::kNothing, opened.result.what);
      const bool time_left = c.calls == std::vector<FileCall>{FileCall::kSetTime};
      EXPECT_EQ(time_left ? sjis("%sの中断された更新を元に戻しました\n", exe_) : "", opened.output);
    }
    EXPECT_TRUE(is_unchanged(exe_, before));
    EXPECT_FALSE(platform::is_regular_file(journal.c_str()));
  }
}

}  // namespace
}  // namespace customizer
