// End to end: the built roxcust asked with --show for the configuration that
// a synthetic executable holds. What it prints is compared byte for byte and
// read back in file mode; the executable keeps its bytes and its time, and a
// failure prints the patcher's own message on standard error, nothing on
// standard output, and exits with 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "customizer/config_block.h"
#include "customizer/config_printer.h"
#include "customizer/first_group_keys.h"
#include "customizer/roxcust_run.h"
#include "testing/expected_block.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

constexpr size_t kBlockOffset = 0x11000;  // beyond the first 64 KiB

using platform::ToolRun;

std::string as_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class RoxcustShowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    exe_ = dir_.file("ROX.EXE");
    const std::vector<uint8_t> cfg = read_file(ROX_TESTDATA_DIR "/customizer/every_key.cfg");
    block_ = compiled_block(as_text(cfg));
    before_ = build_executable({.block_offset = kBlockOffset, .block = &block_});
    ASSERT_TRUE(write_old_executable(exe_, before_));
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
};

// The printed file is the printer's, named for the located executable, and
// nothing is written.
TEST_F(RoxcustShowTest, PrintsTheConfigurationAndChangesNothing) {
  const std::string printed = print_config(block_, exe_);
  const auto after_first_line = [](const std::string& text) {
    return text.substr(text.find("\r\n"));
  };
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
      EXPECT_EQ(as_text(result.out_bytes), printed);
    } else {
      EXPECT_EQ(after_first_line(as_text(result.out_bytes)), after_first_line(printed));
    }
    expect_unchanged(before_);
  }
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
  EXPECT_EQ(as_text(result.out_bytes), print_config(block_, exe_));
  expect_unchanged(before_);
}

// The promise: what --show prints, given to file mode for another
// executable, puts the same block there.
TEST_F(RoxcustShowTest, ItsOutputPatchesTheSameBlockIntoAnotherExecutable) {
  const ToolRun shown = run({"--show"});
  ASSERT_EQ(0, shown.exit_code);
  ASSERT_TRUE(write_file(dir_.file("SHOWN.CFG"), shown.out_bytes));
  const std::string other = dir_.file("OTHER.EXE");
  ASSERT_TRUE(write_file(other, build_executable({.block_offset = 0x200})));
  const ToolRun patched = run({"-eOTHER.EXE", "-iSHOWN.CFG"});
  ASSERT_EQ(0, patched.exit_code) << as_text(patched.out_bytes);
  const std::vector<uint8_t> bytes = read_file(other);
  ASSERT_GE(bytes.size(), 0x200 + kConfigBlockSize);
  EXPECT_TRUE(std::equal(block_.bytes, block_.bytes + kConfigBlockSize, bytes.begin() + 0x200));
}

// After a reset the executable holds the built-in block, and shows it.
TEST_F(RoxcustShowTest, AfterAResetItShowsTheBuiltinBlock) {
  ASSERT_EQ(0, run({"-r", "-d7489", "-t24576"}).exit_code);
  const ToolRun shown = run({"--show"});
  EXPECT_EQ(0, shown.exit_code);
  EXPECT_EQ(as_text(shown.out_bytes), print_config(kBuiltinBlock, exe_));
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
  const RunStatus status = run_roxcust(3, argv, out.stream(), err.stream());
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

}  // namespace
}  // namespace customizer
