// End to end: the built roxcust's --check on configuration files in a scratch
// directory. The report on the mistakes example is compared byte for byte
// with its golden file; no run writes a file or changes a time, and none
// needs an executable.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

using platform::ToolRun;
using platform::ToolSetup;

std::string example(std::string_view name) {
  return std::string(ROX_TESTDATA_DIR) + "/../examples/" + std::string(name);
}

std::string as_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The report of the file named `shown`: each of `lines` (":LINE: message"
// and its line feed) after the name.
std::string report_of(const std::string& shown, std::string_view lines) {
  std::string report;
  for (size_t at = 0; at < lines.size();) {
    const size_t end = lines.find('\n', at) + 1;
    report += shown;
    report += lines.substr(at, end - at);
    at = end;
  }
  return report;
}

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
    ASSERT_TRUE(write_old_executable(path, bytes));
    placed_.push_back({path, bytes});
  }

  void expect_unchanged() const {
    for (const auto& [path, bytes] : placed_) EXPECT_TRUE(is_unchanged(path, bytes));
  }

  // Runs roxcust with `args` in the scratch directory, with a PATH that names
  // nothing and the variable `locale`.
  ToolRun run(const std::vector<std::string>& args, const std::string& locale = "LC_ALL=C") {
    return platform::run_tool(
        ROXCUST_PATH, args,
        {.directory = dir_.path(), .path = dir_.file("no-such-directory"), .variables = {locale}});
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

// What a patch drops without a word is found: a CR that ends no line (a file
// saved with CR alone is one line, of which the first key takes its part),
// and a value that its key reads up to bytes that are no blank or tab.
// Blanks and tabs after the value are no finding.
TEST_F(RoxcustCheckTest, WhatThePatchDropsSilentlyIsFound) {
  const struct {
    const char* name;
    std::string text;
    std::string report;  // UTF-8, after "./A.CFG"
  } kCases[] = {
      {"CR alone ends no line", "ROX@TAB=2\rROX@EDITOR=VZ\rROX@MOUSE=YES\r",
       ":1: 行の途中にCRがあります→CRだけでは改行にならず、後ろも同じ行として読まれます\n"},
      {"a number and more", "ROX@TAB=2junk\r\n", ":1: 「2junk」のうち「2」だけが読まれます\n"},
      {"a word and more", "ROX@BINARYEDIT=RED -s -x\r\nROX@HELP=YES please\r\n",
       ":1: 「RED -s -x」のうち「RED -s」だけが読まれます\n"
       ":2: 「YES please」のうち「YES」だけが読まれます\n"},
      {"blanks and tabs after", "ROX@TAB=2 \t \r\nROX@HELP=YES\t\r\nROX@EDITTOPLINE=TOP  \r\n", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    place("A.CFG", {c.text.begin(), c.text.end()});
    const ToolRun result = run({"--check", "-i./A.CFG"});
    EXPECT_EQ(c.report.empty() ? 0 : 1, result.exit_code);
    EXPECT_EQ(to_shift_jis(report_of("./A.CFG", c.report)), result.out);
  }
}

TEST_F(RoxcustCheckTest, AFileThatCannotBeReadIsTheReadersFailure) {
  static const struct {
    const char* name;
    std::vector<std::string> args;
    const char* expected_utf8;
  } kCases[] = {
      {"not found", {"--check", "-iNOPE.CFG"}, "NOPE.CFGがありません"},
      {"default name not found", {"--check"}, "ROX.CFGがありません"},
      {"a folder", {"--check", "-i./examples"}, "./examplesのｵｰﾌﾟﾝに失敗しました [ 21 ]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(to_shift_jis(c.expected_utf8), result.err);
  }
}

// Every line a finding, far more of them than are shown: the report is
// printed as it goes, in line order, in the address space a small program
// has, and ends with the number of the findings it did not show.
TEST_F(RoxcustCheckTest, AHugeReportInLittleMemory) {
  if (built_with_address_sanitizer()) {
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit would leave";
  }
  constexpr int kLines = 400000;
  std::string text;
  for (int i = 0; i < kLines; ++i) text += i % 2 == 0 ? "X\r\n" : "ROX@TAB=eight\r\n";
  place("BIG.CFG", {text.begin(), text.end()});
  ToolSetup setup = {.directory = dir_.path(), .variables = {"LC_ALL=C"}};
  setup.limits.address_space = uint64_t{8} << 20;
  if (platform::run_tool(ROXCUST_PATH, {"--version"}, setup).exit_code != 0) {
    GTEST_SKIP() << "the tool does not start in 8 MiB here";
  }
  const ToolRun result = platform::run_tool(ROXCUST_PATH, {"--check", "-i./BIG.CFG"}, setup);
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ("", result.err);
  std::string expected;
  for (int line = 1; line <= 1000; ++line) {
    expected +=
        "./BIG.CFG:" + std::to_string(line) + ": " +
        (line % 2 == 1 ? "どのｷｰにも該当しない行です\n" : "「eight」では何も変わりません\n");
  }
  expected += "表示は1000件までです→ほかに" + std::to_string(kLines - 1000) + "件あります\n";
  EXPECT_EQ(to_shift_jis(expected), result.out);
  expect_unchanged();
}

// `roxcust --check | head -n 1` on a report far larger than a pipe holds
// (1000 findings, each naming a file of a long name): the run ends at the
// first write after head has gone, by SIGPIPE, with no message, so that the
// pipe cannot pass for a clean file.
TEST_F(RoxcustCheckTest, AReportCutShortByHeadEndsBySigpipe) {
#ifndef SIGPIPE
  GTEST_SKIP() << "no POSIX shell here";
#else
  const std::string name = std::string(200, 'n') + ".CFG";
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "X\r\n";
  place(name, {text.begin(), text.end()});
  platform::run_shell("{ \"$0\" --check -i./\"$1\"; echo $? > STATUS; } | head -n 1",
                      {ROXCUST_PATH, name}, dir_.path());
  EXPECT_EQ(std::to_string(128 + SIGPIPE) + "\n", platform::read_text_file(dir_.file("STATUS")));
  EXPECT_EQ("./" + name + ":1: " + to_shift_jis("どのｷｰにも該当しない行です") + "\n",
            platform::read_text_file(dir_.file("OUT")));
  EXPECT_EQ("", platform::read_text_file(dir_.file("ERR")));
  expect_unchanged();
#endif
}

// A UTF-8 file is said to be read as such, once, on line 1 (a notice, so a
// file with nothing else is clean); a character without a Shift-JIS code is
// told with its line, and the check goes on: in a comment as a notice (it
// refuses nothing), elsewhere as what refuses the patch.
TEST_F(RoxcustCheckTest, AUtf8FileIsCheckedAsFileModeReadsIt) {
  const auto bytes = [](std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  const std::string notice = ":1: UTF-8のﾌｧｲﾙとして読み、Shift-JISに変換します\n";
  const struct {
    const char* name;
    std::string text;
    int exit_code;
    std::string report;  // UTF-8, each line after "./NAME"
  } kCases[] = {
      {"A.CFG", "ROX@EDITTOPLINE=編集\r\n", 0, notice},
      {"C.CFG", "; 私の設定〜テスト\U0001F600\r\nROX@EDITTOPLINE=編集\r\n", 0,
       notice + ":1: (U+1F600)はShift-JISにない文字です→ROXに入らない行なので除いて読みます\n"},
      {"B.CFG", "; 編集\r\nROX@EDITTOPLINE=\U0001F600\r\nROX@TAB=x\r\n", 1,
       notice + ":2: (U+1F600)はShift-JISにない文字です→書き換えません\n" +
           ":3: 「x」では何も変わりません\n"},
  };
  ToolRun result;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    place(c.name, bytes(c.text));
    result = run({"--check", std::string("-i./") + c.name});
    EXPECT_EQ(c.exit_code, result.exit_code);
    EXPECT_EQ(to_shift_jis(report_of(std::string("./") + c.name, c.report)), result.out);
    EXPECT_EQ("", result.err);
  }
  result = run({"--check", "-i./B.CFG"}, "LANG=C.UTF-8");
  if (platform::message_form_follows_locale()) {
    EXPECT_NE(std::string::npos,
              result.out.find(":2: \U0001F600(U+1F600)はShift-JISにない文字です→書き換えません\n"));
  }
  EXPECT_EQ("", result.err);
  expect_unchanged();
}

TEST_F(RoxcustCheckTest, FindingsFollowTheMessagesForm) {
  place("examples/ROX.CFG", {'M', 'O', 'U', 'S', 'E', '=', 'Y', 'E', 'S', '\r', '\n'});
  const ToolRun result = run({"--check", "-iexamples/ROX.CFG"}, "LANG=ja_JP.UTF-8");
  EXPECT_EQ(1, result.exit_code);
  const std::string finding = "examples/ROX.CFG:1: ROX@がないためROX@MOUSE=に該当しません\n";
  EXPECT_EQ(platform::message_form_follows_locale() ? finding : to_shift_jis(finding), result.out);
  expect_unchanged();
}

}  // namespace
}  // namespace customizer
