// The patcher on synthetic executables: the label search, the write in each
// mode, the date and time, and every failure with its exact message and an
// untouched file. Failures that a healthy host never shows (no memory, a
// refused open, failing reads, writes, flushes and closes) are made real in
// a child process under limits.
#include "customizer/executable_patcher.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "customizer/messages.h"
#include "platform/dos_time.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"

namespace customizer {
namespace {

// The ten text bytes are spelled out here and not taken from kBlockLabel, so that comparing the
// converted message with them does not depend on the constant the patcher searches for.
constexpr char kLabelSjis[] = "\x82\x62\x82\x65\x82\x66\x8F\xEE\x95\xF1";  // ＣＦＧ情報
// The date is (14 << 9) | (10 << 5) | 1, with years counted from 1980, and the time is 12 << 11.
constexpr platform::DosStamp kStamp = {7489, 24576};                       // 1994-10-01 12:00:00
// The fraction of a second matters: a DOS stamp counts in steps of two seconds, so a time put back
// by way of a stamp would lose it and fail the comparisons.
constexpr platform::HostTime kOldTime = {1600000000, 123456700};           // Windows keeps 100 ns

// A view, not a copy, so the block must outlive the span.
std::span<const uint8_t> bytes_of(const ConfigBlock& block) { return block.bytes; }

// `count` must not exceed kLabelSize. With 10 the closing NUL is left out, which makes the label
// incomplete.
std::vector<uint8_t> label_bytes(size_t count = kLabelSize) {
  return std::vector<uint8_t>(kBlockLabel, kBlockLabel + count);
}

TEST(FindBlockLabelTest, FirstWholeLabel) {
  const std::vector<uint8_t> label = label_bytes();
  // These six bytes get past the search's quick test of four bytes, so it is the full comparison
  // that must turn them down, at the X.
  std::vector<uint8_t> cfg_only(kBlockLabel, kBlockLabel + 6);  // "ＣＦＧ" alone
  cfg_only.push_back('X');
  // The byte added next is equal to the label's first byte, so a new candidate begins inside the
  // false one. A search that skipped all it had compared would miss the real label at offset 4.
  std::vector<uint8_t> four_then_other(kBlockLabel, kBlockLabel + 4);
  four_then_other.push_back(0x82);
  std::vector<uint8_t> no_nul(kBlockLabel, kBlockLabel + 10);
  no_nul.push_back('!');

  static const struct {
    const char* what;
    // Placed in the listed order, a later piece overwriting an earlier one. The cases at offsets 2
    // and 4 rely on this: the whole label goes over the tail of the false start.
    std::vector<std::pair<size_t, const std::vector<uint8_t>*>> pieces;
    size_t size;
    bool found;
    size_t offset;
  } kCases[] = {
      {"at the start", {{0, &label}}, 40, true, 0},
      {"nothing", {}, 40, false, 0},
      {"two labels: the first", {{70, &label}, {5, &label}}, 100, true, 5},
      {"ＣＦＧ alone, then the label", {{3, &cfg_only}, {20, &label}}, 40, true, 20},
      {"the first four bytes, then the label", {{0, &four_then_other}, {4, &label}}, 40, true, 4},
      {"overlapping start", {{0, &four_then_other}, {2, &label}}, 40, true, 2},
      {"label without its NUL", {{9, &no_nul}}, 40, false, 0},
      {"ending at the last byte", {{29, &label}}, 40, true, 29},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The filler is not the label's first byte, so the candidates come from the placed pieces
    // alone.
    std::vector<uint8_t> bytes(c.size, 'x');
    for (const auto& [at, piece] : c.pieces) place_bytes(&bytes, at, *piece);
    // 999 lies outside every buffer here, so a search that reports success without setting the
    // offset fails the check below.
    size_t offset = 999;
    EXPECT_EQ(c.found, find_block_label(bytes, &offset));
    if (c.found) {
      EXPECT_EQ(c.offset, offset);
    }
    // Cut one byte short, a label at the very end is no longer whole.
    if (c.found && c.offset + kLabelSize == c.size) {
      // In the one case that gets here the label occupies bytes 29 to 39 of 40. With 39 bytes left
      // the last start that fits is 28, so the search ends before it reaches the label.
      EXPECT_FALSE(find_block_label(std::span(bytes).first(c.size - 1), &offset));
    }
  }
}

TEST(LoadBlockTest, BytesBeyondTheEndBecomeZero) {
  const ConfigBlock old = old_block();
  // Starting from the built-in block makes an incomplete copy visible: load_block goes field by
  // field, and a byte that no row of kFieldLayout covers would keep its built-in value, wherever
  // the two blocks differ.
  ConfigBlock block = kBuiltinBlock;
  load_block(bytes_of(old), block);
  EXPECT_EQ(0, std::memcmp(old.bytes, block.bytes, kConfigBlockSize));

  // The block still holds the full copy from the first load, so the zeros from byte 100 on must
  // come from load_block's own zeroed buffer, written over what was there.
  load_block(std::span(old.bytes).first(100), block);
  EXPECT_EQ(0, std::memcmp(old.bytes, block.bytes, 100));
  // ASSERT stops at the first wrong byte; EXPECT could report up to 8140 of them.
  for (size_t i = 100; i < kConfigBlockSize; ++i) ASSERT_EQ(0, block.bytes[i]) << i;
}

struct Patched {
  PatchResult result;
  std::string output;
};

// Runs the patcher with its messages caught.
Patched patch(const RunOptions& options, std::string_view config_path, ConfigBlock& block) {
  platform::CapturedOutput out;
  Patched patched;
  patched.result = patch_executable(options, config_path, block, out.stream());
  // Taken after the patcher has returned, because the message for a failed close is printed last,
  // in the release step.
  patched.output = out.take();
  return patched;
}

// Puts a stamp on the scale of HostTime::seconds, so that it can be compared with a file's last
// write time.
int64_t dos_epoch(platform::DosStamp stamp) { return platform::epoch_from_dos_stamp(stamp); }

// googletest builds a new fixture for each test. The paths are mere names until a test calls
// make_exe or writes the configuration file, and tests of missing files rely on that.
class PatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with paths
    // that lack their scratch directory.
    ASSERT_FALSE(dir_.path().empty());
    exe_ = dir_.file("ROX.EXE");
    cfg_ = dir_.file("ROX.CFG");
  }

  // Writes the executable with a known old time.
  void make_exe(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(write_file(exe_, bytes));
    // Set after the bytes are written, since writing would move the time again.
    ASSERT_TRUE(set_last_write_time(exe_, kOldTime));
  }

  RunOptions reset_options() const {
    RunOptions options;
    options.exe_name = exe_;
    // In reset mode the patcher takes its stamp from the options and does not look at config_path,
    // which is why the reset tests pass an empty one.
    options.reset_requested = true;
    options.stamp_date = kStamp.date;
    options.stamp_time = kStamp.time;
    return options;
  }

  RunOptions file_options() const {
    RunOptions options;
    options.exe_name = exe_;
    // The patcher uses this name in messages only. The time comes from the config_path argument,
    // so the two may differ, as they do in the file mode test.
    options.cfg_name = "ROX.CFG";
    return options;
  }

  RunOptions direct_options(std::string_view line) const {
    RunOptions options = file_options();
    options.cfg_name = cfg_;
    options.has_direct_line = true;
    // Copies no terminator, while the patcher reads direct_line as a C string: the line must be
    // shorter than the array, and the byte after it must already be zero.
    std::memcpy(options.direct_line, line.data(), line.size());
    return options;
  }

  // The file is as make_exe left it: same bytes, same time.
  void expect_unchanged(const std::vector<uint8_t>& bytes) {
    EXPECT_EQ(bytes, read_file(exe_));
    const platform::HostTime time = last_write_time(exe_);
    EXPECT_EQ(kOldTime.seconds, time.seconds);
    EXPECT_EQ(kOldTime.nanoseconds, time.nanoseconds);
  }

  ScratchDirectory dir_;
  std::string exe_, cfg_;
};

// Expected output: the UTF-8 text in Shift-JIS with "%s" fields filled.
std::string sjis(std::string_view utf8) { return to_shift_jis(utf8); }

// The label is at 3 * 32768 - 5 = 98299, so five of its eleven bytes end one piece and six begin
// the next. It is found only if read_pieces lays the pieces side by side without a gap.
TEST_F(PatcherTest, ResetWritesBuiltinBlockBeyond64KiBAcrossAPieceBoundary) {
  // The label starts 5 bytes before the end of the third piece.
  const size_t offset = 3 * kPieceSize - 5;
  const std::vector<uint8_t> before = build_executable({.block_offset = offset});
  make_exe(before);
  ConfigBlock block = kBuiltinBlock;
  const Patched patched = patch(reset_options(), "", block);

  EXPECT_EQ(PatchStatus::kPatched, patched.result.status);
  EXPECT_EQ(sjis("ROXの初期値の定義情報を" + exe_ + "に組み込みました\n旧" + exe_ +
                 "のタイムスタンプの書換えに成功しました\n"
                 "これで差分によるレベルアップが可能になりました。\n"),
            patched.output);
  // Built from the old bytes with the block alone replaced, so a change anywhere else in the file,
  // or in its length, shows up too.
  std::vector<uint8_t> expected = before;
  place_bytes(&expected, offset, bytes_of(kBuiltinBlock));
  EXPECT_EQ(expected, read_file(exe_));
  EXPECT_EQ(dos_epoch(kStamp), last_write_time(exe_).seconds);
}

TEST_F(PatcherTest, OnlyTheFirstLabelIsWritten) {
  std::vector<uint8_t> before = build_executable({.block_offset = 0x200});
  const std::vector<uint8_t> second = build_executable({.block_offset = 0x40, .tail_size = 0x40});
  // The second executable brings a label of its own behind the first. Its block must come through
  // untouched, because the search stops at the first match.
  before.insert(before.end(), second.begin(), second.end());
  make_exe(before);
  ConfigBlock block = kBuiltinBlock;
  EXPECT_EQ(PatchStatus::kPatched, patch(reset_options(), "", block).result.status);
  std::vector<uint8_t> expected = before;
  place_bytes(&expected, 0x200, bytes_of(kBuiltinBlock));
  EXPECT_EQ(expected, read_file(exe_));
}

TEST_F(PatcherTest, FileModeWritesTheGivenBlockAndTheConfigurationTime) {
  const std::vector<uint8_t> before = build_executable({});
  make_exe(before);
  // The patcher does not parse this text; it takes the file's time and nothing else. The 8 here
  // against the 2 set in the block below would show if the file's value were used.
  ASSERT_TRUE(write_file(cfg_, "ROX@TAB=8\n"));
  // This is 2005-03-14 09:26:52; the last field counts two-second units, 26 for 52. An even second
  // with no fraction passes through a DOS stamp without loss.
  const platform::DosStamp cfg_stamp = {(25 << 9) | (3 << 5) | 14, (9 << 11) | (26 << 5) | 26};
  ASSERT_TRUE(set_last_write_time(cfg_, {dos_epoch(cfg_stamp), 0}));
  ConfigBlock block = kBuiltinBlock;
  set_int16(block, Field::TAB, 2);
  // Copied before the call, because the patcher takes the block by reference and may change it.
  const ConfigBlock given = block;

  const Patched patched = patch(file_options(), cfg_, block);
  EXPECT_EQ(PatchStatus::kPatched, patched.result.status);
  EXPECT_EQ(sjis("ROX.CFGの情報を" + exe_ + "に組み込みました\nROX.CFGのタイムスタンプを" + exe_ +
                 "に書換えました\n"),
            patched.output);
  std::vector<uint8_t> expected = before;
  place_bytes(&expected, 0x3000, bytes_of(given));
  EXPECT_EQ(expected, read_file(exe_));
  EXPECT_EQ(dos_epoch(cfg_stamp), last_write_time(exe_).seconds);
}

TEST_F(PatcherTest, DirectLineModeStartsFromTheExecutablesBlock) {
  const std::vector<uint8_t> before = build_executable({});
  make_exe(before);
  // Empty but present: direct-line mode still takes the executable's new time from this file.
  ASSERT_TRUE(write_file(cfg_, ""));
  ConfigBlock block = kBuiltinBlock;
  // A line that no key takes: the executable's block goes back unchanged,
  // reserved bytes and all, and not the built-in one.
  const Patched patched = patch(direct_options("NO@SUCH=KEY\n"), cfg_, block);
  EXPECT_EQ(PatchStatus::kPatched, patched.result.status);
  EXPECT_EQ(sjis(cfg_ + "の情報を" + exe_ + "に組み込みました\n" + cfg_ + "のタイムスタンプを" +
                 exe_ + "に書換えました\n"),
            patched.output);
  EXPECT_EQ(before, read_file(exe_));
  // The caller's block is an output in this mode: it must now hold what was loaded from the
  // executable, in place of the built-in values it went in with.
  const ConfigBlock old = old_block();
  EXPECT_EQ(0, std::memcmp(old.bytes, block.bytes, kConfigBlockSize));
}

TEST_F(PatcherTest, BlockRunningPastTheEndExtendsTheFile) {
  static const struct {
    const char* what;
    size_t offset;
    // How many of the block's 8240 bytes the file holds; the rest would lie past its end. At least
    // kLabelSize are needed, or the label is not whole and is not found.
    size_t block_bytes;
    bool direct;
  } kCases[] = {
      {"reset, label near the end", 0x1000, 300, false},
      {"direct line, file a whole piece", kPieceSize - 100, 100, true},
      {"direct line, only the label", 0x500, kLabelSize, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> before =
        build_executable({.block_offset = c.offset, .block_bytes = c.block_bytes});
    make_exe(before);
    ASSERT_TRUE(write_file(cfg_, ""));
    ConfigBlock block = kBuiltinBlock;
    const RunOptions options = c.direct ? direct_options("NO@SUCH=KEY\n") : reset_options();
    ASSERT_EQ(PatchStatus::kPatched, patch(options, cfg_, block).result.status);

    std::vector<uint8_t> expected = before;
    // For the file of one whole piece the label is at 32668: load_block takes the 100 bytes there,
    // fills the other 8140 with zeros, and the write ends at 32668 + 8240 = 40908.
    if (c.direct) {
      // The executable's bytes, then zeros where the file ended.
      expected.resize(c.offset + kConfigBlockSize, 0);
    } else {
      place_bytes(&expected, c.offset, bytes_of(kBuiltinBlock));
    }
    EXPECT_EQ(expected, read_file(exe_));
  }
}

TEST_F(PatcherTest, FailuresBeforeTheWriteLeaveTheFileAlone) {
  std::vector<uint8_t> no_label = build_executable({});
  no_label[0x3000 + 6] = 'X';  // "ＣＦＧ" stays, the rest of the label does not
  static const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    PatchStatus status;
    // Zero in every case here, because no file operation failed: the empty file is refused when
    // its piece count comes out as 0, the other two when the search finds nothing.
    int error_number;
    const char* message;  // with %s for the executable's path
  } kCases[] = {
      {"no label", no_label, PatchStatus::kLabelNotFound, 0,
       "ＣＦＧ情報が%s内にありません→圧縮してたら復元して下さい"},
      {"empty file", {}, PatchStatus::kNoImageMemory, 0, "ﾗﾍﾞﾙ検索ﾊﾞｯﾌｧの為のﾒﾓﾘが確保できません"},
      {"ten label bytes at the end", label_bytes(10), PatchStatus::kLabelNotFound, 0,
       "ＣＦＧ情報が%s内にありません→圧縮してたら復元して下さい"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    make_exe(c.bytes);
    ConfigBlock block = kBuiltinBlock;
    const Patched patched = patch(reset_options(), "", block);
    EXPECT_EQ(c.status, patched.result.status);
    EXPECT_EQ(c.error_number, patched.result.error_number);
    std::string message = c.message;
    // The message for the empty file names no path, so finding no placeholder is normal.
    if (const size_t at = message.find("%s"); at != std::string::npos) message.replace(at, 2, exe_);
    EXPECT_EQ(sjis(message), patched.output);
    expect_unchanged(c.bytes);
  }
  // The label's text in the message is the label's own bytes.
  EXPECT_NE(std::string::npos, sjis("ＣＦＧ情報").find(kLabelSjis));
}

TEST_F(PatcherTest, NamesThatCannotBeOpened) {
  ConfigBlock block = kBuiltinBlock;
  RunOptions options = reset_options();
  // A name with a directory part is not checked when it is located, so the missing directory comes
  // to light at the open, as ENOENT, the 2 in the message.
  options.exe_name = dir_.file("none/ROX.EXE");
  Patched patched = patch(options, "", block);
  EXPECT_EQ(PatchStatus::kOpenFailed, patched.result.status);
  EXPECT_EQ(ENOENT, patched.result.error_number);
  EXPECT_EQ(sjis(options.exe_name + "のｵｰﾌﾟﾝに失敗しました [ 2 ]"), patched.output);

  // A directory is refused by the open as well, but the error number is left to the host: the
  // expected text is built from the number returned, which must merely not be zero.
  std::filesystem::create_directory(dir_.file("ROX.DIR"));
  options.exe_name = dir_.file("ROX.DIR");
  patched = patch(options, "", block);
  EXPECT_EQ(PatchStatus::kOpenFailed, patched.result.status);
  EXPECT_EQ(sjis(options.exe_name + "のｵｰﾌﾟﾝに失敗しました [ " +
                 std::to_string(patched.result.error_number) + " ]"),
            patched.output);
  EXPECT_NE(0, patched.result.error_number);
}

TEST_F(PatcherTest, BareNameFoundNowhere) {
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const char* old_path = std::getenv("PATH");
  // Copied before PATH is changed, since the pointer from getenv may not survive the change.
  const std::string saved_path = old_path != nullptr ? old_path : "";
  platform::set_environment_variable("PATH", dir_.file("nowhere").c_str());

  ConfigBlock block = kBuiltinBlock;
  RunOptions options = reset_options();
  options.exe_name = "ROX.EXE";
  const Patched patched = patch(options, "", block);

  // The working directory and PATH belong to the whole process, so both are put back before the
  // checks and before the fixture removes its directory.
  std::filesystem::current_path(old_cwd);
  platform::set_environment_variable("PATH", saved_path.c_str());
  EXPECT_EQ(PatchStatus::kNotFound, patched.result.status);
  EXPECT_EQ(sjis("ROX.EXEがありません"), patched.output);
}

TEST_F(PatcherTest, ConfigurationTimeMissingGivesTheExecutableItsTimeBack) {
  make_exe(build_executable({}));
  ConfigBlock block = kBuiltinBlock;
  // Only located, a name with a directory is never checked; it names nothing.
  const std::string missing = dir_.file("none/ROX.CFG");
  RunOptions options = direct_options("NO@SUCH=KEY\n");
  options.cfg_name = missing;
  const Patched patched = patch(options, missing, block);
  EXPECT_EQ(PatchStatus::kStampReadFailed, patched.result.status);
  EXPECT_EQ(ENOENT, patched.result.error_number);
  EXPECT_EQ(sjis(missing + "の情報を" + exe_ + "に組み込みました\n" + missing +
                 "のタイムスタンプが取得できません [ 2 ]\n"),
            patched.output);
  // The block had already been written, which moves the time. Finding the old one, fraction
  // included, shows that the patcher set it back after the stamp could not be read.
  const platform::HostTime time = last_write_time(exe_);
  EXPECT_EQ(kOldTime.seconds, time.seconds);
  EXPECT_EQ(kOldTime.nanoseconds, time.nanoseconds);
}

// The patcher, run in a child process under `limits`.
struct ChildPatch {
  bool complied = false;  // false: this host cannot set the limits up
  PatchResult result;
  std::string output;
};

// Carries the patcher's two arguments behind the single const void* that the child's function
// receives. It owns neither; both must live until run_in_child returns.
struct ChildWork {
  const RunOptions* options;
  const std::string* config_path;
};

// In the child: the patcher's status and error number, then its messages.
std::string patch_for_parent(const void* context) {
  const ChildWork& work = *static_cast<const ChildWork*>(context);
  platform::CapturedOutput out;
  // An empty answer is shorter than the eight header bytes, so patch_in_child does not take it for
  // a result.
  if (out.stream() == nullptr) return "";
  ConfigBlock block = kBuiltinBlock;
  const PatchResult result =
      patch_executable(*work.options, *work.config_path, block, out.stream());
  const int32_t header[2] = {static_cast<int32_t>(result.status), result.error_number};
  // The header has a fixed size and comes first, so the text needs no length. It is added by
  // pointer and size because it contains zero bytes: kOpenFailed with EACCES is the numbers 3 and
  // 13.
  return std::string(reinterpret_cast<const char*>(header), sizeof header) + out.take();
}

ChildPatch patch_in_child(const RunOptions& options, const std::string& config_path,
                          const ChildLimits& limits) {
  const ChildWork work = {&options, &config_path};
  std::string received;
  const int status = platform::run_in_child(limits, patch_for_parent, &work, &received);
  ChildPatch patched;
  if (status != 0 || received.size() < 8) {
    // A child that could not set up its limits meets this expectation, and the caller skips. Any
    // other ending is recorded as a failure here, before the caller sees complied still false.
    EXPECT_EQ(kChildCannotComply, status) << "child ended with status " << status;
    return patched;
  }
  int32_t header[2];
  // Copied out, because the string's buffer promises no alignment for int32_t.
  std::memcpy(header, received.data(), sizeof header);
  patched.complied = true;
  patched.result = {static_cast<PatchStatus>(header[0]), header[1]};
  patched.output = received.substr(sizeof header);
  return patched;
}

TEST_F(PatcherTest, NoMemoryForTheImage) {
  if (built_with_address_sanitizer()) {
    GTEST_SKIP() << "AddressSanitizer's allocator ends the process instead of returning null; "
                    "the end-to-end test makes this failure with the allocator's own options";
  }
  const uint64_t in_use = platform::address_space_in_use();
  if (in_use == 0) GTEST_SKIP() << "this host cannot tell the address space in use";
  // A sparse file of 2 GiB in a child allowed 256 MiB more address space.
  make_exe(build_executable({}));
  std::filesystem::resize_file(exe_, uintmax_t{2} << 30);
  // Resizing moved the time, so the known old one is set again.
  ASSERT_TRUE(set_last_write_time(exe_, kOldTime));
  ChildLimits limits;
  // The margin is ample for the 32 KiB transfer buffer but far too small for an image of 65536
  // pieces, so the failure comes at the image and not at the buffer before it.
  limits.address_space = in_use + (uint64_t{256} << 20);
  const ChildPatch patched = patch_in_child(reset_options(), "", limits);
  if (!patched.complied) GTEST_SKIP() << "RLIMIT_AS cannot be set here";
  EXPECT_EQ(PatchStatus::kNoImageMemory, patched.result.status);
  EXPECT_EQ(sjis("ﾗﾍﾞﾙ検索ﾊﾞｯﾌｧの為のﾒﾓﾘが確保できません"), patched.output);
  EXPECT_EQ(kOldTime.seconds, last_write_time(exe_).seconds);
  EXPECT_EQ(kOldTime.nanoseconds, last_write_time(exe_).nanoseconds);
  // The size stands in for a comparison of the contents, which would read 2 GiB into memory.
  EXPECT_EQ(uintmax_t{2} << 30, std::filesystem::file_size(exe_));
}

TEST_F(PatcherTest, ReadOnlyExecutable) {
  const std::vector<uint8_t> before = build_executable({});
  make_exe(before);
  // Comes after make_exe, which has to write the file. Changing the mode does not touch the last
  // write time, so the old one still holds.
  ASSERT_EQ(0, chmod(exe_.c_str(), 0444));
  ChildLimits limits;
  limits.drop_privileges = true;  // as root, permissions alone refuse nothing
  const ChildPatch patched = patch_in_child(reset_options(), "", limits);
  if (!patched.complied) GTEST_SKIP() << "cannot drop privileges to nobody here";
  EXPECT_EQ(PatchStatus::kOpenFailed, patched.result.status);
  EXPECT_EQ(EACCES, patched.result.error_number);
  EXPECT_EQ(sjis(exe_ + "のｵｰﾌﾟﾝに失敗しました [ 13 ]"), patched.output);
  expect_unchanged(before);
}

// The expected text holds everything printed up to the failure. A failed flush or close therefore
// follows the messages of success, as the block and the time are already in place by then.
TEST_F(PatcherTest, FailingFileOperations) {
  static const struct {
    const char* what;
    std::vector<FileCall> calls;  // fail with EIO on the executable
    // Zero in the cases that need no limit. Any other value also selects the file with a shortened
    // block.
    uint64_t file_size_limit;
    PatchStatus status;
    int error_number;
    const char* message;  // %s: the executable's path
    bool written;         // the block reached the file before the failure
  } kCases[] = {
      {"size",
       {FileCall::kStat},
       0,
       PatchStatus::kStatFailed,
       EIO,
       "%sの統計情報が取得できません [ 5 ]",
       false},
      {"read",
       {FileCall::kRead},
       0,
       PatchStatus::kReadFailed,
       EIO,
       "ﾌｧｲﾙが読み込めません [ 5 ]\n",
       false},
      {"write past the size limit",
       {},
       0x3000 + 100,
       PatchStatus::kUpdateFailed,
       EFBIG,
       "%sの更新ができません [ 27 ]\n",
       false},
      {"write",
       {FileCall::kWrite},
       0,
       PatchStatus::kUpdateFailed,
       EIO,
       "%sの更新ができません [ 5 ]\n",
       false},
      {"date and time",
       {FileCall::kSetTime},
       0,
       PatchStatus::kStampSetFailed,
       EIO,
       "ROXの初期値の定義情報を%sに組み込みました\n%sのタイムスタンプの書換えに失敗しました [ 5 "
       "]\n",
       true},
      {"flush",
       {FileCall::kSync},
       0,
       PatchStatus::kFlushFailed,
       EIO,
       "ROXの初期値の定義情報を%sに組み込みました\n旧%sのタイムスタンプの書換えに成功しました\n"
       "これで差分によるレベルアップが可能になりました。\n%sの書き込みを確定できません [ 5 ]\n",
       true},
      {"close",
       {FileCall::kClose},
       0,
       PatchStatus::kCloseFailed,
       EIO,
       "ROXの初期値の定義情報を%sに組み込みました\n旧%sのタイムスタンプの書換えに成功しました\n"
       "これで差分によるレベルアップが可能になりました。\n%sのｸﾛｰｽﾞに失敗しました [ 5 ]\n",
       true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The size limit case has a short file whose block runs past the limit.
    const std::vector<uint8_t> before = build_executable(
        {.block_offset = 0x3000, .block_bytes = c.file_size_limit ? 50 : kConfigBlockSize});
    // With the limit at 12388, at most 100 bytes of the block at 12288 get through before EFBIG.
    // Of the old block the file held 50 bytes, so put_back writes those 50 again and cuts the file
    // back to its old size.
    make_exe(before);
    ChildLimits limits;
    limits.failing_calls = c.calls;
    limits.failing_errno = EIO;
    limits.file_size = c.file_size_limit;
    // Each case gets a child of its own: a seccomp filter cannot be taken off a process again, and
    // it would otherwise reach the later cases and the test itself.
    const ChildPatch patched = patch_in_child(reset_options(), "", limits);
    if (!patched.complied)
      GTEST_SKIP() << "seccomp filters or resource limits are not allowed here";
    EXPECT_EQ(c.status, patched.result.status);
    EXPECT_EQ(c.error_number, patched.result.error_number);
    std::string message = c.message;
    // Some messages name the path more than once, so this runs until no placeholder is left. It
    // ends only because the path itself does not contain one.
    for (size_t at; (at = message.find("%s")) != std::string::npos;) message.replace(at, 2, exe_);
    EXPECT_EQ(sjis(message), patched.output);
    // Only the bytes are compared here: in the flush and close cases the executable already
    // carries its new time.
    if (c.written) {
      std::vector<uint8_t> expected = before;
      place_bytes(&expected, 0x3000, bytes_of(kBuiltinBlock));
      EXPECT_EQ(expected, read_file(exe_));
    } else {
      expect_unchanged(before);  // a failed write puts the file back as it was
    }
  }
}

}  // namespace
}  // namespace customizer
