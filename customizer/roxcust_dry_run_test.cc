// End to end: the built roxcust's --diff on the example executable and
// configuration file. It answers as diff(1) does (0: the patch would change
// nothing, 1: it would, 2: trouble), prints each change on standard output
// and every message on standard error, and writes nothing: the folder holds
// the same files with the same bytes and times after every run, and no
// journal.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "customizer/roxcust_run.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

using platform::ToolRun;

std::string example(std::string_view name) {
  return std::string(ROX_TESTDATA_DIR) + "/../examples/" + std::string(name);
}

std::string as_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// 1994-10-01 12:00:00 in the tests' time zone, nine hours east of UTC.
constexpr platform::HostTime kCfgTime = {780980400, 0};
constexpr char kStampKept[] = "; タイムスタンプ 1994-10-01 12:00:00 (-d7489 -t24576)（変更なし）\n";

class RoxcustDryRunTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    cfg_ = as_text(read_file(example("ROX.CFG")));
    ASSERT_FALSE(cfg_.empty());
    ASSERT_TRUE(write_old_executable(dir_.file("ROX.EXE"), read_file(example("ROX.EXE"))));
    write_cfg(cfg_);
  }

  void write_cfg(const std::string& bytes) {
    ASSERT_TRUE(write_file(dir_.file("ROX.CFG"), bytes));
    ASSERT_TRUE(set_last_write_time(dir_.file("ROX.CFG"), kCfgTime));
  }

  // The example configuration with `line` in place of `before`.
  std::string cfg_with(const std::string& before, const std::string& line) const {
    std::string bytes = cfg_;
    const size_t at = bytes.find(before);
    EXPECT_NE(std::string::npos, at) << before;
    return at == std::string::npos ? bytes : bytes.replace(at, before.size(), line);
  }

  ToolRun run(const std::vector<std::string>& args) const {
    return platform::run_tool(ROXCUST_PATH, args, platform::folder_setup(dir_.path()));
  }

  // A dry run: what it prints and exits with, the folder as it was.
  ToolRun dry_run(const std::vector<std::string>& args) const {
    const std::string before = dir_.snapshot();
    const ToolRun result = run(args);
    EXPECT_EQ(before, dir_.snapshot()) << "a dry run changed the folder";
    return result;
  }

  ScratchDirectory dir_;
  std::string cfg_;
};

// The shipped executable holds the built-in block: the example changes it,
// and a patch makes the executable up to date.
TEST_F(RoxcustDryRunTest, APatchLeavesNothingToChange) {
  const ToolRun before = dry_run({"--diff"});
  EXPECT_EQ(1, before.exit_code) << before.err;
  EXPECT_NE(std::string::npos, before.out.find("\nROX@TAB=4 -> ROX@TAB=8\n")) << before.out;
  EXPECT_NE(std::string::npos, before.out.find("[STARTCOMMAND]\n+")) << before.out;
  EXPECT_TRUE(before.out.ends_with(" -> 1994-10-01 12:00:00 (-d7489 -t24576)\n")) << before.out;
  EXPECT_EQ("", before.err);

  ASSERT_EQ(0, run({}).exit_code);
  const ToolRun after = dry_run({"--diff"});
  EXPECT_EQ(0, after.exit_code) << after.err;
  EXPECT_EQ(to_shift_jis(std::string("; 変わる設定はありません\n") + kStampKept), after.out);
  EXPECT_EQ("", after.err);
}

// After a patch with the example, each command line says what it would
// change, or why it cannot tell.
TEST_F(RoxcustDryRunTest, EachChangeIsToldAndTroubleExitsTwo) {
  ASSERT_EQ(0, run({}).exit_code);
  const std::string tab_changed = "ROX@TAB=8 -> ROX@TAB=2\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string cfg;  // empty: the example
    int exit_code;
    std::string out;  // the whole report (UTF-8); with `contains`, a part of it
    bool contains;
    std::string err;  // a part of it (UTF-8); empty: nothing on standard error
  } kCases[] = {
      {"a direct line", {"--diff", "ROX@TAB=2"}, "", 1, tab_changed + kStampKept, false, ""},
      {"one key changed in the file",
       {"--diff"},
       cfg_with("ROX@TAB=8\r\n", "ROX@TAB=2\r\n"),
       1,
       tab_changed + kStampKept,
       false,
       ""},
      {"a list entry added",
       {"--diff"},
       cfg_with("[ENDCOMMAND]\r\n", "TREE=TREE /F\r\n[ENDCOMMAND]\r\n"),
       1,
       std::string("[STARTCOMMAND]\n+TREE=TREE /F\n[ENDCOMMAND]\n") + kStampKept,
       false,
       ""},
      {"the time alone",
       {"--stamp", "--time=2024-05-01T10:00", "--diff"},
       "",
       1,
       "; 変わる設定はありません\n; タイムスタンプ 1994-10-01 12:00:00 (-d7489 -t24576) -> "
       "2024-05-01 10:00:00 (-d22689 -t20480)\n",
       false,
       ""},
      {"a reset",
       {"-r", "--time=1994-10-01T12:00", "--diff"},
       "",
       1,
       "ROX@TAB=8 -> ROX@TAB=4\n",
       true,
       ""},
      {"a missing configuration file",
       {"--diff", "-iNONE.CFG"},
       "",
       2,
       "",
       false,
       "NONE.CFGがありません"},
      {"a missing executable", {"-eNONE.EXE", "--diff"}, "", 2, "", false, "NONE.EXEがありません"},
      {"a refused command line", {"-x", "--diff"}, "", 2, "", false, "-xは不明なｵﾌﾟｼｮﾝです"},
      {"an option a patch does not read",
       {"--diff", "-oX.CFG"},
       "",
       2,
       "",
       false,
       "-oX.CFGは--showと一緒にしか使えません"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    write_cfg(c.cfg.empty() ? cfg_ : c.cfg);
    const ToolRun result = dry_run(c.args);
    EXPECT_EQ(c.exit_code, result.exit_code);
    if (c.contains) {
      EXPECT_NE(std::string::npos, result.out.find(to_shift_jis(c.out))) << result.out;
    } else {
      EXPECT_EQ(to_shift_jis(c.out), result.out);
    }
    if (c.err.empty()) {
      EXPECT_EQ("", result.err);
    } else {
      EXPECT_NE(std::string::npos, result.err.find(to_shift_jis(c.err))) << result.err;
    }
  }
}

// Output that cannot be written (a full disk) is trouble too, said on
// standard error.
TEST_F(RoxcustDryRunTest, AReportThatCannotBeWrittenIsTrouble) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full on this host";
  const std::string before = dir_.snapshot();
  const std::string exe_option = "-e" + dir_.file("ROX.EXE");
  const std::string cfg_option = "-i" + dir_.file("ROX.CFG");
  const char* const argv[] = {"roxcust", "--diff", exe_option.c_str(), cfg_option.c_str()};
  platform::CapturedOutput err;
  EXPECT_EQ(RunStatus::kDryRunFailed,
            run_roxcust(4, argv, platform::MessageEncoding::kShiftJis, full, err.stream()));
  EXPECT_EQ(to_shift_jis("標準出力に書き込めません [ " + std::to_string(ENOSPC) + " ]\n"),
            err.take());
  std::fclose(full);
  EXPECT_EQ(before, dir_.snapshot());
}

}  // namespace
}  // namespace customizer
