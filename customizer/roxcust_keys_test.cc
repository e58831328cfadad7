// End to end: the built roxcust's --keys. The reference is the key
// reference's own, in the form of the user's messages; the names after
// --keys pick entries, never a direct line; a name that picks nothing and
// any other option are refused on standard error; nothing is touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customizer/explain/key_reference.h"
#include "testing/roxcust_usage.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

using platform::ToolRun;

class RoxcustKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    ASSERT_TRUE(write_old_executable(dir_.file("ROX.EXE"), build_executable({})));
    ASSERT_TRUE(write_file(dir_.file("ROX.CFG"), "ROX@TAB=2\r\n"));
    before_ = dir_.snapshot();
  }

  // A run in the folder with the locale `locale`, which touches nothing.
  ToolRun run(const std::vector<std::string>& args, const char* locale = "LC_ALL=C") {
    platform::ToolSetup setup = platform::folder_setup(dir_.path());
    setup.variables = {locale};
    const ToolRun result = platform::run_tool(ROXCUST_PATH, args, setup);
    EXPECT_EQ(before_, dir_.snapshot());
    return result;
  }

  ScratchDirectory dir_;
  std::string before_;
};

TEST_F(RoxcustKeysTest, PrintsTheReferenceInTheMessagesForm) {
  const ReferenceForm sjis = {.english = false, .encoding = platform::MessageEncoding::kShiftJis};
  const ToolRun whole = run({"--keys"});
  EXPECT_EQ(0, whole.exit_code);
  EXPECT_EQ(print_key_reference(sjis), whole.out);
  EXPECT_EQ("", whole.err);

  // Names in any spelling, in the order given; a key name is no direct line.
  const ToolRun named = run({"--keys", "tab", "ROX@MOUSESPEED=", "[startcommand]"});
  EXPECT_EQ(0, named.exit_code);
  EXPECT_EQ(0u, named.out.find(to_shift_jis("ROX@TAB=\n    タブの幅\n    値: 1, 2, 4, 8\n")))
      << named.out;
  EXPECT_NE(std::string::npos, named.out.find("\n\nROX@MOUSESPEED=\n")) << named.out;
  EXPECT_NE(std::string::npos, named.out.find("\n\n[STARTCOMMAND]")) << named.out;
  EXPECT_EQ("", named.err);

  // The same words in UTF-8 for a UTF-8 locale.
  if (platform::message_form_follows_locale()) {
    const ToolRun readable = run({"--keys", "TAB", "MOUSESPEED"}, "LC_ALL=C.UTF-8");
    EXPECT_EQ(0, readable.exit_code);
    EXPECT_EQ(run({"--keys", "TAB", "MOUSESPEED"}).out, to_shift_jis(readable.out));
  }
}

TEST_F(RoxcustKeysTest, RefusalsGoToStandardError) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } kCases[] = {
      {{"--keys", "TAB", "TABB"}, "TABBに該当するｷｰやﾘｽﾄはありません(ROX@TAB=のことですか)\n"},
      {{"--keys", "[STARTCOMAND]"},
       "[STARTCOMAND]に該当するｷｰやﾘｽﾄはありません([STARTCOMMAND]のことですか)\n"},
      {{"--keys", "QQQQQQQQ"}, "QQQQQQQQに該当するｷｰやﾘｽﾄはありません\n"},
      {{"--keys", "TAB", "-eROX.EXE"}, "-eROX.EXEは--keysと同時に指定できません\n"},
      {{"ROX@TAB=8", "--keys"}, "ROX@TAB=8は--keysと同時に指定できません\n"},
      {{"--keys", "-x"}, "-xは不明なｵﾌﾟｼｮﾝです"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(to_shift_jis(c.err), result.err);
  }
  // -h still stops the reading.
  const ToolRun help = run({"--keys", "TAB", "-h", "-x"});
  EXPECT_EQ(0, help.exit_code);
  EXPECT_EQ(to_shift_jis(kRoxcustUsage), help.err);
}

}  // namespace
}  // namespace customizer
