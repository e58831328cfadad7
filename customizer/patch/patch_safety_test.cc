// A patch is all or nothing, end to end with the built roxcust: a run cut off
// after any change it makes to a file (a crash sweep through the test
// build's fault points), through the file's own name, a symbolic link, a
// hard link, a bind mount or a short name, with the next run by another name
// (which finds the journal through the pointer in the user's state folder), a
// flush that fails, a request to end the run during the write (every signal
// that would end it), and two runs at once on one executable. Each time the
// executable is afterwards the old one or the new one whole: its bytes, its
// size and its time. And what a hostile user leaves where the journal goes
// never hangs a run, never changes the executable, and never stops a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/patch/executable_reader.h"
#include "customizer/patch/patch_journal.h"
#include "customizer/patch/patch_journal_pointer.h"
#include "diskimage/named_file.h"
#include "platform/fault_point.h"
#include "platform/file.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"
#include "platform/file_owner.h"
#include "testing/disk_images.h"
#include "testing/fifo_watch.h"
#include "testing/other_names.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace customizer {
namespace {

constexpr size_t kBlockOffset = 0x5000;
// More changes than any run makes; a sweep that reaches it has gone wrong.
constexpr int kMostChanges = 50;

using platform::ToolRun;

// Runs the built roxcust in `cwd` with `args` and the variables `extra`
// added to a small environment of its own (a fault point must never reach
// this process's own file operations), with this process's state folder.
ToolRun run_roxcust(const std::string& cwd, const std::vector<std::string>& args,
                    const std::vector<std::string>& extra = {}, const ChildLimits& limits = {}) {
  std::vector<std::string> variables = extra;
  const char* const state = platform::state_home_variable();
  if (const char* home = std::getenv(state)) variables.push_back(std::string(state) + "=" + home);
  return platform::run_tool(ROXCUST_PATH, args,
                            {.directory = cwd,
                             .time_zone = platform::kTestTimeZone,
                             .path = cwd,
                             .variables = variables,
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

// The other names a run can take to the executable.
enum class OtherName : uint8_t { kNone, kSymbolicLink, kHardLink, kBindMount, kShortName };

// The paths a run can take to the executable, the file's own name aside: a
// symbolic link in another folder, a second hard link, the file bound onto
// another folder's file, the short name of a long one. The cut run goes by
// `cut`, the next run by the file's own name: a journal is found by every
// path that leads to the file, through the pointer where the path does not
// show the file's own name.
struct Route {
  const char* name;
  const char* exe;  // the file's own name
  OtherName other;
  size_t scenarios;  // the first of kScenarios swept (the modes do not depend on the path)
};
const Route kRoutes[] = {
    {"own name", "ROX.EXE", OtherName::kNone, 8},
    {"through a symbolic link", "ROX.EXE", OtherName::kSymbolicLink, 2},
    {"through a hard link", "ROX.EXE", OtherName::kHardLink, 2},
    {"through a bind mount", "ROX.EXE", OtherName::kBindMount, 2},
    {"through a short name", "ROXVIEWER.EXE", OtherName::kShortName, 2},
};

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
    // The block written back as it is: the journal covers the time alone.
    {"stamp", {"--stamp"}, kConfigBlockSize},
    {"stamp, block past the end", {"--stamp", "--time=1994-10-01T12:00"}, 3000},
};

// Whether the file at `path` is another user's than this process's.
bool owned_by_another(const std::string& path) {
  platform::FileOwner owner;
  platform::FileOwner user;
  bool regular = false;
  return platform::owner_of_path(path.c_str(), &owner, &regular) == 0 &&
         platform::running_user(&user) == 0 && owner != user;
}

class PatchSafetyTest : public testing::Test {
 protected:
  // A state folder of the test's own, for its runs and the ones it starts.
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    const char* const variable = platform::state_home_variable();
    if (const char* before = std::getenv(variable)) saved_state_ = before;
    ASSERT_EQ(0, platform::set_environment_variable(variable, dir_.file("state").c_str()));
  }
  void TearDown() override {
    if (!bound_.empty()) platform::unbind_file(bound_);
    platform::set_environment_variable(platform::state_home_variable(),
                                       saved_state_.empty() ? nullptr : saved_state_.c_str());
  }

  std::string exe() const { return dir_.file(exe_name_); }
  // Beside the file itself, named after it.
  std::string journal() const {
    std::string real = exe();
    platform::real_path_of(exe().c_str(), &real);
    return journal_path_for(real);
  }

  // The journals anywhere a route could have left one, and the pointers.
  std::vector<std::string> journals_left() const {
    std::vector<std::string> left;
    for (const std::string& folder :
         {dir_.path(), dir_.file("bin"), dir_.file("c"), dir_.file("state/roxcust")}) {
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().string();
        if (name.ends_with(".roxcust-journal") || name.ends_with(".journal-pointer")) {
          left.push_back(name);
        }
      }
    }
    return left;
  }

  // The executable of `route` and its other name, which *cut is set to
  // (relative to the test's folder); false, with *why, where the host cannot
  // make it.
  bool make_names(const Route& route, std::string* cut, std::string* why) {
    exe_name_ = route.exe;
    *cut = exe_name_;
    std::error_code error;
    std::filesystem::create_directory(dir_.file("bin"), error);
    std::filesystem::create_directory(dir_.file("c"), error);
    if (!write_old_executable(exe(), build_executable({.block_offset = kBlockOffset}))) {
      *why = "no executable";
      return false;
    }
    switch (route.other) {
      case OtherName::kNone:
        return true;
      case OtherName::kSymbolicLink:
        *cut = "bin/" + exe_name_;
        std::filesystem::remove(dir_.file(*cut), error);
        std::filesystem::create_symlink("../" + exe_name_, dir_.file(*cut), error);
        break;
      case OtherName::kHardLink:
        *cut = "HARD.EXE";
        std::filesystem::remove(dir_.file(*cut), error);
        std::filesystem::create_hard_link(exe(), dir_.file(*cut), error);
        break;
      case OtherName::kBindMount:
        *cut = "c/" + exe_name_;
        if (!bound_.empty()) return true;
        write_file(dir_.file(*cut), "");
        if (!platform::bind_file(exe(), dir_.file(*cut), why)) return false;
        bound_ = dir_.file(*cut);
        return true;
      case OtherName::kShortName: {
        std::string short_name;
        if (!platform::short_name_of(exe(), &short_name)) {
          *why = "no short names here";
          return false;
        }
        *cut = short_name.substr(short_name.find_last_of("\\/") + 1);
        return true;
      }
    }
    if (error) *why = error.message();
    return !error;
  }

  // The old executable and a configuration file, no journal. The file is
  // written over in place, so that its other names stay.
  ExecutableState prepare(const Scenario& scenario) {
    for (const std::string& left : journals_left()) std::filesystem::remove(left);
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
    std::vector<std::string> args = scenario.args;
    args.push_back("-e" + exe_name_);
    const ToolRun run = run_roxcust(dir_.path(), args);
    EXPECT_EQ(0, run.exit_code) << run.out;
    return state_of(exe());
  }

  // A file-mode run by `name` cut off by `variable` ("ROX_FAULT_CUT" or
  // "ROX_FAULT_AFTER") at the last change that leaves a journal and the
  // executable with the new block whole (`new_block`) or torn; `after` is the
  // whole patch. False when no change does.
  bool cut_off(const char* variable, const ExecutableState& after, bool new_block,
               ExecutableState* left, const std::string& name = "ROX.EXE") {
    for (int k = kMostChanges; k >= 1; --k) {
      const ExecutableState before = prepare(kScenarios[0]);
      const ToolRun cut = run_roxcust(dir_.path(), {"-e" + name},
                                      {std::string(variable) + "=" + std::to_string(k)});
      if (cut.exit_code != platform::kFaultExitStatus || journals_left().empty()) continue;
      *left = state_of(exe());
      if (new_block ? left->bytes == after.bytes
                    : left->bytes != before.bytes && left->bytes != after.bytes) {
        return true;
      }
    }
    return false;
  }

  // A run of `args` cut off by `variable` ("ROX_FAULT_AFTER" or
  // "ROX_FAULT_CUT") at its k-th change; past the run's last change the run
  // is whole, and leaves no journal.
  enum class Cut : uint8_t { kCut, kWhole, kNoFaultPoints };
  Cut cut_run(const std::vector<std::string>& args, const char* variable, int k) {
    const ToolRun run =
        run_roxcust(dir_.path(), args, {std::string(variable) + "=" + std::to_string(k)});
    if (run.exit_code == platform::kFaultExitStatus) return Cut::kCut;
    if (k == 1) return Cut::kNoFaultPoints;
    EXPECT_EQ(0, run.exit_code) << run.out;
    EXPECT_TRUE(journals_left().empty());
    return Cut::kWhole;
  }

  // What the next run sees: it opens the executable with `access` (finding
  // and applying a journal) and reads its block and time. Returns what it
  // printed.
  std::string next_run_opens(ExecutableAccess access, ConfigBlock* block,
                             platform::HostTime* time = nullptr) {
    platform::CapturedOutput out;
    OpenExecutable opened;
    const Failure read =
        read_executable(platform::find_file(exe()), access, test_reporter(out.stream()), &opened);
    EXPECT_EQ(Failed::kNothing, read.what);
    *block = opened.block;
    if (time != nullptr) *time = opened.time;
    return out.take();
  }

  ScratchDirectory dir_;
  std::string exe_name_ = "ROX.EXE";
  std::string saved_state_;
  std::string bound_;  // the file bound onto, to be let go at the end
};

TEST_F(PatchSafetyTest, RunCutOffAfterAnyChangeLeavesTheOldOrTheNewExecutable) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    std::string cut_name;
    std::string why;
    if (!make_names(route, &cut_name, &why)) {
      std::printf("[   NOTE   ] %s: %s\n", route.name, why.c_str());
      continue;
    }
    for (const Scenario& scenario : std::span(kScenarios).first(route.scenarios)) {
      SCOPED_TRACE(scenario.name);
      std::vector<std::string> args = scenario.args;
      args.push_back("-e" + cut_name);
      const ExecutableState after = patched(scenario);
      // Ended after a change, or with a write cut in half; the next run
      // patches, or only reads (which shows the block recovery will leave).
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
          const Cut cut = cut_run(args, variable, k);
          if (cut == Cut::kNoFaultPoints) GTEST_SKIP() << "built without fault points";
          if (cut == Cut::kWhole) {
            EXPECT_TRUE(after == state_of(exe()));
            break;
          }
          const ExecutableState left = state_of(exe());
          ConfigBlock seen;
          platform::HostTime seen_time;
          std::string said = next_run_opens(next_run, &seen, &seen_time);
          if (next_run == ExecutableAccess::kReadOnly) {
            // Nothing written: the block and time seen are the ones the next
            // patch leaves.
            EXPECT_TRUE(left == state_of(exe())) << "a run that only reads wrote";
            ConfigBlock settled;
            said = next_run_opens(ExecutableAccess::kUpdate, &settled);
            EXPECT_EQ(0, std::memcmp(seen.bytes, settled.bytes, kConfigBlockSize));
            EXPECT_EQ(seen_time.seconds, state_of(exe()).time.seconds);
            EXPECT_EQ(seen_time.nanoseconds, state_of(exe()).time.nanoseconds);
          }
          const ExecutableState now = state_of(exe());
          const bool old_whole = now == before;
          EXPECT_TRUE(old_whole || now == after) << "the executable is a mix of old and new";
          EXPECT_TRUE(journals_left().empty());
          EXPECT_EQ(0, std::memcmp(seen.bytes, now.bytes.data() + kBlockOffset,
                                   std::min(kConfigBlockSize, now.bytes.size() - kBlockOffset)));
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
}

// A patch cut off through the file's own name leaves a journal that the
// file's other name finds (a hard link, a bind mount, a short name): a patch
// through the other name first settles it, and the run after it by the own
// name finds nothing to undo; --show through the other name shows the block
// recovery will leave, never the torn one, and says so.
TEST_F(PatchSafetyTest, AnotherNameFindsTheJournal) {
  const std::vector<std::string> tab = {"ROX@TAB=8"};
  for (const Route& route : kRoutes) {
    if (route.other == OtherName::kNone || route.other == OtherName::kSymbolicLink) continue;
    SCOPED_TRACE(route.name);
    std::string other;
    std::string why;
    if (!make_names(route, &other, &why)) {
      std::printf("[   NOTE   ] %s: %s\n", route.name, why.c_str());
      continue;
    }
    const std::string own = "-e" + exe_name_;
    other = "-e" + dir_.file(other);
    // The old and the patched executable as --show shows them by the other
    // name, and with TAB=8 over each.
    prepare(kScenarios[0]);
    const std::string old_shown = run_roxcust(dir_.path(), {"--show", other}).out;
    ASSERT_EQ(0, run_roxcust(dir_.path(), {"ROX@TAB=8", own}).exit_code);
    const std::vector<uint8_t> over_old = read_file(exe());
    patched(kScenarios[0]);
    const std::string new_shown = run_roxcust(dir_.path(), {"--show", other}).out;
    ASSERT_EQ(0, run_roxcust(dir_.path(), {"ROX@TAB=8", own}).exit_code);
    const std::vector<uint8_t> over_new = read_file(exe());
    int journals = 0;
    for (const char* variable : {"ROX_FAULT_AFTER", "ROX_FAULT_CUT"}) {
      for (int k = 1; k <= kMostChanges; ++k) {
        SCOPED_TRACE(testing::Message() << variable << "=" << k);
        prepare(kScenarios[0]);
        const ToolRun cut =
            run_roxcust(dir_.path(), {own}, {std::string(variable) + "=" + std::to_string(k)});
        if (cut.exit_code != platform::kFaultExitStatus) break;
        if (journals_left().empty()) continue;
        ++journals;
        const ExecutableState left = state_of(exe());
        const ToolRun show = run_roxcust(dir_.path(), {"--show", other});
        EXPECT_EQ(0, show.exit_code);
        EXPECT_TRUE(show.out == old_shown || show.out == new_shown) << "a torn block was shown";
        if (!show.err.empty()) {
          EXPECT_EQ(to_shift_jis(other.substr(2) + "に中断された更新があります→次にroxcustで書き"
                                                   "換える時に片付きます\n"),
                    show.err);
        }
        EXPECT_TRUE(left == state_of(exe()));
        const ToolRun patch = run_roxcust(dir_.path(), {"ROX@TAB=8", other});
        EXPECT_EQ(0, patch.exit_code) << patch.out;
        const std::vector<uint8_t> now = read_file(exe());
        EXPECT_TRUE(now == over_old || now == over_new) << "a torn block stayed";
        EXPECT_TRUE(journals_left().empty());
        // Nothing is left for the own name to undo.
        const ToolRun after = run_roxcust(dir_.path(), {"ROX@SCROLLSPEED=5", own});
        EXPECT_EQ(0, after.exit_code);
        EXPECT_EQ(std::string::npos, after.out.find(to_shift_jis("元に戻しました"))) << after.out;
        const ToolRun look = run_roxcust(dir_.path(), {"--show", own});
        const std::string& shown = look.out;
        const size_t line = shown.find("\nROX@TAB=");
        ASSERT_NE(std::string::npos, line) << look.exit_code << " " << look.err;
        EXPECT_EQ("8", shown.substr(line + 9, 1));
      }
    }
    if (journals == 0) GTEST_SKIP() << "built without fault points";
  }
}

// However long the executable's name, the journal's name fits the folder: a
// name too long for the suffix gets a journal named by a digest of its path,
// which every run finds; a look at such a file claims no interrupted update.
TEST_F(PatchSafetyTest, ALongNameGetsAJournalOfAShortName) {
  exe_name_ = std::string(241, 'R') + ".EXE";  // 245 bytes, 10 short of the limit
  if (!write_old_executable(exe(), build_executable({}))) {
    GTEST_SKIP() << "no file of so long a name here";
  }
  const ExecutableState after = patched(kScenarios[0]);
  prepare(kScenarios[0]);
  const ToolRun look = run_roxcust(dir_.path(), {"--show", "-e" + exe_name_});
  EXPECT_EQ(0, look.exit_code);
  EXPECT_EQ("", look.err);
  ExecutableState torn;
  if (!cut_off("ROX_FAULT_CUT", after, false, &torn, exe_name_)) {
    GTEST_SKIP() << "built without fault points";
  }
  const std::vector<std::string> left = journals_left();
  ASSERT_EQ(1u, left.size());
  EXPECT_EQ(16 + std::strlen(".roxcust-journal"),
            std::filesystem::path(left[0]).filename().string().size());
  const ToolRun show = run_roxcust(dir_.path(), {"--show", "-e" + exe_name_});
  EXPECT_EQ(0, show.exit_code);
  EXPECT_EQ(
      to_shift_jis(exe() + "に中断された更新があります→次にroxcustで書き換える時に片付きます\n"),
      show.err);
  const ToolRun patch = run_roxcust(dir_.path(), {"ROX@TAB=8", "-e" + exe_name_});
  EXPECT_EQ(0, patch.exit_code);
  EXPECT_TRUE(patch.out.starts_with(to_shift_jis(exe() + "の中断された更新を元に戻しました\n")))
      << patch.out;
  EXPECT_TRUE(journals_left().empty());
}

// A patch of a file with another name says once what the other name finds:
// through the pointer when it could be written, else only through this name
// (no state folder named, or one that cannot be made); the patch goes on.
TEST_F(PatchSafetyTest, AFileWithAnotherNameIsSaidOnce) {
  std::string other;
  std::string why;
  if (!make_names(kRoutes[2], &other, &why)) GTEST_SKIP() << why;
  const char* const home = platform::state_home_variable();
  write_file(dir_.file("NOT_A_FOLDER"), "");
  static const struct {
    const char* what;
    bool state_home;  // the state folder is named
    bool a_file;      // a file stands where its folder would be
  } kCases[] = {
      {"a state folder", true, false},
      {"no state folder named", false, false},
      {"a state folder that cannot be made", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const ExecutableState before = prepare(kScenarios[0]);
    const std::string state = c.a_file ? dir_.file("NOT_A_FOLDER") : dir_.file("state");
    if (!c.state_home) platform::set_environment_variable(home, nullptr);
    if (c.state_home) platform::set_environment_variable(home, state.c_str());
    const ToolRun run = run_roxcust(dir_.path(), {"ROX@TAB=8", "-e" + exe()});
    platform::FileIdentity identity;
    std::string pointer;
    ASSERT_EQ(0, platform::identity_of_path(exe().c_str(), &identity));
    if (c.state_home) {
      ASSERT_EQ(0, pointer_path_for(identity, &pointer));
    }
    platform::set_environment_variable(home, dir_.file("state").c_str());
    EXPECT_EQ(0, run.exit_code);
    EXPECT_FALSE(before == state_of(exe()));
    std::string said = exe() +
                       "には他の名前(ﾊｰﾄﾞﾘﾝｸかﾏｳﾝﾄ)があります→中断された更新は、他のﾕｰｻﾞｰが"
                       "他の名前で実行すると見つかりません\n";
    if (!c.state_home) {
      said = exe() +
             "の他の名前のための目印を置くﾌｫﾙﾀﾞがわかりません→中断された更新はこの名前"
             "からしか見つかりません\n";
    } else if (c.a_file) {
      said = exe() + "の他の名前のための目印" + pointer + "が書けません [ " +
             std::to_string(ENOTDIR) + " ]→中断された更新はこの名前からしか見つかりません\n";
    }
    EXPECT_EQ(to_shift_jis(said), run.err);
    EXPECT_TRUE(journals_left().empty());
  }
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
  // Success is never said before it holds.
  EXPECT_EQ(to_shift_jis(exe() + "の書き込みを確定できません [ " + std::to_string(ENOSPC) + " ]\n"),
            run.out);
  EXPECT_TRUE(before == state_of(exe()));
  // Not even the old bytes could be flushed: the journal stays, and the
  // next run flushes them for good.
  ASSERT_EQ(std::vector<std::string>{journal()}, journals_left());
  ConfigBlock seen;
  EXPECT_EQ("", next_run_opens(ExecutableAccess::kUpdate, &seen));
  EXPECT_TRUE(journals_left().empty());
  EXPECT_TRUE(before == state_of(exe()));
}

TEST_F(PatchSafetyTest, TerminationRequestDuringThePatchWaitsForItsEnd) {
#ifndef SIGPIPE
  GTEST_SKIP() << "no POSIX signals here: Ctrl-C reaches a console, which a test cannot give";
#else
  const Scenario& file_mode = kScenarios[0];
  const ExecutableState after = patched(file_mode);
  // How many changes a whole run makes.
  int changes = 0;
  for (int k = 1; k <= kMostChanges && changes == 0; ++k) {
    prepare(file_mode);
    const ToolRun run =
        run_roxcust(dir_.path(), file_mode.args, {"ROX_FAULT_AFTER=" + std::to_string(k)});
    if (run.exit_code != platform::kFaultExitStatus) changes = k - 1;
  }
  if (changes == 0) GTEST_SKIP() << "built without fault points";
  const std::string messages = to_shift_jis(
      "ROX.CFGの情報をROX.EXEに組み込みました\nROX.CFGのタイムスタンプをROX.EXEに書換えました\n");
  // Every signal that ends a process by default and can be caught; a closed
  // pipe and a file too large only fail the write that meets them.
  static const struct {
    int signal_number;
    bool ends_the_run;
  } kSignals[] = {
      {SIGINT, true},   {SIGTERM, true}, {SIGHUP, true},    {SIGQUIT, true},
      {SIGPIPE, false}, {SIGALRM, true}, {SIGUSR1, true},   {SIGUSR2, true},
      {SIGPROF, true},  {SIGXCPU, true}, {SIGVTALRM, true}, {SIGXFSZ, false},
#ifdef SIGRTMIN
      {SIGRTMIN, true},
#endif
  };
  for (const auto& [signal_number, ends_the_run] : kSignals) {
    for (int k = 1; k <= changes; ++k) {
      SCOPED_TRACE(testing::Message() << "signal " << signal_number << " at change " << k);
      prepare(file_mode);
      const ToolRun run = run_roxcust(dir_.path(), file_mode.args,
                                      {"ROX_FAULT_AFTER=" + std::to_string(k),
                                       "ROX_FAULT_SIGNAL=" + std::to_string(signal_number)});
      // Every change lies inside the hold: the patch ends whole and told,
      // and only then does the request end the run.
      EXPECT_EQ(messages, run.out);
      EXPECT_TRUE(after == state_of(exe()));
      EXPECT_TRUE(journals_left().empty());
      EXPECT_EQ(ends_the_run ? -1 : 0, run.exit_code);
    }
  }
#endif
}

TEST_F(PatchSafetyTest, RunThatCannotHaveTheLockTouchesNothing) {
  const ExecutableState before = prepare(kScenarios[0]);
  platform::File holder;
  ASSERT_EQ(0, platform::open_for_update(exe().c_str(), &holder));
  ASSERT_EQ(0, platform::lock_file(holder, platform::LockMode::kExclusive, 0));
  const ToolRun run = run_roxcust(dir_.path(), {"ROX@TAB=2"});
  platform::unlock_file(holder);
  holder.close();
  EXPECT_EQ(1, run.exit_code);
  EXPECT_EQ(to_shift_jis(exe() + "をﾛｯｸできません [ " + std::to_string(EAGAIN) + " ]\n"), run.out);
  // It said, soon after it began to wait, that it waits, and waited on.
  EXPECT_EQ(to_shift_jis(exe() + "は他のﾌﾟﾛｾｽが使用中です→終わるのを待っています\n"), run.err);
  EXPECT_TRUE(before == state_of(exe()));
  EXPECT_TRUE(journals_left().empty());
}

// What a hostile user leaves at the journal's name is looked at, never
// trusted: a FIFO, a folder or a dangling link is in the way; a journal made
// by hand (checksum and all) does not belong; one that fits the executable
// but was left by another user in a folder anyone may write (old bytes of
// its choosing, one new byte the file lacks), or that others may write, is
// not trusted. No run hangs; a patch stops, naming it and its owner, and
// changes nothing; --show warns and shows the block as the file has it.
TEST_F(PatchSafetyTest, WhatLiesAtTheJournalsNameIsLookedAtNotTrusted) {
  const ExecutableState before = prepare(kScenarios[0]);
  const std::string shown = run_roxcust(dir_.path(), {"--show"}).out;
#ifndef _WIN32
  std::filesystem::permissions(dir_.path(), std::filesystem::perms(01777));
#endif
  // 8240 bytes of its choosing over the start of the file.
  static PatchRecord forged;
  forged.offset = 0;
  forged.old_size = before.bytes.size();
  std::memcpy(forged.old_bytes, kBlockLabel, kLabelSize);
  std::memcpy(forged.new_bytes, kBuiltinBlock.bytes, kConfigBlockSize);
  static uint8_t forged_bytes[kJournalSize];
  encode_journal(forged, forged_bytes);
  // The executable's own block as the new bytes but for one, and old bytes
  // that a roll-back would put in: a journal that fits.
  static PatchRecord fitting;
  fitting.offset = kBlockOffset;
  fitting.old_size = before.bytes.size();
  fitting.old_time = before.time;
  fitting.new_time = before.time;
  std::memcpy(fitting.new_bytes, before.bytes.data() + kBlockOffset, kConfigBlockSize);
  std::memcpy(fitting.old_bytes, fitting.new_bytes, kConfigBlockSize);
  fitting.old_bytes[100] ^= 0x07;
  fitting.new_bytes[200] ^= 0x01;
  static uint8_t fitting_bytes[kJournalSize];
  encode_journal(fitting, fitting_bytes);
  enum class Refused : uint8_t { kInTheWay, kForeign, kUntrusted };
  static const struct {
    const char* what;
    bool (*make)(const std::string& path, platform::FifoWatch* fifo);
    Refused refused;
  } kCases[] = {
      {"a FIFO",
       [](const std::string& path, platform::FifoWatch* fifo) { return fifo->start(path); },
       Refused::kInTheWay},
      {"a folder",
       [](const std::string& path, platform::FifoWatch*) {
         return std::filesystem::create_directory(path);
       },
       Refused::kInTheWay},
      {"a dangling symbolic link",
       [](const std::string& path, platform::FifoWatch*) {
         std::error_code error;
         std::filesystem::create_symlink("NOWHERE", path, error);
         return !error;
       },
       Refused::kInTheWay},
      {"a journal made by hand",
       [](const std::string& path, platform::FifoWatch*) {
         return write_file(path, std::span<const uint8_t>(forged_bytes));
       },
       Refused::kForeign},
      {"a journal that fits, by another user",
       [](const std::string& path, platform::FifoWatch*) {
         return write_file(path, std::span<const uint8_t>(fitting_bytes)) &&
                platform::hand_to_unprivileged_user(path) == 0 && owned_by_another(path);
       },
       Refused::kUntrusted},
#ifndef _WIN32  // only owners count there
      {"a journal that fits, which others may write",
       [](const std::string& path, platform::FifoWatch*) {
         std::error_code error;
         write_file(path, std::span<const uint8_t>(fitting_bytes));
         std::filesystem::permissions(path, std::filesystem::perms(0666), error);
         return !error && (std::filesystem::status(path).permissions() &
                           std::filesystem::perms::others_write) != std::filesystem::perms::none;
       },
       Refused::kUntrusted},
#endif
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    platform::FifoWatch fifo;
    if (!c.make(journal(), &fifo)) continue;  // not on this host
    platform::FileOwner owner;
    bool regular = false;
    ASSERT_EQ(0, platform::owner_of_path(journal().c_str(), &owner, &regular));
    const std::string named = journal() + "(所有者 " + platform::owner_name(owner) + ")";
    const std::string refusal =
        c.refused == Refused::kInTheWay
            ? named + "は通常のﾌｧｲﾙでないため、ｼﾞｬｰﾅﾙの邪魔になっています→取り除いて下さい\n"
        : c.refused == Refused::kForeign
            ? "ｼﾞｬｰﾅﾙ" + named + "はこの" + exe() +
                  "のものではありません→確かめてから削除して下さい\n"
            : "ｼﾞｬｰﾅﾙ" + named + "は" + exe() +
                  "の所有者か実行中のﾕｰｻﾞｰだけが書けるものではありません→確かめてから削除して"
                  "下さい\n";
    const ToolRun patch = run_roxcust(dir_.path(), {"ROX@EDITOR=VZ", "-e" + exe()});
    EXPECT_EQ(1, patch.exit_code);
    EXPECT_EQ(to_shift_jis(refusal), patch.out + patch.err);
    EXPECT_TRUE(before == state_of(exe()));
    const ToolRun show = run_roxcust(dir_.path(), {"--show", "-e" + exe()});
    EXPECT_EQ(0, show.exit_code);
    EXPECT_EQ(to_shift_jis(named + "は" + exe() +
                           "のｼﾞｬｰﾅﾙとして使えません→ﾌｧｲﾙにあるままを表示します\n"),
              show.err);
    EXPECT_EQ(shown, show.out);
    EXPECT_TRUE(before == state_of(exe()));
    EXPECT_FALSE(fifo.stop()) << "the FIFO was opened";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(journal())));
    std::filesystem::remove(journal());
  }
#ifndef _WIN32
  std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
#endif
}

// After a run cut off mid-patch, --show writes nothing: it shows the block
// that the next patch will leave and says on standard error that an update
// was interrupted; the next patch then leaves just that.
TEST_F(PatchSafetyTest, ShowAfterACutShowsWhatTheNextPatchLeaves) {
  const Scenario& file_mode = kScenarios[0];
  const ExecutableState after = patched(file_mode);
  static const struct {
    const char* variable;  // the cut; its change number is found below
    bool new_block;        // the block that stays
  } kCuts[] = {
      {"ROX_FAULT_CUT", false},   // the block write cut in half
      {"ROX_FAULT_AFTER", true},  // the flush done, the journal not yet removed
  };
  for (const auto& [variable, new_block] : kCuts) {
    SCOPED_TRACE(variable);
    ExecutableState cut_state;
    if (!cut_off(variable, after, new_block, &cut_state))
      GTEST_SKIP() << "built without fault points";

    const ToolRun show = run_roxcust(dir_.path(), {"--show"});
    EXPECT_EQ(0, show.exit_code);
    EXPECT_EQ(to_shift_jis(exe() + "に中断された更新があります→次にroxcustで書き換える時に片付き"
                                   "ます\n"),
              show.err);
    EXPECT_TRUE(cut_state == state_of(exe()));
    EXPECT_EQ(std::vector<std::string>{journal()}, journals_left());

    // The same configuration as --show gives once the next patch has run.
    ConfigBlock settled;
    next_run_opens(ExecutableAccess::kUpdate, &settled);
    EXPECT_TRUE(journals_left().empty());
    const ToolRun again = run_roxcust(dir_.path(), {"--show"});
    EXPECT_EQ("", again.err);
    EXPECT_EQ(again.out, show.out);
    EXPECT_EQ(new_block, state_of(exe()).bytes == after.bytes);
  }
}

// A journal applied but left in a folder the run may not write is said once
// a run, and stops none: --show shows, a patch puts the executable right and
// then fails only because the journal is still there.
TEST_F(PatchSafetyTest, JournalLeftInAReadOnlyFolderIsSaidOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "a folder's permissions do not keep a file in it here";
#else
  const ExecutableState after = patched(kScenarios[0]);
  const ExecutableState before = prepare(kScenarios[0]);
  ExecutableState torn;
  if (!cut_off("ROX_FAULT_CUT", after, false, &torn)) GTEST_SKIP() << "built without fault points";
  // The user's own executable, and the journal of the user's run.
  ASSERT_EQ(0, platform::hand_to_unprivileged_user(exe()));
  ASSERT_EQ(0, platform::hand_to_unprivileged_user(journal()));
  std::filesystem::permissions(dir_.path(), std::filesystem::perms(0555));
  ChildLimits unprivileged;
  unprivileged.drop_privileges = true;  // as root, a folder's permissions refuse nothing

  const std::string not_removed =
      to_shift_jis("ｼﾞｬｰﾅﾙ" + journal() + "が削除できません [ " + std::to_string(EACCES) + " ]→" +
                   exe() + "は整っているので削除してかまいません\n");
  const std::string no_journal = to_shift_jis(
      exe() + "のｼﾞｬｰﾅﾙ" + journal() + "が作成できません [ " + std::to_string(EEXIST) + " ]\n");
  const std::vector<std::string> patch = {"ROX@TAB=2", "-e" + exe()};
  const ToolRun show = run_roxcust(dir_.path(), {"--show", "-e" + exe()}, {}, unprivileged);
  const ToolRun first = run_roxcust(dir_.path(), patch, {}, unprivileged);
  const ToolRun second = run_roxcust(dir_.path(), patch, {}, unprivileged);
  const ExecutableState now = state_of(exe());
  std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
  if (show.exit_code == kChildCannotComply) GTEST_SKIP() << "cannot drop privileges here";

  EXPECT_EQ(0, show.exit_code);
  EXPECT_EQ(1, first.exit_code);
  EXPECT_EQ(to_shift_jis(exe() + "の中断された更新を元に戻しました\n") + no_journal, first.out);
  EXPECT_EQ(not_removed, first.err);
  // Nothing more to put back: only the removal is tried again.
  EXPECT_EQ(1, second.exit_code);
  EXPECT_EQ(no_journal, second.out);
  EXPECT_EQ(not_removed, second.err);
  EXPECT_TRUE(before == now);
#endif
}

// A message that cannot be printed never stops a patch: with standard output
// closed (no file the run opens takes its place) or a pipe whose reader has
// gone, the patch is whole and the exit status says so.
TEST_F(PatchSafetyTest, MessagesThatCannotBePrintedNeverStopAPatch) {
#ifndef SIGPIPE
  GTEST_SKIP() << "no POSIX shell here";
#else
  const ExecutableState after = patched(kScenarios[0]);
  static const struct {
    const char* what;
    const char* script;  // $0: roxcust; its exit status goes to the file STATUS
  } kCases[] = {
      {"standard output closed", "\"$0\" >&-; echo $? > STATUS"},
      {"a pipe whose reader has gone", "{ sleep 0.2; \"$0\"; echo $? > STATUS; } | true"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    prepare(kScenarios[0]);
    platform::ProgramSetup setup;
    setup.directory = dir_.path();
    setup.own_environment = true;
    setup.environment = {std::string("TZ=") + platform::kTestTimeZone, "PATH=/usr/bin:/bin"};
    int shell_status = -1;
    ASSERT_EQ(0, platform::run_program("/bin/sh", {"-c", c.script, ROXCUST_PATH}, setup,
                                       dir_.file("OUT"), dir_.file("ERR"), &shell_status));
    EXPECT_EQ("0\n", platform::read_text_file(dir_.file("STATUS")));
    EXPECT_TRUE(after == state_of(exe()));
    EXPECT_TRUE(journals_left().empty());
  }
#endif
}

// A patch inside a disk image cut off after any change, or in the middle of
// a write, leaves the image whole: the old one (its time too) or the new one,
// byte for byte, once the next run has settled the image's journal, be it a
// patch of another file in the same image or a look that only reads (which
// sees the block that the settling leaves). The executable lies in two
// fragments, so that its block is written as several ranges.
TEST_F(PatchSafetyTest, APatchInsideAnImageCutOffLeavesTheOldOrTheNewImage) {
  diskimage::DosTools tools;
  if (!tools.missing().empty()) GTEST_SKIP() << tools.missing();
  const std::string image = dir_.file("DISK.IMG");
  const std::vector<uint8_t> exe_bytes = build_executable({.block_offset = 0x900});
  ASSERT_TRUE(tools.make_volume(image, 1232, 1024, 12, 1));
  ASSERT_TRUE(tools.make_folder(image, "ROX"));
  ASSERT_TRUE(tools.put(image, "GAP.BIN", std::string(2048, 'g')));
  ASSERT_TRUE(tools.put(image, "ROX/OTHER.EXE", std::string(exe_bytes.begin(), exe_bytes.end())));
  ASSERT_TRUE(tools.remove(image, "GAP.BIN"));
  ASSERT_TRUE(tools.put(image, "ROX/ROX.EXE", std::string(exe_bytes.begin(), exe_bytes.end())));
  const std::vector<uint8_t> image_bytes = read_file(image);
  const std::vector<std::string> args = {"-eDISK.IMG::ROX/ROX.EXE"};
  const auto prepare_image = [&] {
    prepare(kScenarios[0]);
    EXPECT_TRUE(write_old_executable(image, image_bytes));
    return state_of(image);
  };
  prepare_image();
  ASSERT_EQ(0, run_roxcust(dir_.path(), args).exit_code);
  const std::vector<uint8_t> after = read_file(image);
  ASSERT_NE(image_bytes, after);

  // The next run patches another file of the image, or only reads this one.
  static const struct {
    const char* variable;
    const char* next_name;
    ExecutableAccess next_run;
  } kCuts[] = {
      {"ROX_FAULT_AFTER", "DISK.IMG::ROX/OTHER.EXE", ExecutableAccess::kUpdate},
      {"ROX_FAULT_CUT", "DISK.IMG::ROX/ROX.EXE", ExecutableAccess::kReadOnly},
  };
  for (const auto& [variable, next_name, next_run] : kCuts) {
    int k = 1;
    int rolled_back = 0;
    for (; k <= kMostChanges; ++k) {
      SCOPED_TRACE(testing::Message() << variable << "=" << k);
      const ExecutableState before = prepare_image();
      const Cut cut = cut_run(args, variable, k);
      if (cut == Cut::kNoFaultPoints) GTEST_SKIP() << "built without fault points";
      if (cut == Cut::kWhole) {
        EXPECT_TRUE(after == read_file(image));
        break;
      }
      const auto next = [&](const char* name, ExecutableAccess access, ConfigBlock* block) {
        platform::CapturedOutput out;
        OpenExecutable opened;
        const Failure read = read_executable(diskimage::locate_named_file(dir_.file(name), nullptr),
                                             access, test_reporter(out.stream()), &opened);
        EXPECT_EQ(Failed::kNothing, read.what) << name;
        *block = opened.block;
        return out.take();
      };
      const ExecutableState left = state_of(image);
      ConfigBlock seen;
      std::string said = next(next_name, next_run, &seen);
      if (next_run == ExecutableAccess::kReadOnly) {
        EXPECT_TRUE(left == state_of(image)) << "a run that only reads wrote";
        ConfigBlock settled;
        said = next(next_name, ExecutableAccess::kUpdate, &settled);
        EXPECT_EQ(0, std::memcmp(seen.bytes, settled.bytes, kConfigBlockSize));
      }
      const ExecutableState now = state_of(image);
      EXPECT_TRUE(now == before || now.bytes == after) << "the image is a mix of old and new";
      EXPECT_TRUE(journals_left().empty());
      if (!said.empty()) {
        EXPECT_EQ(to_shift_jis(image + "の中断された更新を元に戻しました\n"), said);
        EXPECT_TRUE(now == before);
        ++rolled_back;
      }
    }
    EXPECT_LT(k, kMostChanges);
    EXPECT_GT(k, 4) << "a run makes at least a journal, two ranges, the entry and a flush";
    EXPECT_GT(rolled_back, 0) << "no cut was undone";
  }
}

// Two runs at once on one executable, on the host or inside a disk image
// (where each run waits for the other's lock with the image open, and so
// must not take the other for an emulator): one waits, both succeed.
TEST_F(PatchSafetyTest, TwoRunsAtOnceKeepBothChanges) {
  diskimage::DosTools tools;
  const std::string image = dir_.file("DISK.IMG");
  std::vector<uint8_t> image_bytes;
  if (tools.missing().empty()) {
    const std::vector<uint8_t> exe_bytes = build_executable({.block_offset = kBlockOffset});
    ASSERT_TRUE(tools.make_volume(image, 1232, 1024, 12, 1));
    ASSERT_TRUE(tools.put(image, "ROX.EXE", std::string(exe_bytes.begin(), exe_bytes.end())));
    image_bytes = read_file(image);
  }
  const struct {
    const char* target;
    std::string exe;  // the file the target's bytes are in
  } kTargets[] = {{"-eROX.EXE", exe()}, {"-eDISK.IMG::ROX.EXE", image}};
  for (const auto& [target, path] : kTargets) {
    SCOPED_TRACE(target);
    if (path == image && image_bytes.empty()) continue;  // no FAT tools here
    const std::vector<std::string> first = {target, "ROX@TAB=2"};
    const std::vector<std::string> second = {target, "ROX@SCROLLSPEED=9"};
    const auto prepare_both = [&] {
      prepare(kScenarios[0]);
      if (!image_bytes.empty()) {
        EXPECT_TRUE(write_old_executable(image, image_bytes));
      }
    };
    // Both changes, one after the other; they touch different fields, so
    // the order does not matter.
    prepare_both();
    ASSERT_EQ(0, run_roxcust(dir_.path(), first).exit_code);
    ASSERT_EQ(0, run_roxcust(dir_.path(), second).exit_code);
    const std::vector<uint8_t> both = read_file(path);

    for (int pair = 0; pair < 100; ++pair) {
      SCOPED_TRACE(testing::Message() << "pair " << pair);
      prepare_both();
      ToolRun a, b;
      std::thread run_a([&] { a = run_roxcust(dir_.path(), first); });
      std::thread run_b([&] { b = run_roxcust(dir_.path(), second); });
      run_a.join();
      run_b.join();
      ASSERT_EQ(0, a.start_error);
      ASSERT_EQ(0, b.start_error);
      EXPECT_EQ(0, a.exit_code) << a.out;
      EXPECT_EQ(0, b.exit_code) << b.out;
      ASSERT_TRUE(both == read_file(path));
    }
  }
}

}  // namespace
}  // namespace customizer
