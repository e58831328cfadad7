// End to end: the built roxcust asked for help or its version, or given an
// argument it refuses, touches neither file (bytes and date and time), and
// prints what it prints in the form the locale asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "customizer/config/config_block.h"
#include "platform/version.h"
#include "testing/roxcust_usage.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

constexpr platform::HostTime kExeTime = {1600000000, 123456700};  // Windows keeps 100 ns
constexpr platform::HostTime kCfgTime = {981140706, 0};

using platform::ToolRun;

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += "[" + part + "]";
  return out;
}

// A folder as a user has it: ROX.EXE and ROX.CFG, each with its own time.
class RoxcustOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    exe_ = build_executable({});
    ASSERT_TRUE(write_file(dir_.file("ROX.EXE"), exe_));
    ASSERT_TRUE(set_last_write_time(dir_.file("ROX.EXE"), kExeTime));
    ASSERT_TRUE(write_file(dir_.file("ROX.CFG"), "ROX@TAB=2\r\n"));
    ASSERT_TRUE(set_last_write_time(dir_.file("ROX.CFG"), kCfgTime));
  }

  // Runs roxcust with `args` in the folder, in the tests' time zone, with a
  // PATH that names nothing and the variables `locale` ("NAME=value" each).
  ToolRun run(const std::vector<std::string>& args,
              const std::vector<std::string>& locale = {"LC_ALL=C"}) {
    return platform::run_tool(ROXCUST_PATH, args,
                              {.directory = dir_.path(),
                               .time_zone = platform::kTestTimeZone,
                               .path = dir_.file("none"),
                               .variables = locale});
  }

  void expect_untouched() const {
    EXPECT_EQ(exe_, read_file(dir_.file("ROX.EXE")));
    const platform::HostTime exe_time = last_write_time(dir_.file("ROX.EXE"));
    EXPECT_EQ(kExeTime.seconds, exe_time.seconds);
    EXPECT_EQ(kExeTime.nanoseconds, exe_time.nanoseconds);
    EXPECT_EQ("ROX@TAB=2\r\n", file_bytes("ROX.CFG"));
    EXPECT_EQ(kCfgTime.seconds, last_write_time(dir_.file("ROX.CFG")).seconds);
  }

  std::string file_bytes(const char* name) const {
    const std::vector<uint8_t> bytes = read_file(dir_.file(name));
    return std::string(bytes.begin(), bytes.end());
  }

  ScratchDirectory dir_;
  std::vector<uint8_t> exe_;
};

TEST_F(RoxcustOptionsTest, HelpAndVersionTouchNothing) {
  const std::string version = std::string("roxcust ") + platform::kToolsVersion + "\n";
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  } kCases[] = {
      {{"--help"}, "", to_shift_jis(kRoxcustUsage)},
      {{"-r", "--help", "-x"}, "", to_shift_jis(kRoxcustUsage)},
      {{"--version"}, version, ""},
      {{"-eNONE.EXE", "--version", "TAB=8", "-x"}, version, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    const ToolRun result = run(c.args);
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ(c.err, result.err);
    expect_untouched();
  }
}

// Each refusal in the Shift-JIS form, whole: no line feed, as the other
// failure messages.
TEST_F(RoxcustOptionsTest, RefusalsExitOneAndTouchNothing) {
  const struct {
    std::vector<std::string> args;
    std::string message;  // UTF-8
  } kCases[] = {
      {{"-x"}, "-xは不明なｵﾌﾟｼｮﾝです"},
      {{"-v"}, "-vは不明なｵﾌﾟｼｮﾝです"},
      {{"/"}, "/は不明なｵﾌﾟｼｮﾝです"},
      {{"--helpme"}, "--helpmeは不明なｵﾌﾟｼｮﾝです"},
      {{"-eNONE.EXE", "-Zebra", "-h"}, "-Zebraは不明なｵﾌﾟｼｮﾝです"},
      {{"-r", "-d", "7489", "-t", "24576"}, "直接指定のCFG行は1行だけ指定して下さい"},
      {{"ROX@TAB=8", "-r", "-d7489", "-t24576"}, "-rと直接指定のCFG行は同時に指定できません"},
      {{"ROX@EDITOR=" + std::string(69, 'a')}, "直接指定のCFG行が長すぎます(79ﾊﾞｲﾄまで)"},
      {{"TAB=8"}, "TAB=8に該当するｷｰがありません"},
      {{"-e", "ROX.EXE"}, "-eの直後にﾌｧｲﾙ名がありません(空けずに続けて書きます)"},
      {{"-i", "-h"}, "-iの直後にﾌｧｲﾙ名がありません(空けずに続けて書きます)"},
      {{"ROX@表示=1"}, "ROX@表示=1に該当するｷｰがありません"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(to_shift_jis(arg));
    const ToolRun result = run(args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(to_shift_jis(c.message), result.out);
    EXPECT_EQ("", result.err);
    expect_untouched();
  }
}

// A bare name that only other spellings match, two or more of them in one
// folder, is refused with two of them named, before anything is touched.
TEST_F(RoxcustOptionsTest, NamesThatDifferOnlyInLetterCaseAreRefused) {
  ASSERT_TRUE(write_file(dir_.file("rox.exe"), exe_));
  ASSERT_TRUE(write_file(dir_.file("Rox.Exe"), exe_));
  ASSERT_TRUE(write_file(dir_.file("rox.cfg"), "ROX@TAB=4\r\n"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    names.push_back(entry.path().filename().string());
  }
  if (names.size() != 5) GTEST_SKIP() << "the file system folds letter case";
  const std::string here = std::filesystem::canonical(dir_.path()).string() + "/";
  const std::string refusal = "は大文字と小文字だけが違うので、どちらか決められません";
  const struct {
    std::vector<std::string> args;
    std::string message;  // UTF-8
  } kCases[] = {
      {{"-eROX.exe"}, here + "ROX.EXEと" + here + "Rox.Exe" + refusal},
      {{"-r", "-d7489", "-t24576", "-erox.EXE"}, here + "ROX.EXEと" + here + "Rox.Exe" + refusal},
      {{"-iRox.cfg"}, here + "ROX.CFGと" + here + "rox.cfg" + refusal},
      {{"ROX@TAB=8", "-irox.CFG"}, here + "ROX.CFGと" + here + "rox.cfg" + refusal},
  };
  const std::string before = dir_.snapshot();
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(to_shift_jis(c.message), result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(before, dir_.snapshot());
  }
}

// --show and --check refuse an argument they would not read, naming it on
// standard error: their standard output is for their data alone.
TEST_F(RoxcustOptionsTest, InspectingCommandsRefuseArgumentsTheyDoNotRead) {
  const struct {
    std::vector<std::string> args;
    std::string message;  // UTF-8
  } kCases[] = {
      {{"--show", "-eROX.EXE", "ROX@TAB=1"}, "ROX@TAB=1は--showと同時に指定できません\n"},
      {{"--show", "-r", "-d1", "-t1"}, "-rは--showと同時に指定できません\n"},
      {{"-iROX.CFG", "--show"}, "-iROX.CFGは--showと同時に指定できません\n"},
      {{"--check", "ROX@TAB=1"}, "ROX@TAB=1は--checkと同時に指定できません\n"},
      {{"--check", "-d7489"}, "-d7489は--checkと同時に指定できません\n"},
      {{"--check", "-t24576"}, "-t24576は--checkと同時に指定できません\n"},
      {{"--check", "-eROX.EXE"}, "-eROX.EXEは--checkと同時に指定できません\n"},
      {{"--show", "--check"}, "--showは--checkと同時に指定できません\n"},
      // Any refusal of such a command line goes to standard error.
      {{"--show", "-x"}, "-xは不明なｵﾌﾟｼｮﾝです"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(to_shift_jis(c.message), result.err);
    expect_untouched();
  }
}

// The same runs under the locales a user may have: the first set, non-empty
// one of LC_ALL, LC_CTYPE and LANG chooses.
TEST_F(RoxcustOptionsTest, FormFollowsTheLocale) {
  const bool follows = platform::message_form_follows_locale();
  const struct {
    std::vector<std::string> locale;
    bool utf8;
  } kCases[] = {
      {{}, false},
      {{"LC_ALL=C"}, false},
      {{"LC_ALL=C", "LANG=ja_JP.UTF-8"}, false},
      {{"LANG=ja_JP.SJIS"}, false},
      {{"LANG=ja_JP.UTF-8"}, true},
      {{"LC_ALL=C.UTF-8", "LANG=C"}, true},
      {{"LC_ALL=", "LANG=ja_JP.UTF-8"}, true},
      {{"LC_ALL=", "LC_CTYPE=ja_JP.utf8", "LANG=C"}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.locale));
    const bool utf8 = c.utf8 && follows;
    const ToolRun refused = run({"-x"}, c.locale);
    EXPECT_EQ(1, refused.exit_code);
    EXPECT_EQ(utf8 ? "-xは不明なｵﾌﾟｼｮﾝです\n" : to_shift_jis("-xは不明なｵﾌﾟｼｮﾝです"), refused.out);
    const ToolRun usage = run({"-h"}, c.locale);
    EXPECT_EQ(0, usage.exit_code);
    EXPECT_EQ(utf8 ? std::string(kRoxcustUsage) : to_shift_jis(kRoxcustUsage), usage.err);
    expect_untouched();
  }
}

// A patch says what it did in the readable form too, with the file names as
// they were given; a failure says what its error number means.
TEST_F(RoxcustOptionsTest, ReadableForm) {
  if (!platform::message_form_follows_locale())
    GTEST_SKIP() << "this host takes the form from its console";
  const struct {
    std::vector<std::string> args;
    int exit_code;
    const char* out;
  } kCases[] = {
      {{"-r", "-d7489", "-t24576"},
       0,
       "ROXの初期値の定義情報をROX.EXEに組み込みました\n"
       "旧ROX.EXEのタイムスタンプの書換えに成功しました\n"
       "これで差分によるレベルアップが可能になりました。\n"},
      {{"-enone/ROX.EXE", "-r", "-d7489", "-t24576"},
       1,
       "none/ROX.EXEのｵｰﾌﾟﾝに失敗しました [ 2 ] ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    const ToolRun result = run(c.args, {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(c.exit_code, result.exit_code);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ("", result.err);
  }
}

}  // namespace
}  // namespace customizer
