// End to end: the built roxcust run in a scratch directory on synthetic
// executables, in a time zone that is not UTC. Each run's standard output,
// standard error and exit status are compared whole, and the executable is
// checked byte for byte and for its date and time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/explain/config_checker.h"
#include "platform/directory.h"
#include "platform/dos_time.h"
#include "platform/file_status.h"
#include "testing/expected_block.h"
#include "testing/fifo_watch.h"
#include "testing/roxcust_usage.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

constexpr int64_t kStampEpoch = 780980400;  // -d7489 -t24576: 1994-10-01 12:00:00 in Tokyo
constexpr size_t kBlockOffset = 0x11000;    // beyond the first 64 KiB

using platform::ToolRun;

std::string sjis(std::string_view utf8) { return to_shift_jis(utf8); }

class RoxcustTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    exe_ = dir_.file("ROX.EXE");
    cfg_ = dir_.file("ROX.CFG");
    setup_.directory = dir_.path();
    setup_.time_zone = platform::kTestTimeZone;
    setup_.path = dir_.file("empty-path-entry");
    before_ = build_executable({.block_offset = kBlockOffset});
    ASSERT_TRUE(write_old_executable(exe_, before_));
  }

  // Runs roxcust with `args` in the scratch directory under `setup_`.
  ToolRun run(const std::vector<std::string>& args) {
    return platform::run_tool(ROXCUST_PATH, args, setup_);
  }

  // The executable with `block` at the label and everything else as before.
  std::vector<uint8_t> with_block(const ConfigBlock& block) const {
    std::vector<uint8_t> bytes = before_;
    place_bytes(&bytes, kBlockOffset, block.bytes);
    return bytes;
  }

  void expect_unchanged() const { EXPECT_TRUE(is_unchanged(exe_, before_)); }

  // The block at the label of the executable's bytes.
  static ConfigBlock block_in(const std::vector<uint8_t>& image) {
    ConfigBlock block = {};
    if (image.size() >= kBlockOffset + kConfigBlockSize) {
      std::copy_n(image.begin() + kBlockOffset, kConfigBlockSize, block.bytes);
    }
    return block;
  }

  ScratchDirectory dir_;
  std::string exe_, cfg_;
  platform::ToolSetup setup_;
  std::vector<uint8_t> before_;
};

// The example executable that is installed beside the example ROX.CFG is
// the tests' own synthetic one, the built-in block at 0x3000 (no part of the
// real viewer); a changed generator writes the new one for examples/.
TEST(ExampleExecutableTest, IsTheSyntheticExecutable) {
  const std::vector<uint8_t> made =
      build_executable({.block_offset = 0x3000, .tail_size = 0x400, .block = &kBuiltinBlock});
  if (read_file(ROX_TESTDATA_DIR "/../examples/ROX.EXE") == made) return;
  const std::string written = testing::TempDir() + "ROX.EXE";
  ASSERT_TRUE(write_file(written, made));
  FAIL() << "examples/ROX.EXE is not the synthetic executable; it is in " << written;
}

TEST_F(RoxcustTest, ResetWritesBuiltinBlockAndTheGivenLocalTime) {
  const ToolRun result = run({"-r", "-d7489", "-t24576"});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(sjis("ROXの初期値の定義情報をROX.EXEに組み込みました\n"
                 "旧ROX.EXEのタイムスタンプの書換えに成功しました\n"
                 "これで差分によるレベルアップが可能になりました。\n"),
            result.out);
  EXPECT_EQ("", result.err);
  EXPECT_EQ(with_block(kBuiltinBlock), read_file(exe_));
  EXPECT_EQ(kStampEpoch, last_write_time(exe_).seconds);
  EXPECT_EQ(0, last_write_time(exe_).nanoseconds);
}

TEST_F(RoxcustTest, ExecutableFoundAlongPath) {
  const std::string bin = dir_.file("bin");
  std::filesystem::create_directory(bin);
  std::filesystem::rename(exe_, bin + "/ROX.EXE");
  setup_.path = dir_.file("none") + platform::path_list_separator() + bin;
  const ToolRun result = run({"/R", "/D7489", "/T24576"});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(with_block(kBuiltinBlock), read_file(bin + "/ROX.EXE"));
  EXPECT_EQ(kStampEpoch, last_write_time(bin + "/ROX.EXE").seconds);
}

// The readable form names each file as it was located: the executable by
// the PATH folder it was found in, the configuration file under the spelling
// it has here. The Shift-JIS form keeps its bytes: the names as given.
TEST_F(RoxcustTest, ReadableMessagesNameTheFilesAsLocated) {
  const std::string bin = dir_.file("bin");
  std::filesystem::create_directory(bin);
  const std::string located_exe = platform::join_path(bin, "ROX.EXE");
  std::filesystem::rename(exe_, located_exe);
  const std::string located_cfg = dir_.file("rox.cfg");
  ASSERT_TRUE(write_file(located_cfg, "ROX@TAB=4\n"));
  if (std::filesystem::exists(cfg_)) GTEST_SKIP() << "this file system ignores letter case";
  setup_.path = bin;

  ToolRun result = run({});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(sjis("ROX.CFGの情報をROX.EXEに組み込みました\n"
                 "ROX.CFGのタイムスタンプをROX.EXEに書換えました\n"),
            result.out);
  if (!platform::message_form_follows_locale()) return;
  setup_.variables = {"LANG=ja_JP.UTF-8"};
  result = run({});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(located_cfg + "の情報を" + located_exe + "に組み込みました\n" + located_cfg +
                "のタイムスタンプを" + located_exe + "に書換えました\n",
            result.out);
}

TEST_F(RoxcustTest, FileModeGivesTheConfigurationTime) {
  // Lines that change nothing: the built-in block goes in whatever the
  // executable held, with the file's date and time; -d and -t do nothing.
  ASSERT_TRUE(write_file(cfg_, "; nothing to change\r\n"));
  constexpr int64_t kCfgEpoch = 981140706;  // 2001-02-03 04:05:06 in Tokyo
  ASSERT_TRUE(set_last_write_time(cfg_, {kCfgEpoch, 500000000}));
  const ToolRun result = run({"-d7489", "-t24576"});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(sjis("ROX.CFGの情報をROX.EXEに組み込みました\n"
                 "ROX.CFGのタイムスタンプをROX.EXEに書換えました\n"),
            result.out);
  EXPECT_EQ("", result.err);
  EXPECT_EQ(with_block(kBuiltinBlock), read_file(exe_));
  EXPECT_EQ(kCfgEpoch, last_write_time(exe_).seconds);
}

// A patch that loses part of a setting still says only that it succeeded on
// standard output, byte for byte as ever, and exits 0; standard error says
// what did not take.
TEST_F(RoxcustTest, APatchSaysWhatDidNotTakeOnStandardError) {
  ASSERT_TRUE(write_file(cfg_, "ROX@TAB=3\r\nROX@TIMER=ON\r\n"));
  ASSERT_TRUE(write_file(dir_.file("OTHER.CFG"), "ROX@TAB=8\r\nhello\r\n"));
  const std::string located = dir_.file("ROX.CFG");
  const struct {
    std::vector<std::string> args;
    std::string out;  // UTF-8
    std::string err;  // UTF-8
  } kCases[] = {
      {{"ROX@TAGFILENAME=AVERYVERYLONGNAME.TAG"},
       located + "の情報をROX.EXEに組み込みました\n" + located +
           "のタイムスタンプをROX.EXEに書換えました\n",
       "ROX@TAGFILENAME=AVERYVERYLONGNAME.TAG: ROX@TAGFILENAME=の値が長すぎます(12ﾊﾞｲﾄまで)"
       "→切り詰めずにこの設定を無効にします\n"},
      {{"ROX@TAB=8"},
       located + "の情報をROX.EXEに組み込みました\n" + located +
           "のタイムスタンプをROX.EXEに書換えました\n",
       ""},
      {{},
       "ROX.CFGの情報をROX.EXEに組み込みました\nROX.CFGのタイムスタンプをROX.EXEに書換えました\n",
       "ROX.CFGに指摘が2件あります→roxcust --checkで一覧できます\n"},
      {{"-iOTHER.CFG"},
       "OTHER.CFGの情報をROX.EXEに組み込みました\nOTHER.CFGのタイムスタンプをROX."
       "EXEに書換えました\n",
       "OTHER.CFGに指摘が1件あります→roxcust --check -iOTHER.CFGで一覧できます\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun result = run(c.args);
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ(sjis(c.out), result.out);
    EXPECT_EQ(sjis(c.err), result.err);
  }
}

// What a patch did that the user may not have meant is told on standard
// error after it, its standard output and exit status as ever: a file that
// ended inside its block grew, a direct line that starts a list emptied it,
// and a configuration file's time that DOS cannot hold gave the executable
// the nearest one it can.
TEST_F(RoxcustTest, APatchSaysWhatElseItDidOnStandardError) {
  const std::vector<uint8_t> cut_short =
      build_executable({.block_offset = kBlockOffset, .block_bytes = 4000});
  const std::string located = dir_.file("ROX.CFG");
  const std::string file_mode_out =
      "ROX.CFGの情報をROX.EXEに組み込みました\nROX.CFGのタイムスタンプをROX.EXEに書換えました\n";
  constexpr int64_t kCfgEpoch = 981140706;  // 2001-02-03 04:05:06 in Tokyo
  const struct {
    const char* what;
    std::vector<std::string> args;
    const std::vector<uint8_t>* exe;
    int64_t cfg_epoch;
    std::string out;  // UTF-8
    std::string err;  // UTF-8
    int64_t exe_epoch;
  } kCases[] = {
      {"a file cut short",
       {"-r", "-d7489", "-t24576"},
       &cut_short,
       kCfgEpoch,
       "ROXの初期値の定義情報をROX.EXEに組み込みました\n"
       "旧ROX.EXEのタイムスタンプの書換えに成功しました\n"
       "これで差分によるレベルアップが可能になりました。\n",
       "ROX.EXEは定義情報の途中で終わっていたため、" + std::to_string(kBlockOffset + 4000) +
           "ﾊﾞｲﾄから" + std::to_string(kBlockOffset + kConfigBlockSize) + "ﾊﾞｲﾄに延ばしました\n",
       kStampEpoch},
      {"a list's start line",
       {"[STARTCOMMAND]"},
       &before_,
       kCfgEpoch,
       located + "の情報をROX.EXEに組み込みました\n" + located +
           "のタイムスタンプをROX.EXEに書換えました\n",
       "[STARTCOMMAND]の一覧は空になりました(直接指定の行には項目を続けられません)\n",
       kCfgEpoch},
      {"a time before 1980",
       {},
       &before_,
       157734000,  // 1975-01-01 00:00:00 in Tokyo
       file_mode_out,
       "ROX.CFGの日時はDOSで表せないため、ROX.EXEには最も近い1980-01-01 00:00:00を付けました\n",
       315500400},
      {"a time after 2107",
       {},
       &before_,
       4417858800,  // 2110-01-01 00:00:00 in Tokyo
       file_mode_out,
       "ROX.CFGの日時はDOSで表せないため、ROX.EXEには最も近い2107-12-31 23:59:58を付けました\n",
       4354786798},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_old_executable(exe_, *c.exe));
    ASSERT_TRUE(write_file(cfg_, "; nothing to change\r\n"));
    ASSERT_TRUE(set_last_write_time(cfg_, {c.cfg_epoch, 0}));
    if (last_write_time(cfg_).seconds != c.cfg_epoch) {
      std::printf("[   NOTE   ] %s: no such time on this file system\n", c.what);
      continue;
    }
    const ToolRun result = run(c.args);
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ(sjis(c.out), result.out);
    EXPECT_EQ(sjis(c.err), result.err);
    EXPECT_EQ(c.exe_epoch, last_write_time(exe_).seconds);
    const std::vector<uint8_t> patched = read_file(exe_);
    ASSERT_EQ(kBlockOffset + kConfigBlockSize + (c.exe == &before_ ? 0x800u : 0u), patched.size());
    if (c.args == std::vector<std::string>{"[STARTCOMMAND]"}) {
      EXPECT_EQ(0, get_int16(block_in(patched), Field::command_count));
    }
  }
}

TEST_F(RoxcustTest, DirectLineKeepsTheExecutablesBlockAndIgnoresTheStamp) {
  ASSERT_TRUE(write_file(cfg_, ""));
  constexpr int64_t kCfgEpoch = 981140706;
  ASSERT_TRUE(set_last_write_time(cfg_, {kCfgEpoch, 0}));
  // A key whose value is no number: taken, and nothing changes.
  const ToolRun result = run({"-d7489", "-t24576", "-i" + cfg_, "ROX@TAB=x"});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(sjis(cfg_ + "の情報をROX.EXEに組み込みました\n" + cfg_ +
                 "のタイムスタンプをROX.EXEに書換えました\n"),
            result.out);
  EXPECT_EQ(before_, read_file(exe_));
  EXPECT_EQ(kCfgEpoch, last_write_time(exe_).seconds);
}

// A line typed in a UTF-8 terminal reaches the block in Shift-JIS; in the C
// locale its bytes are taken as they are.
TEST_F(RoxcustTest, ATypedLineIsConvertedWhereTheTerminalIsUtf8) {
  if (!platform::message_form_follows_locale()) GTEST_SKIP() << "the console decides here";
  ASSERT_TRUE(write_file(cfg_, ""));
  const struct {
    const char* locale;
    std::string taken;
  } kCases[] = {
      {"LANG=ja_JP.UTF-8", "ROX@EDITTOPLINE=\x95\xD2\x8F\x57\n"},
      {"LC_ALL=C", "ROX@EDITTOPLINE=編集\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(write_old_executable(exe_, before_));
    setup_.variables = {c.locale};
    const ToolRun result = run({"ROX@EDITTOPLINE=編集"});
    EXPECT_EQ(0, result.exit_code);
    ConfigBlock expected = block_in(before_);
    compile(ConfigSource::of_line(c.taken), expected);
    EXPECT_EQ(with_block(expected), read_file(exe_));
  }
  ASSERT_TRUE(write_old_executable(exe_, before_));
  setup_.variables = {"LANG=ja_JP.UTF-8"};
  const ToolRun refused = run({"ROX@EDITTOPLINE=\U0001F600"});
  EXPECT_EQ(1, refused.exit_code);
  EXPECT_EQ("直接指定のCFG行の\U0001F600はShift-JISにない文字です\n", refused.out);
  expect_unchanged();
}

TEST_F(RoxcustTest, UsageGoesToStandardErrorAndNothingElseHappens) {
  static const std::vector<std::string> kCases[] = {
      {"-h"},
      {"-r", "-d7489", "-t24576", "/?"},
      {std::string(200, 'x'), "-Help", "-r"},
  };
  for (const auto& args : kCases) {
    SCOPED_TRACE(args.size());
    const ToolRun result = run(args);
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(sjis(kRoxcustUsage), result.err);
    expect_unchanged();
  }
}

TEST_F(RoxcustTest, FailuresSayWhyExitWithOneAndLeaveTheFileAlone) {
  std::vector<uint8_t> no_label = before_;
  no_label[kBlockOffset + 9] = 0;  // "ＣＦＧ情" and half a character
  static const struct {
    const char* what;
    std::vector<std::string> args;
    bool without_label;
    const char* message;
  } kCases[] = {
      {"reset alone", {"-r"}, false, "-d日付 -t時間 の両方のオプションを指定して下さい"},
      {"reset without time",
       {"-r", "-d7489"},
       false,
       "-d日付 -t時間 の両方のオプションを指定して下さい"},
      {"reset with time 0",
       {"-r", "-d7489", "-t0"},
       false,
       "-d日付 -t時間 の両方のオプションを指定して下さい"},
      {"April 31",
       {"-r", "-d7327", "-t24576"},
       false,
       "-d日付 -t時間 には正しい日付と時間を指定して下さい"},
      {"second 60",
       {"-r", "-d7489", "-t30"},
       false,
       "-d日付 -t時間 には正しい日付と時間を指定して下さい"},
      {"direct line of 80",
       {std::string(80, 'a')},
       false,
       "直接指定のCFG行が長すぎます(79ﾊﾞｲﾄまで)"},
      {"executable missing",
       {"-r", "-d7489", "-t24576", "-eNONE.EXE"},
       false,
       "NONE.EXEがありません"},
      {"no label",
       {"-r", "-d7489", "-t24576"},
       true,
       "ＣＦＧ情報がROX.EXE内にありません→圧縮してたら復元して下さい"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_old_executable(exe_, c.without_label ? no_label : before_));
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(sjis(c.message), result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(c.without_label ? no_label : before_, read_file(exe_));
    EXPECT_EQ(kOldTime.nanoseconds, last_write_time(exe_).nanoseconds);
  }
}

// Only a regular file is an executable to patch or show: an empty one has no
// label; a device, a FIFO (never opened, so no run waits on it) or a folder
// is refused by name. Nothing is written.
TEST_F(RoxcustTest, WhatIsNoExecutableIsRefused) {
  ASSERT_TRUE(write_old_executable(dir_.file("EMPTY.EXE"), {}));
  std::filesystem::create_directory(dir_.file("DIR.EXE"));
  platform::FifoWatch fifo;
  const bool fifo_made = fifo.start(dir_.file("FIFO.EXE"));
  static const struct {
    const char* name;
    const char* message;  // %s: the name
  } kCases[] = {
      {"./EMPTY.EXE", "ＣＦＧ情報が%s内にありません→圧縮してたら復元して下さい"},
      {"./DIR.EXE", "%sは通常のﾌｧｲﾙではありません\n"},
      {"./FIFO.EXE", "%sは通常のﾌｧｲﾙではありません\n"},
      {"/dev/null", "%sは通常のﾌｧｲﾙではありません\n"},
      {"/dev/zero", "%sは通常のﾌｧｲﾙではありません\n"},
  };
  for (const auto& c : kCases) {
    const std::string name = c.name;
    if ((name == "./FIFO.EXE" && !fifo_made) ||
        (name.starts_with("/dev/") && !std::filesystem::exists(name))) {
      continue;
    }
    std::string expected = c.message;
    expected.replace(expected.find("%s"), 2, name);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-r", "-d7489", "-t24576", "-e" + name},
          std::vector<std::string>{"--show", "-e" + name}}) {
      SCOPED_TRACE(args.front() + " " + args.back());
      const ToolRun result = run(args);
      EXPECT_EQ(1, result.exit_code);
      EXPECT_EQ(sjis(expected), result.out + result.err);
    }
  }
  EXPECT_FALSE(fifo.stop()) << "the FIFO was opened";
  EXPECT_TRUE(is_unchanged(dir_.file("EMPTY.EXE"), {}));
  expect_unchanged();
}

// -e and -i naming one file, by any names, is refused before anything is
// read: the executable's bytes would be read as its configuration.
TEST_F(RoxcustTest, ExecutableAsItsOwnConfigurationIsRefused) {
  std::error_code error;
  std::filesystem::create_hard_link(exe_, dir_.file("SAME.CFG"), error);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-eROX.EXE", "-iROX.EXE"},
        std::vector<std::string>{"-e./ROX.EXE", "-iROX.EXE", "ROX@TAB=2"},
        std::vector<std::string>{"-eROX.EXE", "-iSAME.CFG"}}) {
    if (!std::filesystem::exists(dir_.file("SAME.CFG")) && args[1] == "-iSAME.CFG") continue;
    SCOPED_TRACE(args[0] + " " + args[1]);
    const ToolRun result = run(args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(sjis(args[1].substr(2) + "はROX実行ﾌｧｲﾙ" + args[0].substr(2) + "と同じﾌｧｲﾙです\n"),
              result.out);
    expect_unchanged();
  }
}

// A configuration file that uses every key and every section: the whole
// block, the bytes around it and the date and time, in one run.
TEST_F(RoxcustTest, EveryKeyFileReachesTheExecutable) {
  const std::string dir = std::string(ROX_TESTDATA_DIR) + "/customizer/";
  ConfigBlock expected;
  std::string error;
  ASSERT_TRUE(load_expected_block(dir + "every_key.expected.txt", &expected, &error)) << error;
  const std::vector<uint8_t> cfg = read_file(dir + "every_key.cfg");
  ASSERT_TRUE(write_file(cfg_, cfg));
  constexpr int64_t kCfgEpoch = 981140706;  // 2001-02-03 04:05:06 in Tokyo
  ASSERT_TRUE(set_last_write_time(cfg_, {kCfgEpoch, 0}));
  const ToolRun result = run({});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(sjis("ROX.CFGの情報をROX.EXEに組み込みました\n"
                 "ROX.CFGのタイムスタンプをROX.EXEに書換えました\n"),
            result.out);
  EXPECT_EQ(with_block(expected), read_file(exe_));
  EXPECT_EQ(kCfgEpoch, last_write_time(exe_).seconds);
}

// A file saved as UTF-8 patches the block that its Shift-JIS form patches,
// and says so as for any file; a character that Shift-JIS has no code for
// refuses the run before the executable is touched.
TEST_F(RoxcustTest, AUtf8FileIsConvertedOrRefusedWhole) {
  // A character without Shift-JIS in a comment or a blank line reaches no
  // block: it is left out and refuses nothing.
  const std::string sjis_text = "; UTF-8\r\nROX@EDITTOPLINE=" + sjis("編集") + "\r\nROX@TAB=4\r\n";
  ASSERT_TRUE(write_file(cfg_,
                         "\xEF\xBB\xBF; UTF-8 \U0001F600\r\n\u00A0\t\r\nROX@EDITTOPLINE=編集\r\n"
                         "[STARTCOMMAND]\r\n;\U0001F600\r\n[ENDCOMMAND]\r\nROX@TAB=4\r\n"));
  ToolRun result = run({});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(sjis("ROX.CFGの情報をROX.EXEに組み込みました\n"
                 "ROX.CFGのタイムスタンプをROX.EXEに書換えました\n"),
            result.out);
  EXPECT_EQ("", result.err);
  const ConfigBlock expected = compiled_block(sjis_text + "[STARTCOMMAND]\r\n[ENDCOMMAND]\r\n");
  EXPECT_EQ(with_block(expected), read_file(exe_));

  ASSERT_TRUE(write_old_executable(exe_, before_));
  ASSERT_TRUE(write_file(cfg_, "ROX@TAB=4\r\n; 編集\r\nROX@EDITTOPLINE=編\U0001F600集\r\n"));
  result = run({});
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(sjis("ROX.CFG:3: (U+1F600)はShift-JISにない文字です→何も書き換えません\n"), result.out);
  expect_unchanged();
  if (!platform::message_form_follows_locale()) return;
  setup_.variables = {"LANG=ja_JP.UTF-8"};
  result = run({});
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ("ROX.CFG:3: \U0001F600(U+1F600)はShift-JISにない文字です→何も書き換えません\n",
            result.out);
  expect_unchanged();
}

// A file declared UTF-8 on line 1 but saved as Shift-JIS is refused at its
// first line that is no UTF-8, whatever the line.
TEST_F(RoxcustTest, AFileDeclaredUtf8ThatIsNotIsRefused) {
  ASSERT_TRUE(
      write_file(cfg_, "; -*- coding: utf-8 -*-\r\nROX@TAB=4\r\n; " + sjis("編集") + "\r\n"));
  const ToolRun result = run({});
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(sjis("ROX.CFG:3: "
                 "1行目でUTF-8と宣言していますが、UTF-8でないﾊﾞｲﾄがあります→何も書き換えません\n"),
            result.out);
  expect_unchanged();
}

// A direct line changes the executable's own block and nothing else; a
// section start given so finds no file, and its list is emptied.
TEST_F(RoxcustTest, DirectLinesChangeOnlyTheirFields) {
  ConfigBlock held = old_block();
  set_int16(held, Field::command_count, 5);
  set_text(held, Field::command_label, "OLD", 0);
  ASSERT_TRUE(write_file(exe_, build_executable({.block_offset = kBlockOffset, .block = &held})));
  ASSERT_TRUE(write_file(cfg_, ""));
  static const struct {
    const char* line;
    Field field;
    int16_t value;
  } kCases[] = {
      {"ROX@TAB=2", Field::TAB, 2},
      {"rox@mousecolor=9", Field::MOUSECOLOR, 6},
      {"[STARTCOMMAND]", Field::command_count, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    const std::vector<uint8_t> image_before = read_file(exe_);
    const ToolRun result = run({c.line});
    EXPECT_EQ(0, result.exit_code);
    const std::vector<uint8_t> image_after = read_file(exe_);
    ASSERT_EQ(image_before.size(), image_after.size());
    ConfigBlock after;
    std::copy_n(image_after.begin() + kBlockOffset, kConfigBlockSize, after.bytes);
    EXPECT_EQ(get_int16(after, c.field), c.value);
    const FieldRow& row = field_row(c.field);
    for (size_t i = 0; i < image_before.size(); ++i) {
      const bool in_field = i >= kBlockOffset + row.offset && i < kBlockOffset + field_end(row);
      const bool tab_shift =
          c.field == Field::TAB && i >= kBlockOffset + 0xC4 && i < kBlockOffset + 0xC6;
      if (!in_field && !tab_shift) {
        ASSERT_EQ(image_before[i], image_after[i]) << "offset " << i;
      }
    }
  }
}

// In every mode the configuration file is found, and its date and time had,
// before the executable is touched: a name that cannot serve fails first.
TEST_F(RoxcustTest, ConfigurationFileFailuresLeaveTheExecutableAlone) {
  static const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{}, "ROX.CFGがありません"},
      {{"-iNONE.CFG"}, "NONE.CFGがありません"},
      {{"-i./NONE.CFG"}, "./NONE.CFGがありません"},
      {{"ROX@TAB=8"}, "ROX.CFGがありません"},
      {{"ROX@TAB=8", "-i./NONE.CFG"}, "./NONE.CFGがありません"},
      {{"ROX@TAB=8", "-i./NONE/ROX.CFG"}, "./NONE/ROX.CFGがありません"},
      {{"ROX@TAB=8", "-i./ROX.EXE/ROX.CFG"}, "./ROX.EXE/ROX.CFGがありません"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(sjis(c.message), result.out);
    expect_unchanged();
  }
}

// A name option without its name, or a name that is there but is no file
// to be read, is told for what it is, never as missing; the folder stays as
// it was. A bare name's search passes over folders, so that these are found
// only where nothing else is.
TEST_F(RoxcustTest, NamesThatServeNoFileAreToldForWhatTheyAre) {
  ASSERT_TRUE(write_file(cfg_, "ROX@TAB=4\n"));
  std::filesystem::create_directory(dir_.file("ADIR"));
  std::error_code error;
  std::filesystem::create_symlink("LOOP", dir_.file("LOOP"), error);
  const bool have_loop = !error;
  const std::string reset[] = {"-r", "-d7489", "-t24576"};
  const struct {
    std::vector<std::string> args;
    std::string message;  // UTF-8
    bool needs_loop;
  } kCases[] = {
      {{"-e"}, "-eの直後にﾌｧｲﾙ名がありません(空けずに続けて書きます)", false},
      {{"ROX@TAB=8", "/I"}, "/Iの直後にﾌｧｲﾙ名がありません(空けずに続けて書きます)", false},
      {{"-iADIR"}, "ADIRのｵｰﾌﾟﾝに失敗しました [ " + std::to_string(EISDIR) + " ]", false},
      {{"ROX@TAB=8", "-i./ADIR"},
       "./ADIRのｵｰﾌﾟﾝに失敗しました [ " + std::to_string(EISDIR) + " ]",
       false},
      // The executable must be a regular file, whatever else is there.
      {{"-eADIR", reset[0], reset[1], reset[2]},
       dir_.file("ADIR") + "は通常のﾌｧｲﾙではありません\n",
       false},
      {{"-iLOOP"},
       "LOOPのタイムスタンプが取得できません [ " + std::to_string(ELOOP) + " ]\n",
       true},
      {{"-eLOOP", reset[0], reset[1], reset[2]},
       dir_.file("LOOP") + "のｵｰﾌﾟﾝに失敗しました [ " + std::to_string(ELOOP) + " ]",
       true},
  };
  const std::string before = dir_.snapshot();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    if (c.needs_loop && !have_loop) continue;  // no symbolic links here
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(sjis(c.message), result.out);
    EXPECT_EQ(before, dir_.snapshot());
  }
}

// A status call that fails otherwise than by naming nothing tells its error.
TEST_F(RoxcustTest, ConfigurationFileWithoutADate) {
  std::error_code error;
  std::filesystem::create_symlink("LOOP", dir_.file("LOOP"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-i./LOOP"}, {"ROX@TAB=8", "-i./LOOP"}}) {
    const ToolRun result = run(args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(sjis("./LOOPのタイムスタンプが取得できません [ " + std::to_string(ELOOP) + " ]\n"),
              result.out);
    expect_unchanged();
  }
}

// A configuration file its user may not read: its date and time serve the
// direct line, but its lines cannot be read.
TEST_F(RoxcustTest, UnreadableConfigurationFile) {
  ASSERT_TRUE(write_file(cfg_, "ROX@TAB=4\n"));
  constexpr int64_t kCfgEpoch = 981140706;  // 2001-02-03 04:05:06 in Tokyo
  ASSERT_TRUE(set_last_write_time(cfg_, {kCfgEpoch, 0}));
  ASSERT_EQ(0, chmod(cfg_.c_str(), 0));
  if (!read_file(cfg_).empty())
    GTEST_SKIP() << "this user reads any file (root, or no such rights)";

  ToolRun result = run({});
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(sjis("ROX.CFGのｵｰﾌﾟﾝに失敗しました [ " + std::to_string(EACCES) + " ]"), result.out);
  expect_unchanged();

  result = run({"ROX@TAB=2"});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(sjis(cfg_ + "の情報をROX.EXEに組み込みました\n" + cfg_ +
                 "のタイムスタンプをROX.EXEに書換えました\n"),
            result.out);
  EXPECT_EQ(kCfgEpoch, last_write_time(exe_).seconds);
  EXPECT_EQ(2, get_int16(block_in(read_file(exe_)), Field::TAB));
}

// A configuration file whose lines are read must be a regular file: a FIFO
// (never opened, so no run waits for a writer) or a device is refused by
// name, in file mode and by --check alike. Nothing is written.
TEST_F(RoxcustTest, WhatIsNoConfigurationFileIsNeverRead) {
  platform::FifoWatch fifo;
  const bool fifo_made = fifo.start(dir_.file("FIFO.CFG"));
  std::vector<std::string> names;
  if (fifo_made) names.push_back("./FIFO.CFG");
  if (std::filesystem::exists("/dev/zero")) names.push_back("/dev/zero");
  for (const std::string& name : names) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-i" + name},
          std::vector<std::string>{"--check", "-i" + name}}) {
      SCOPED_TRACE(args.front());
      const ToolRun result = run(args);
      EXPECT_EQ(1, result.exit_code);
      EXPECT_EQ(sjis(name + "は通常のﾌｧｲﾙではありません\n"), result.out + result.err);
    }
  }
  EXPECT_FALSE(fifo.stop()) << "the FIFO was opened";
  expect_unchanged();
}

// A FIFO as the configuration file of a direct line: its date and time come
// from a status call, and it is never opened (an open would wait for a
// writer that never comes).
TEST_F(RoxcustTest, FifoGivesTheDirectLineItsDateWithoutAnOpen) {
  platform::FifoWatch fifo;
  if (!fifo.start(dir_.file("FIFO"))) GTEST_SKIP() << "no FIFOs on this host";
  const ToolRun result = run({"ROX@TAB=2", "-i./FIFO"});
  EXPECT_FALSE(fifo.stop()) << "roxcust opened the FIFO";
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(
      sjis(
          "./FIFOの情報をROX.EXEに組み込みました\n./FIFOのタイムスタンプをROX.EXEに書換えました\n"),
      result.out);
  platform::FileStatus status;
  ASSERT_EQ(0, platform::get_file_status(dir_.file("FIFO").c_str(), &status));
  EXPECT_EQ(platform::epoch_from_dos_stamp(status.stamp), last_write_time(exe_).seconds);
  EXPECT_EQ(2, get_int16(block_in(read_file(exe_)), Field::TAB));
}

// The block runs past the end of the file, and the file may not grow: the
// write fails for real, and the file is put back as it was, time included.
TEST_F(RoxcustTest, AnExtendingWriteThatFailsLeavesTheFileAsItWas) {
  before_ = build_executable({.block_offset = kBlockOffset, .block_bytes = 4000});
  ASSERT_TRUE(write_old_executable(exe_, before_));
  setup_.limits.file_size = before_.size() + 100;
  const ToolRun result = run({"-r", "-d7489", "-t24576"});
  if (result.exit_code == kChildCannotComply) GTEST_SKIP() << "RLIMIT_FSIZE cannot be set here";
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(sjis(exe_ + "の更新ができません [ 27 ]\n"), result.out);
  expect_unchanged();
}

TEST_F(RoxcustTest, ReadOnlyExecutable) {
  ASSERT_EQ(0, chmod(exe_.c_str(), 0444));
  setup_.limits.drop_privileges = true;  // as root, permissions alone refuse nothing
  const ToolRun result = run({"-r", "-d7489", "-t24576"});
  if (result.exit_code == kChildCannotComply)
    GTEST_SKIP() << "cannot run it as an ordinary user here";
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(sjis(exe_ + "のｵｰﾌﾟﾝに失敗しました [ 13 ]"), result.out);
  expect_unchanged();
}

}  // namespace
}  // namespace customizer
