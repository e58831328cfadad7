// A patch is all or nothing, end to end with the built roxcust: a run cut off
// after any change it makes to a file (a crash sweep through the test
// build's fault points), a flush that fails, a termination request during
// the write, and two runs at once on one executable. Each time the
// executable is afterwards the old one or the new one whole: its bytes, its
// size and its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "customizer/config_block.h"
#include "customizer/executable_reader.h"
#include "customizer/patch_journal.h"
#include "platform/fault_point.h"
#include "platform/file.h"
#include "platform/file_lock.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

constexpr size_t kBlockOffset = 0x5000;
// More changes than any run makes; a sweep that reaches it has gone wrong.
constexpr int kMostChanges = 40;

using platform::ToolRun;

// Runs the built roxcust in `cwd` with `args` and the variables `extra`
// added to a small environment of its own (a fault point must never reach
// this process's own file operations).
ToolRun run_roxcust(const std::string& cwd, const std::vector<std::string>& args,
                    const std::vector<std::string>& extra = {}, const ChildLimits& limits = {}) {
  return platform::run_tool(ROXCUST_PATH, args,
                            {.directory = cwd,
                             .time_zone = platform::kTestTimeZone,
                             .path = cwd,
                             .variables = extra,
                             .limits = limits});
}

// What a run may leave: the executable's bytes (and so its size) and time.
struct ExecutableState {
  std::vector<uint8_t> bytes;
  platform::HostTime time;

  bool operator==(const ExecutableState& other) const {
    return bytes == other.bytes && time.seconds == other.time.seconds &&
           time.nanoseconds == other.time.nanoseconds;
  }
};

ExecutableState state_of(const std::string& path) {
  return {read_file(path), last_write_time(path)};
}

// One kind of run on one kind of executable.
struct Scenario {
  const char* name;
  std::vector<std::string> args;
  size_t block_bytes;  // of the old block in the file; fewer than 8240: the block runs past the end
};

const Scenario kScenarios[] = {
    {"file mode", {}, kConfigBlockSize},
    {"file mode, block past the end", {}, 3000},
    {"direct line", {"ROX@TAB=2"}, kConfigBlockSize},
    {"direct line, block past the end", {"ROX@TAB=2"}, 3000},
    {"reset", {"-r", "-d7489", "-t24576"}, kConfigBlockSize},
    {"reset, block past the end", {"-r", "-d7489", "-t24576"}, 3000},
};

class PatchSafetyTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

  std::string exe() const { return dir_.file("ROX.EXE"); }
  std::string journal() const { return journal_path_for(exe()); }

  // The old executable and a configuration file, the journal gone.
  ExecutableState prepare(const Scenario& scenario) {
    std::error_code ignored;
    std::filesystem::remove(journal(), ignored);
    const std::vector<uint8_t> image =
        build_executable({.block_offset = kBlockOffset, .block_bytes = scenario.block_bytes});
    EXPECT_TRUE(write_old_executable(exe(), image));
    EXPECT_TRUE(write_file(dir_.file("ROX.CFG"), "ROX@SCROLLSPEED=5\nROX@TAB=4\n"));
    EXPECT_TRUE(set_last_write_time(dir_.file("ROX.CFG"), {760000000, 0}));
    return state_of(exe());
  }

  // The executable after the whole run, uncut.
  ExecutableState patched(const Scenario& scenario) {
    prepare(scenario);
    const ToolRun run = run_roxcust(dir_.path(), scenario.args);
    EXPECT_EQ(0, run.exit_code) << run.out;
    return state_of(exe());
  }

  // What the next run sees: it opens the executable with `access` (finding
  // and applying a journal) and reads its block. Returns what it printed.
  std::string next_run_opens(ExecutableAccess access, ConfigBlock* block) {
    platform::CapturedOutput out;
    OpenExecutable opened;
    const PatchResult read = read_executable(exe(), access, out.stream(), &opened);
    EXPECT_EQ(PatchStatus::kOk, read.status);
    *block = opened.block;
    platform::close_file(&opened.file);
    return out.take();
  }

  ScratchDirectory dir_;
};

TEST_F(PatchSafetyTest, RunCutOffAfterAnyChangeLeavesTheOldOrTheNewExecutable) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    const ExecutableState after = patched(scenario);
    // Ended after a change, or with a write cut in half; the next run
    // patches, or only reads (which applies a journal too).
    static const struct {
      const char* variable;
      ExecutableAccess next_run;
    } kCuts[] = {
        {"ROX_FAULT_AFTER", ExecutableAccess::kUpdate},
        {"ROX_FAULT_CUT", ExecutableAccess::kReadOnly},
    };
    for (const auto& [variable, next_run] : kCuts) {
      int k = 1;
      for (; k <= kMostChanges; ++k) {
        SCOPED_TRACE(testing::Message() << variable << "=" << k);
        const ExecutableState before = prepare(scenario);
        const ToolRun cut = run_roxcust(dir_.path(), scenario.args,
                                        {std::string(variable) + "=" + std::to_string(k)});
        if (k == 1 && cut.exit_code != platform::kFaultExitStatus) {
          GTEST_SKIP() << "built without fault points";
        }
        if (cut.exit_code != platform::kFaultExitStatus) {
          // Past the run's last change: the run was whole.
          EXPECT_EQ(0, cut.exit_code) << cut.out;
          EXPECT_TRUE(after == state_of(exe()));
          EXPECT_FALSE(platform::is_regular_file(journal().c_str()));
          break;
        }
        ConfigBlock seen;
        const std::string said = next_run_opens(next_run, &seen);
        const ExecutableState now = state_of(exe());
        const bool old_whole = now == before;
        EXPECT_TRUE(old_whole || now == after) << "the executable is a mix of old and new";
        EXPECT_FALSE(platform::is_regular_file(journal().c_str()));
        const std::vector<uint8_t>& bytes = now.bytes;
        EXPECT_EQ(0, std::memcmp(seen.bytes, bytes.data() + kBlockOffset,
                                 std::min(kConfigBlockSize, bytes.size() - kBlockOffset)));
        // A roll-back is told, and leaves the old executable.
        if (!said.empty()) {
          EXPECT_EQ(to_shift_jis(exe() + "の中断された更新を元に戻しました\n"), said);
          EXPECT_TRUE(old_whole);
        }
      }
      EXPECT_LT(k, kMostChanges);
      EXPECT_GT(k, 3) << "a run makes at least a journal, the block and a flush";
    }
  }
}

// The messages of a whole file-mode run in the scratch directory.
std::string file_mode_messages() {
  return to_shift_jis(
      "ROX.CFGの情報をROX.EXEに組み込みました\nROX.CFGのタイムスタンプをROX.EXEに書換えました\n");
}

TEST_F(PatchSafetyTest, FailedFlushPutsTheOldExecutableBack) {
  const Scenario& file_mode = kScenarios[0];
  const ExecutableState before = prepare(file_mode);
  ChildLimits limits;  // the executable is the first file that stays open
  limits.failing_calls = {FileCall::kSync};
  limits.failing_errno = ENOSPC;
  const ToolRun run = run_roxcust(dir_.path(), file_mode.args, {}, limits);
  if (run.exit_code == kChildCannotComply) GTEST_SKIP() << "seccomp filters are not allowed here";
  EXPECT_EQ(1, run.exit_code);
  EXPECT_EQ(file_mode_messages() + to_shift_jis(exe() + "の書き込みを確定できません [ " +
                                                std::to_string(ENOSPC) + " ]\n"),
            run.out);
  EXPECT_TRUE(before == state_of(exe()));
  // Not even the old bytes could be flushed: the journal stays, and the
  // next run puts them back for good.
  ASSERT_TRUE(platform::is_regular_file(journal().c_str()));
  ConfigBlock seen;
  EXPECT_EQ(to_shift_jis(exe() + "の中断された更新を元に戻しました\n"),
            next_run_opens(ExecutableAccess::kUpdate, &seen));
  EXPECT_TRUE(before == state_of(exe()));
}

TEST_F(PatchSafetyTest, TerminationRequestDuringThePatchWaitsForItsEnd) {
#ifndef SIGQUIT
  GTEST_SKIP() << "no POSIX signals here: Ctrl-C reaches a console, which a test cannot give";
#endif
  const Scenario& file_mode = kScenarios[0];
  const ExecutableState after = patched(file_mode);
  for (const int signal_number : {SIGINT, SIGTERM}) {
    int k = 1;
    for (; k <= kMostChanges; ++k) {
      SCOPED_TRACE(testing::Message() << "signal " << signal_number << " at change " << k);
      prepare(file_mode);
      const ToolRun run = run_roxcust(dir_.path(), file_mode.args,
                                      {"ROX_FAULT_AFTER=" + std::to_string(k),
                                       "ROX_FAULT_SIGNAL=" + std::to_string(signal_number)});
      // Every change lies inside the hold: the patch ends whole and told,
      // and only then does the request end the run.
      EXPECT_EQ(file_mode_messages(), run.out);
      EXPECT_TRUE(after == state_of(exe()));
      EXPECT_FALSE(platform::is_regular_file(journal().c_str()));
      if (run.exit_code == 0) break;  // past the last change
      EXPECT_EQ(-1, run.exit_code) << "not ended by the signal";
    }
    EXPECT_LT(k, kMostChanges);
  }
}

TEST_F(PatchSafetyTest, RunThatCannotHaveTheLockTouchesNothing) {
  const ExecutableState before = prepare(kScenarios[0]);
  platform::File holder;
  ASSERT_EQ(0, platform::open_for_update(exe().c_str(), &holder));
  ASSERT_EQ(0, platform::lock_file(holder, platform::LockMode::kExclusive, 0));
  const ToolRun run = run_roxcust(dir_.path(), {"ROX@TAB=2"});
  platform::unlock_file(holder);
  platform::close_file(&holder);
  EXPECT_EQ(1, run.exit_code);
  EXPECT_EQ(to_shift_jis(exe() + "をﾛｯｸできません [ " + std::to_string(EAGAIN) + " ]\n"), run.out);
  // It said, soon after it began to wait, that it waits, and waited on.
  EXPECT_EQ(to_shift_jis(exe() + "は他のﾌﾟﾛｾｽが使用中です→終わるのを待っています\n"), run.err);
  EXPECT_TRUE(before == state_of(exe()));
  EXPECT_FALSE(platform::is_regular_file(journal().c_str()));
}

TEST_F(PatchSafetyTest, TwoRunsAtOnceKeepBothChanges) {
  const Scenario& file_mode = kScenarios[0];
  const std::vector<std::string> first = {"ROX@TAB=2"};
  const std::vector<std::string> second = {"ROX@SCROLLSPEED=9"};
  // Both changes, one after the other; they touch different fields, so the
  // order does not matter.
  prepare(file_mode);
  ASSERT_EQ(0, run_roxcust(dir_.path(), first).exit_code);
  ASSERT_EQ(0, run_roxcust(dir_.path(), second).exit_code);
  const ExecutableState both = state_of(exe());

  for (int pair = 0; pair < 100; ++pair) {
    SCOPED_TRACE(testing::Message() << "pair " << pair);
    prepare(file_mode);
    ToolRun a, b;
    std::thread run_a([&] { a = run_roxcust(dir_.path(), first); });
    std::thread run_b([&] { b = run_roxcust(dir_.path(), second); });
    run_a.join();
    run_b.join();
    ASSERT_EQ(0, a.start_error);
    ASSERT_EQ(0, b.start_error);
    EXPECT_EQ(0, a.exit_code) << a.out;
    EXPECT_EQ(0, b.exit_code) << b.out;
    ASSERT_TRUE(both == state_of(exe()));
  }
}

}  // namespace
}  // namespace customizer
