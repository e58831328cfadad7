// End to end: the built roxcust given a date and time as typed (--time=),
// and asked to set the executable's time alone (--stamp). A reset takes the
// typed stamp at both ends of the DOS range, midnight included, and
// refuses anything else with the range; a stamp leaves every byte of the
// executable as it was and gives it the configuration file's time or the
// typed one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customizer/config/config_block.h"
#include "platform/dos_time.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

using platform::ToolRun;

constexpr size_t kBlockOffset = 0x3000;

class RoxcustStampTest : public testing::Test {
 protected:
  // The typed times are local times of the runs' zone, which this process
  // takes too to work out the seconds they are.
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    if (!platform::set_time_zone(platform::kTestTimeZone)) {
      GTEST_SKIP() << "this process cannot take the runs' time zone";
    }
    exe_ = dir_.file("ROX.EXE");
    const ConfigBlock block = old_block();  // not the built-in block: a reset shows
    before_ = build_executable({.block_offset = kBlockOffset, .block = &block});
    ASSERT_TRUE(write_old_executable(exe_, before_));
    ASSERT_TRUE(write_file(dir_.file("ROX.CFG"), "ROX@TAB=2\r\n"));
    ASSERT_TRUE(
        set_last_write_time(dir_.file("ROX.CFG"), {platform::epoch_from_dos_stamp(kCfgStamp), 0}));
  }

  void TearDown() override { platform::set_time_zone(nullptr); }

  ToolRun run(const std::vector<std::string>& args) const {
    return platform::run_tool(ROXCUST_PATH, args, platform::folder_setup(dir_.path()));
  }

  // The executable's bytes are `bytes` and its time the stamp's, to the
  // second.
  void expect_executable(const std::vector<uint8_t>& bytes, platform::DosStamp stamp) const {
    EXPECT_EQ(bytes, read_file(exe_));
    const platform::HostTime time = last_write_time(exe_);
    EXPECT_EQ(platform::epoch_from_dos_stamp(stamp), time.seconds);
    EXPECT_EQ(0, time.nanoseconds);
  }

  static constexpr platform::DosStamp kCfgStamp = {7489, 24576};  // 1994-10-01 12:00:00

  ScratchDirectory dir_;
  std::string exe_;
  std::vector<uint8_t> before_;
};

// A typed time is what reset mode's -d and -t would hold, at the ends of the
// range too; 00:00:00 counts, where -t0 means "not given".
TEST_F(RoxcustStampTest, ResetTakesTheTypedTimeAtTheEdges) {
  std::vector<uint8_t> reset = before_;
  place_bytes(&reset, kBlockOffset, kBuiltinBlock.bytes);
  const struct {
    std::string time;
    platform::DosStamp stamp;
  } kCases[] = {
      {"--time=1980-01-01T00:00", {33, 0}},
      {"--time=2107-12-31 23:59:59", {65439, 49021}},  // the odd second rounded down
      {"--time=1994-10-01t12:00:01", {7489, 24576}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.time);
    ASSERT_TRUE(write_old_executable(exe_, before_));
    const ToolRun result = run({"-r", c.time});
    EXPECT_EQ(0, result.exit_code) << result.out;
    EXPECT_EQ(to_shift_jis("ROXの初期値の定義情報をROX.EXEに組み込みました\n旧ROX."
                           "EXEのタイムスタンプの書換えに成功"
                           "しました\nこれで差分によるレベルアップが可能になりました。\n"),
              result.out);
    expect_executable(reset, c.stamp);
  }
}

TEST_F(RoxcustStampTest, AnyOtherTimeIsRefusedWithTheRange) {
  const std::string range =
      "は使えない日時です(YYYY-MM-DDTHH:MM[:SS]の形で1980-01-01 00:00:00～2107-12-31 23:59:59)\n";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"-r", "--time=1979-12-31T23:59:59"}, "--time=1979-12-31T23:59:59" + range},
      {{"-r", "--time=2108-01-01T00:00"}, "--time=2108-01-01T00:00" + range},
      {{"-r", "--time=1994-02-29T12:00"}, "--time=1994-02-29T12:00" + range},
      {{"--stamp", "--time=1994-10-01"}, "--time=1994-10-01" + range},
      {{"-r", "--time"}, "--time" + range},
      {{"-r", "-d33", "-t0"}, "-d日付 -t時間 の両方のオプションを指定して下さい"},
      {{"-r", "-d7489", "--time=1994-10-01T12:00"}, "-d7489は--timeと同時に指定できません\n"},
      {{"--time=1994-10-01T12:00"}, "--time=1994-10-01T12:00は-rか--stampと一緒にしか使えません\n"},
      {{"--stamp", "-iROX.CFG", "--time=1994-10-01T12:00"},
       "-iROX.CFGは--timeと同時に指定できません\n"},
      {{"--stamp", "-r"}, "-rは--stampと同時に指定できません\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun result = run(c.args);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(to_shift_jis(c.message), result.out);
    EXPECT_EQ("", result.err);
    EXPECT_TRUE(is_unchanged(exe_, before_));
  }
}

// The block stays byte for byte (a block that is not the built-in one, nor
// the configuration file's); only the time changes, as the message says.
TEST_F(RoxcustStampTest, StampSetsTheTimeAlone) {
  const struct {
    std::vector<std::string> args;
    platform::DosStamp stamp;
    std::string out;
  } kCases[] = {
      {{"--stamp"}, kCfgStamp, "ROX.CFGのタイムスタンプをROX.EXEに書換えました\n"},
      {{"--stamp", "-eROX.EXE", "-iROX.CFG"},
       kCfgStamp,
       "ROX.CFGのタイムスタンプをROX.EXEに書換えました\n"},
      {{"--stamp", "--time=2024-05-01T10:00"},
       {22689, 20480},
       "ROX.EXEの日付と時間を2024-05-01 10:00:00に書換えました\n"},
      {{"--time=1980-01-01T00:00", "--stamp"},
       {33, 0},
       "ROX.EXEの日付と時間を1980-01-01 00:00:00に書換えました\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ASSERT_TRUE(write_old_executable(exe_, before_));
    const ToolRun result = run(c.args);
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ(to_shift_jis(c.out), result.out);
    EXPECT_EQ("", result.err);
    expect_executable(before_, c.stamp);
  }
}

}  // namespace
}  // namespace customizer
