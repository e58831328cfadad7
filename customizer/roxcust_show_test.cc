// End to end: the built roxcust asked with --show for the configuration that
// a synthetic executable holds. What it prints is compared byte for byte and
// read back in file mode; the executable keeps its bytes and its time, and a
// failure prints the patcher's own message on standard error, nothing on
// standard output, and exits with 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/config/first_group_keys.h"
#include "customizer/explain/config_diff.h"
#include "customizer/explain/config_printer.h"
#include "customizer/explain/config_printer_utf8.h"
#include "customizer/roxcust_run.h"
#include "platform/code_page_932.h"
#include "platform/dos_time.h"
#include "testing/expected_block.h"
#include "testing/replaced_files.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

constexpr size_t kBlockOffset = 0x11000;  // beyond the first 64 KiB

using platform::ToolRun;

std::string as_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A printed configuration from the end of the line that names the executable
// (behind the line that declares the encoding) on.
std::string after_name_line(const std::string& text) {
  return text.substr(text.find("\r\n", text.find("; configuration held by ")));
}

class RoxcustShowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    exe_ = dir_.file("ROX.EXE");
    const std::vector<uint8_t> cfg = read_file(ROX_TESTDATA_DIR "/customizer/every_key.cfg");
    block_ = compiled_block(as_text(cfg));
    before_ = build_executable({.block_offset = kBlockOffset, .block = &block_});
    ASSERT_TRUE(write_old_executable(exe_, before_));
    zone_taken_ = platform::set_time_zone(platform::kTestTimeZone);
  }
  void TearDown() override { platform::set_time_zone(nullptr); }

  // What --show prints for `block` in the executable as it is now (--utf8:
  // in UTF-8): its first line names the executable and its time, read in
  // the runs' zone.
  std::string shown(const ConfigBlock& block, bool utf8 = false) const {
    const std::string source =
        exe_ + ", dated " +
        stamp_text(platform::dos_stamp_from_epoch(last_write_time(exe_).seconds));
    return utf8 ? print_config_utf8(block, source, converter_.converter())
                : print_config(block, source);
  }

  // A printed configuration as the tests compare it: whole where this
  // process reads times in the runs' zone (the line that names the
  // executable names a time), else from the line after it on.
  std::string comparable(const std::string& printed) const {
    return zone_taken_ ? printed : after_name_line(printed);
  }

  // Runs roxcust with `args` in the scratch directory, in the tests' time
  // zone and with a PATH that names nothing; standard output is kept as
  // written too (the configuration's own CR LF).
  ToolRun run(const std::vector<std::string>& args, const ChildLimits& limits = {}) const {
    return platform::run_tool(ROXCUST_PATH, args,
                              {.directory = dir_.path(),
                               .time_zone = platform::kTestTimeZone,
                               .path = dir_.file("empty-path-entry"),
                               .limits = limits,
                               .keep_output_bytes = true});
  }

  void expect_unchanged(const std::vector<uint8_t>& bytes) const {
    EXPECT_TRUE(is_unchanged(exe_, bytes));
  }

  ScratchDirectory dir_;
  std::string exe_;
  ConfigBlock block_;
  std::vector<uint8_t> before_;
  bool zone_taken_ = false;
  platform::CodePage932 converter_;
};

// The printed file is the printer's, named for the located executable, and
// nothing is written.
TEST_F(RoxcustShowTest, PrintsTheConfigurationAndChangesNothing) {
  const std::string printed = shown(block_);
  const struct {
    std::vector<std::string> args;
    bool same_name;  // false: where letter case does not matter, the name keeps the given spelling
  } kCases[] = {
      {{"--show"}, true}, {{"--show", "-eROX.EXE"}, true}, {{"-erox.exe", "--show"}, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun result = run(c.args);
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ("", result.err);
    if (c.same_name) {
      EXPECT_EQ(comparable(as_text(result.out_bytes)), comparable(printed));
    } else {
      EXPECT_EQ(after_name_line(as_text(result.out_bytes)), after_name_line(printed));
    }
    expect_unchanged(before_);
  }
}

// The first line declares the encoding; the next names the executable and
// its time, as the date and time and the words -d and -t take; a key no
// line can write is named in its place.
TEST_F(RoxcustShowTest, TheFirstLinesNameTheEncodingTheExecutableAndItsTime) {
  if (!zone_taken_) GTEST_SKIP() << "this process cannot read times in the runs' zone";
  const ToolRun result = run({"--show"});
  ASSERT_EQ(0, result.exit_code);
  // kOldTime, 2020-09-13 12:26:40 UTC, nine hours east.
  EXPECT_TRUE(as_text(result.out_bytes)
                  .starts_with("; -*- coding: cp932 -*-\r\n; configuration held by " + exe_ +
                               ", dated 2020-09-13 21:26:40 (-d20781 -t43860)\r\n"))
      << as_text(result.out_bytes);
  ASSERT_EQ(0, run({"-r", "--time=1994-10-01T12:00"}).exit_code);
  const std::string reset = as_text(run({"--show"}).out_bytes);
  EXPECT_TRUE(reset.starts_with("; -*- coding: cp932 -*-\r\n; configuration held by " + exe_ +
                                ", dated 1994-10-01 12:00:00 (-d7489 -t24576)\r\n;ROX@EDITOR= "
                                "(built in: no line writes this value)\r\n"))
      << reset;
}

// Reading is all it does, so an executable that cannot be written is shown.
TEST_F(RoxcustShowTest, ShowsAReadOnlyExecutable) {
  ASSERT_EQ(0, chmod(exe_.c_str(), 0444));
  ChildLimits limits;
  limits.drop_privileges = true;  // as root, permissions alone refuse nothing
  const ToolRun result = run({"--show"}, limits);
  if (result.exit_code == kChildCannotComply)
    GTEST_SKIP() << "cannot run it as an ordinary user here";
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(comparable(as_text(result.out_bytes)), comparable(shown(block_)));
  expect_unchanged(before_);
}

// The promise: what --show prints, given to file mode for another
// executable, puts the same block there; its first line declares it
// Shift-JIS, so that texts whose bytes would pass for UTF-8 (A CF 99 is
// "AϙI" in UTF-8) come back as they are.
TEST_F(RoxcustShowTest, ItsOutputPatchesTheSameBlockIntoAnotherExecutable) {
  const ConfigBlock passes_for_utf8 = compiled_block("ROX@EDITTOPLINE=A\xCF\x99\r\n");
  for (const ConfigBlock* block : {static_cast<const ConfigBlock*>(&block_), &passes_for_utf8}) {
    ASSERT_TRUE(write_old_executable(
        exe_, build_executable({.block_offset = kBlockOffset, .block = block})));
    const ToolRun shown = run({"--show", "-oSHOWN.CFG", "--force"});
    ASSERT_EQ(0, shown.exit_code);
    EXPECT_TRUE(
        as_text(read_file(dir_.file("SHOWN.CFG"))).starts_with("; -*- coding: cp932 -*-\r\n"));
    const std::string other = dir_.file("OTHER.EXE");
    ASSERT_TRUE(write_file(other, build_executable({.block_offset = 0x200})));
    const ToolRun patched = run({"-eOTHER.EXE", "-iSHOWN.CFG"});
    ASSERT_EQ(0, patched.exit_code) << as_text(patched.out_bytes);
    const std::vector<uint8_t> bytes = read_file(other);
    ASSERT_GE(bytes.size(), 0x200 + kConfigBlockSize);
    EXPECT_TRUE(std::equal(block->bytes, block->bytes + kConfigBlockSize, bytes.begin() + 0x200));
  }
}

// With --utf8 the same promise in UTF-8: the file (on standard output or
// through -o alike) patches the same block, texts in Shift-JIS again. A text
// of a code that code page 932 holds twice cannot come back the same through
// UTF-8: its line is left out and its field named in a ";!" line, like bytes
// that are no text.
TEST_F(RoxcustShowTest, InUtf8ItsOutputPatchesTheSameBlock) {
  platform::CodePage932 converter;
  ASSERT_TRUE(converter.is_available());
  const ConfigBlock twice =
      compiled_block("ROX@EDITTOPLINE=\x95\xD2\xED\x40\r\nROX@CUTFILENAME=\x95\xD2\x8F\x57\r\n");
  const struct {
    const char* name;
    const ConfigBlock* block;
    std::string unprintable;  // the ";!" lines
  } kCases[] = {
      {"every key", &block_, ""},
      {"a code held twice", &twice, ";!EDITTOPLINE 95D2ED40000000000000\r\n"},
  };
  const std::string other = dir_.file("OTHER.EXE");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        write_file(exe_, build_executable({.block_offset = kBlockOffset, .block = c.block})));
    const ToolRun shown = run({"--show", "--utf8"});
    ASSERT_EQ(0, shown.exit_code);
    EXPECT_EQ("", shown.err);
    const std::string text = as_text(shown.out_bytes);
    EXPECT_EQ(comparable(this->shown(*c.block, true)), comparable(text));
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF; -*- coding: utf-8 -*-\r\n"));
    EXPECT_TRUE(platform::is_valid_utf8(text));
    EXPECT_NE(std::string::npos, text.find("\r\n"));
    const size_t marks = text.find("\n;!");
    EXPECT_EQ(c.unprintable, marks == std::string::npos ? "" : text.substr(marks + 1));
    if (c.block == &twice) {
      EXPECT_NE(std::string::npos, text.find("編集"));
    }

    ASSERT_EQ(0, run({"--show", "--utf8", "-oSHOWN.CFG", "--force"}).exit_code);
    EXPECT_EQ(shown.out_bytes, read_file(dir_.file("SHOWN.CFG")));
    ASSERT_TRUE(write_file(other, build_executable({.block_offset = 0x200})));
    const ToolRun patched = run({"-eOTHER.EXE", "-iSHOWN.CFG"});
    ASSERT_EQ(0, patched.exit_code) << as_text(patched.out_bytes);
    ConfigBlock expected = *c.block;
    if (c.block == &twice) {  // all but the field named: as the file without the line gives it
      expected = compiled_block("ROX@CUTFILENAME=\x95\xD2\x8F\x57\r\n");
    }
    const std::vector<uint8_t> bytes = read_file(other);
    ASSERT_GE(bytes.size(), 0x200 + kConfigBlockSize);
    EXPECT_TRUE(
        std::equal(expected.bytes, expected.bytes + kConfigBlockSize, bytes.begin() + 0x200));
  }
}

// After a reset the executable holds the built-in block, and shows it.
TEST_F(RoxcustShowTest, AfterAResetItShowsTheBuiltinBlock) {
  ASSERT_EQ(0, run({"-r", "-d7489", "-t24576"}).exit_code);
  const ToolRun shown = run({"--show"});
  EXPECT_EQ(0, shown.exit_code);
  EXPECT_EQ(comparable(as_text(shown.out_bytes)), comparable(this->shown(kBuiltinBlock)));
}

TEST_F(RoxcustShowTest, FailuresTellThePatchersMessagesOnStandardErrorAndExitOne) {
  std::vector<uint8_t> no_label = before_;
  no_label[kBlockOffset + 9] = 0;  // "ＣＦＧ情" and half a character
  const std::string missing_dir = dir_.file("no-such-dir") + "/ROX.EXE";
  const struct {
    const char* what;
    std::vector<std::string> args;
    const std::vector<uint8_t>* contents;
    std::string message;  // UTF-8
  } kCases[] = {
      {"not found", {"--show", "-eNONE.EXE"}, &before_, "NONE.EXEがありません"},
      {"cannot be opened",
       {"--show", "-e" + missing_dir},
       &before_,
       missing_dir + "のｵｰﾌﾟﾝに失敗しました [ " + std::to_string(ENOENT) + " ]"},
      {"no label",
       {"--show"},
       &no_label,
       "ＣＦＧ情報がROX.EXE内にありません→圧縮してたら復元して下さい"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_old_executable(exe_, *c.contents));
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ("", result.out);  // a file it was sent to stays empty
    EXPECT_EQ(to_shift_jis(c.message), result.err);
    expect_unchanged(*c.contents);
  }
}

// A read that fails: the run in a child whose next file, the executable,
// fails to be read.
std::string show_in_child(const void* context) {
  const std::string& exe = *static_cast<const std::string*>(context);
  const std::string option = "-e" + exe;
  const char* argv[] = {"roxcust", "--show", option.c_str()};
  platform::CapturedOutput out, err;
  const RunStatus status =
      run_roxcust(3, argv, platform::MessageEncoding::kShiftJis, out.stream(), err.stream());
  return std::string(1, static_cast<char>(status)) + out.take() + err.take();
}

TEST_F(RoxcustShowTest, AReadFailureGivesTheReadersMessage) {
  ChildLimits limits;
  limits.failing_calls = {FileCall::kRead};
  limits.failing_errno = EIO;
  std::string output;
  const int status = platform::run_in_child(limits, show_in_child, &exe_, &output);
  if (status == kChildCannotComply) GTEST_SKIP() << "no failing reads on this host";
  ASSERT_EQ(0, status);
  EXPECT_EQ(std::string(1, static_cast<char>(RunStatus::kPatchFailed)) +
                to_shift_jis("ﾌｧｲﾙが読み込めません [ " + std::to_string(EIO) + " ]\n"),
            output);
  expect_unchanged(before_);
}

// The names in the scratch directory, to see that a failed run leaves
// nothing beside its target.
std::vector<std::string> names_in(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// -o onto a file that is there: refused, the file untouched, unless --force
// is given; then the shown file replaces it whole, and standard output stays
// empty.
TEST_F(RoxcustShowTest, IntoAFileReplacingTheOldOneOnlyWithForce) {
  const std::string target = dir_.file("ROX.CFG");
  const std::vector<uint8_t> old = {';', ' ', 'm', 'i', 'n', 'e', '\r', '\n'};
  ASSERT_TRUE(write_old_executable(target, old));
  const std::vector<std::string> kRefused[] = {{"--show", "-oROX.CFG"},
                                               {"--show", "--utf8", "-oROX.CFG"}};
  for (const std::vector<std::string>& args : kRefused) {
    const ToolRun kept = run(args);
    EXPECT_EQ(1, kept.exit_code);
    EXPECT_EQ("", as_text(kept.out_bytes));
    EXPECT_EQ(to_shift_jis("ROX.CFGは既にあります→置き換えるには--forceを付けて下さい\n"),
              kept.err);
    EXPECT_TRUE(is_unchanged(target, old));
    EXPECT_EQ((std::vector<std::string>{"ROX.CFG", "ROX.EXE"}), names_in(dir_.path()));
  }
  const ToolRun result = run({"--show", "-oROX.CFG", "--force"});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ("", as_text(result.out_bytes));
  EXPECT_EQ("", result.err);
  EXPECT_EQ(comparable(shown(block_)), comparable(as_text(read_file(target))));
  EXPECT_EQ((std::vector<std::string>{"ROX.CFG", "ROX.EXE"}), names_in(dir_.path()));
  expect_unchanged(before_);
}

// The file --show -o replaces keeps what makes it that file, as chartlst's
// listing does (testing/replaced_files.h), and nothing is left beside it.
TEST_F(RoxcustShowTest, IntoAFileThatKeepsWhatMakesItThatFile) {
  const std::string printed = comparable(shown(block_));
  ScratchDirectory temporary;
  std::filesystem::permissions(temporary.path(), std::filesystem::perms(01777));
  for (const platform::ReplacedFileCase& c : platform::replaced_file_cases()) {
    SCOPED_TRACE(c.what);
    const std::string name = platform::replaced_file_name(c);
    const std::string target = dir_.file(name);
    const std::vector<std::string> around = names_in(dir_.path());
    if (const std::string why = c.make(dir_.path(), target, "old\r\n"); !why.empty()) {
      std::printf("[   NOTE   ] %s: %s\n", c.what, why.c_str());
      platform::end_replaced_file_case(dir_.path(), target);
      continue;
    }
    const std::vector<std::string> before = names_in(dir_.path());
    const std::string stays = platform::what_stays(target);
    ChildLimits limits;
    limits.drop_privileges = c.unprivileged;
    const ToolRun result = platform::run_tool(ROXCUST_PATH, {"--show", "--force", "-o" + name},
                                              {.directory = dir_.path(),
                                               .time_zone = platform::kTestTimeZone,
                                               .variables = {"TMPDIR=" + temporary.path()},
                                               .limits = limits});
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(printed, comparable(as_text(read_file(target))));
    EXPECT_EQ(stays, platform::what_stays(target));
    EXPECT_EQ(before, names_in(dir_.path()));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    platform::end_replaced_file_case(dir_.path(), target);
    EXPECT_EQ(around, names_in(dir_.path()));
  }
  expect_unchanged(before_);
}

// A run of --show -o that fails writes nothing: the old file keeps its bytes
// and its time, nothing is left beside it, and the message goes to standard
// error. The executable itself, by any name, is never written over.
TEST_F(RoxcustShowTest, IntoAFileNotAtAllWhenTheRunFails) {
  const std::vector<uint8_t> old = {'o', 'l', 'd', '\r', '\n'};
  const std::string target = dir_.file("ROX.CFG");
  std::error_code error;
  std::filesystem::create_symlink("ROX.EXE", dir_.file("LINK.EXE"), error);
  const bool have_link = !error;
  ChildLimits small_files;
  small_files.file_size = 100;  // less than the shown file
  const struct {
    const char* what;
    std::vector<std::string> args;
    ChildLimits limits;
    std::string message;  // UTF-8
  } kCases[] = {
      {"no executable", {"--show", "-eNONE.EXE", "-oROX.CFG"}, {}, "NONE.EXEがありません"},
      {"no folder",
       {"--show", "-ono-such-dir/ROX.CFG"},
       {},
       "no-such-dir/ROX.CFGが書き込めません [ " + std::to_string(ENOENT) + " ]\n"},
      {"a write that fails",
       {"--show", "-oROX.CFG", "--force"},
       small_files,
       "ROX.CFGが書き込めません [ " + std::to_string(EFBIG) + " ]\n"},
      {"the executable",
       {"--show", "-o./ROX.EXE"},
       {},
       "./ROX.EXEはROX実行ﾌｧｲﾙROX.EXEと同じﾌｧｲﾙです\n"},
      {"a link to it",
       {"--show", "-oLINK.EXE"},
       {},
       "LINK.EXEはROX実行ﾌｧｲﾙROX.EXEと同じﾌｧｲﾙです\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (std::string_view(c.what) == "a link to it" && !have_link) continue;
    ASSERT_TRUE(write_old_executable(target, old));
    const std::vector<std::string> names = names_in(dir_.path());
    const ToolRun result = run(c.args, c.limits);
    if (result.exit_code == kChildCannotComply) continue;  // no such limit on this host
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ("", as_text(result.out_bytes));
    EXPECT_EQ(to_shift_jis(c.message), result.err);
    EXPECT_TRUE(is_unchanged(target, old));
    EXPECT_EQ(names, names_in(dir_.path()));
    expect_unchanged(before_);
  }
}

// Standard output that takes nothing (a full disk): --show, --check and
// --version say so on standard error and exit with 1.
TEST_F(RoxcustShowTest, AFailedWriteOfTheDataIsToldOnStandardError) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full on this host";
  const std::string cfg = dir_.file("MISTAKE.CFG");
  ASSERT_TRUE(write_file(cfg, "ROX@TAB=3\r\n"));
  const std::string exe_option = "-e" + exe_;
  const std::string cfg_option = "-i" + cfg;
  const std::vector<const char*> kRuns[] = {
      {"roxcust", "--show", exe_option.c_str()},
      {"roxcust", "--check", cfg_option.c_str()},
      {"roxcust", "--version"},
  };
  for (const std::vector<const char*>& argv : kRuns) {
    SCOPED_TRACE(argv[1]);
    platform::CapturedOutput err;
    const RunStatus status = run_roxcust(static_cast<int>(argv.size()), argv.data(),
                                         platform::MessageEncoding::kShiftJis, full, err.stream());
    EXPECT_EQ(RunStatus::kDataWriteFailed, status);
    EXPECT_EQ(to_shift_jis("標準出力に書き込めません [ " + std::to_string(ENOSPC) + " ]\n"),
              err.take());
    std::clearerr(full);
  }
  std::fclose(full);
  expect_unchanged(before_);
}

// A command that prints data whose reader has gone ends as cat does: no
// message, neither exit status 0 nor 1, nothing changed. (--show prints less
// than a pipe holds, so a reader that goes later never stops it.)
TEST_F(RoxcustShowTest, PrintingIntoAPipeWhoseReaderHasGoneEndsQuietly) {
  const std::string cfg = dir_.file("MISTAKE.CFG");
  ASSERT_TRUE(write_file(cfg, "ROX@TAB=3\r\n"));
  const std::vector<std::string> kRuns[] = {
      {"--show", "-e" + exe_},
      {"--show", "--utf8", "-e" + exe_},
      {"--check", "-i" + cfg},
      {"--version"},
  };
  for (const std::vector<std::string>& args : kRuns) {
    SCOPED_TRACE(args[0]);
    const ToolRun result = platform::run_tool(
        ROXCUST_PATH, args, {.directory = dir_.path(), .output_reader_gone = true});
    EXPECT_TRUE(platform::ended_by_closed_pipe(result))
        << "exit status " << result.exit_code << ", signal " << result.end_signal;
    EXPECT_EQ("", result.err);
  }
  expect_unchanged(before_);
}

}  // namespace
}  // namespace customizer
