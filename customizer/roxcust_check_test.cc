// End to end: the built roxcust's --check on configuration files in a scratch
// directory. The report on the mistakes example is compared byte for byte
// with its golden file; no run writes a file or changes a time, and none
// needs an executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/message_encoding.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"

namespace customizer {
namespace {

constexpr platform::HostTime kOldTime = {1600000000, 123456700};  // Windows keeps 100 ns

struct ToolRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string example(std::string_view name) {
  return std::string(ROX_TESTDATA_DIR) + "/../examples/" + std::string(name);
}

std::string as_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class RoxcustCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    std::error_code error;
    std::filesystem::create_directory(dir_.file("examples"), error);
    ASSERT_FALSE(error) << error.message();
  }

  // Puts `bytes` at `name` in the scratch directory with an old time, to be
  // checked by expect_unchanged.
  void place(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir_.file(name);
    ASSERT_TRUE(write_file(path, bytes));
    ASSERT_TRUE(set_last_write_time(path, kOldTime));
    placed_.push_back({path, bytes});
  }

  void expect_unchanged() const {
    for (const auto& [path, bytes] : placed_) {
      SCOPED_TRACE(path);
      EXPECT_EQ(bytes, read_file(path));
      EXPECT_EQ(kOldTime.seconds, last_write_time(path).seconds);
      EXPECT_EQ(kOldTime.nanoseconds, last_write_time(path).nanoseconds);
    }
  }

  ToolRun run(const std::vector<std::string>& args, const std::string& locale = "LC_ALL=C") {
    ScratchDirectory capture;
    platform::ProgramSetup program;
    program.directory = dir_.path();
    program.own_environment = true;
    program.environment = {"PATH=" + dir_.file("no-such-directory"), locale};
    ToolRun result;
    const int error = platform::run_program(ROXCUST_PATH, args, program, capture.file("out"),
                                            capture.file("err"), &result.exit_code);
    EXPECT_EQ(0, error) << "roxcust could not be started";
    // Read as text: where the host ends a printed line with CR LF, '\n' comes back.
    result.out = platform::read_text_file(capture.file("out"));
    result.err = platform::read_text_file(capture.file("err"));
    return result;
  }

  ScratchDirectory dir_;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> placed_;
};

TEST_F(RoxcustCheckTest, TheMistakesExampleGivesItsGoldenReport) {
  const std::vector<uint8_t> mistakes = read_file(example("ROX_MISTAKES.CFG"));
  const std::vector<uint8_t> golden = read_file(example("ROX_MISTAKES.check"));
  ASSERT_FALSE(mistakes.empty());
  ASSERT_FALSE(golden.empty());
  place("examples/ROX_MISTAKES.CFG", mistakes);
  place("ROX.EXE", build_executable({}));  // there, but not needed

  const ToolRun result = run({"--check", "-iexamples/ROX_MISTAKES.CFG"});
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(as_text(golden), result.out);
  EXPECT_EQ("", result.err);
  expect_unchanged();
}

TEST_F(RoxcustCheckTest, ACleanFileSaysNothingAndNeedsNoExecutable) {
  place("ROX.CFG", read_file(example("ROX.CFG")));
  const ToolRun result = run({"--check"});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ("", result.out);
  EXPECT_EQ("", result.err);
  expect_unchanged();
}

TEST_F(RoxcustCheckTest, AFileThatCannotBeReadIsTheReadersFailure) {
  static const struct {
    const char* name;
    std::vector<std::string> args;
    const char* expected_utf8;
  } kCases[] = {
      {"not found", {"--check", "-iNOPE.CFG"}, "NOPE.CFGがありません"},
      {"default name not found", {"--check"}, "ROX.CFGがありません"},
      {"a folder", {"--check", "-i./examples"}, "./examplesがありません"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(to_shift_jis(c.expected_utf8), result.out);
  }
}

// Whether this host takes the messages' form from the locale variables.
// Windows does not: its tools print UTF-8 only to a console on code page
// 65001, and Shift-JIS to a file, as here.
bool form_follows_locale() {
  const char* old = std::getenv("LC_ALL");
  const std::string saved = old != nullptr ? old : "";
  platform::set_environment_variable("LC_ALL", "C.UTF-8");
  const bool follows = platform::detect_message_encoding() == platform::MessageEncoding::kUtf8;
  platform::set_environment_variable("LC_ALL", old != nullptr ? saved.c_str() : nullptr);
  return follows;
}

TEST_F(RoxcustCheckTest, FindingsFollowTheMessagesForm) {
  place("examples/ROX.CFG", {'M', 'O', 'U', 'S', 'E', '=', 'Y', 'E', 'S', '\r', '\n'});
  const ToolRun result = run({"--check", "-iexamples/ROX.CFG"}, "LANG=ja_JP.UTF-8");
  EXPECT_EQ(1, result.exit_code);
  const std::string finding = "examples/ROX.CFG:1: ROX@がないためROX@MOUSE=に該当しません\n";
  EXPECT_EQ(form_follows_locale() ? finding : to_shift_jis(finding), result.out);
  expect_unchanged();
}

}  // namespace
}  // namespace customizer
