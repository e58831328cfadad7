// End-to-end tests of the chartlst tool. Each test copies its fixtures into a
// scratch directory whose name holds a "." and a blank, and runs the tool
// there with relative names, so that where the checkout lies plays no part.
// A listing is compared byte for byte; a failure must give status 1 and one
// exact line on standard error; standard output stays empty but for
// --version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/version.h"
#include "testing/disk_images.h"
#include "testing/fifo_watch.h"
#include "testing/replaced_files.h"
#include "testing/test_support.h"
#include "testing/tool_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTestdata = fs::path(ROX_TESTDATA_DIR) / "chartlist";
const fs::path kExamples = fs::path(ROX_TESTDATA_DIR) / ".." / "examples";

std::string sjis(std::string_view utf8) {
  std::string bytes;
  return platform::shift_jis_from_utf8(utf8, &bytes) ? bytes : "<iconv failed>";
}

const char kUsage[] =
    "Usage : chartlst <dump> <listing> [1]\n"
    "\t<dump>    読み込むﾁｬｰﾄﾀﾞﾝﾌﾟ(ﾌｧｲﾙ名の拡張子は.YACに置換え)\n"
    "\t<listing> 書き出すﾘｽﾄﾌｧｲﾙ(既存のﾌｧｲﾙは上書き)\n"
    "\t1         拡張子.TMP、ﾍｯﾀﾞ4語のﾀﾞﾝﾌﾟを読む\n"
    "\t-h|-?|--help: ﾍﾙﾌﾟ表示  --version: ﾊﾞｰｼﾞｮﾝ表示\n";

using platform::read_binary_file;
using platform::ToolRun;
using platform::write_binary_file;

class ChartlstTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    fs::create_directory(work_);
  }

  // A file of the directory the tool runs in.
  fs::path file(const std::string& name) const { return work_ / name; }

  // The names in that directory, sorted: a file left behind shows here.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(work_)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  void copy_fixture(const fs::path& from, const std::string& name) {
    fs::copy_file(from, file(name), fs::copy_options::overwrite_existing);
  }

  // Runs chartlst with `args` in the work directory, its locale variables
  // those of `locale` ("NAME=value"; none: the original Shift-JIS form).
  ToolRun run(const std::vector<std::string>& args, const std::vector<std::string>& locale = {}) {
    return platform::run_tool(CHARTLST_PATH, args,
                              {.directory = work_.string(), .variables = locale});
  }

  // Runs chartlst and expects a silent success.
  void convert(const std::vector<std::string>& args) {
    const ToolRun result = run(args);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }

  platform::ScratchDirectory scratch_{"chartlst test."};
  const fs::path work_{fs::path(scratch_.path()) / "work"};
};

TEST_F(ChartlstTest, ConvertsTheWorkedExample) {
  const std::string expected = read_binary_file(kTestdata / "WORKED.LST");
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  fs::create_directory(file("sub.d"));
  copy_fixture(kTestdata / "WORKED.YAC", "sub.d/WORKED.YAC");
  // Only a "." in the last part of the name is the extension's.
  static const struct {
    std::vector<std::string> args;
  } kCases[] = {
      {{"WORKED", "WORKED.LST", "0"}},
      {{"WORKED.TMP", "WORKED.LST"}},  // no mode; the old extension dropped
      {{"./WORKED", "WORKED.LST", "0"}},
      {{"sub.d/WORKED.DAT", "WORKED.LST"}},
      {{"sub.d/../sub.d/WORKED", "sub.d/WORKED.LST"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    write_binary_file(file(c.args[1]),
                      "old contents, longer than the listing itself ..................");
    convert(c.args);
    EXPECT_EQ(read_binary_file(file(c.args[1])), expected);
  }
}

TEST_F(ChartlstTest, ConvertsTheBundledExample) {
  copy_fixture(kExamples / "SAMPLE.YAC", "SAMPLE.YAC");
  convert({"SAMPLE.YAC", "SAMPLE.LST"});
  EXPECT_EQ(read_binary_file(file("SAMPLE.LST")), read_binary_file(kTestdata / "SAMPLE.LST"));
}

TEST_F(ChartlstTest, ModeOneReadsATmpDumpWithFourHeaderWords) {
  write_binary_file(file("CHART.TMP"), "ONE TWO\r\nTHREE 0000RSLTFE10\r\n00000001 0200    END\r\n");
  write_binary_file(file("CHART.YAC"), "00000000FE10\r\n00000001 0100    WRONG FILE\r\n");
  convert({"CHART.YAC", "out.lst", "10"});
  EXPECT_EQ(read_binary_file(file("out.lst")), "(\x8F\x49) END\r\n");  // "(終) END"
  convert({"CHART.YAC", "out.lst", "01"});
  EXPECT_EQ(read_binary_file(file("out.lst")), "(\x8E\x6E) WRONG FILE\r\n");  // "(始) WRONG FILE"
}

TEST_F(ChartlstTest, EachFailureSaysWhy) {
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  write_binary_file(file("BAD.YAC"), "12345678fe10\r\n00000001 0100    T\r\n");
  write_binary_file(file("EMPTY.YAC"), "");
  fs::create_directory(file("ADIR.YAC"));
  // A FIFO is never opened: an open would wait for a writer.
  platform::FifoWatch fifo;
  const bool fifo_made = fifo.start(file("FIFO.YAC").string());
  const std::string missing_args = std::string("ﾀﾞﾝﾌﾟとﾘｽﾄのﾌｧｲﾙ名を指定して下さい\n") + kUsage;
  const std::string no_entry = std::to_string(ENOENT);
  const struct {
    std::vector<std::string> args;
    std::string err;  // UTF-8
  } kCases[] = {
      {{}, missing_args},
      {{"WORKED"}, missing_args},
      {{"MISSING", "out.lst", "0"}, "MISSING.YACがありません\n"},
      {{"MISSING.DAT", "out.lst", "1"}, "MISSING.TMPがありません\n"},
      {{"no_dir/CHART", "out.lst"}, "no_dir/CHART.YACがありません\n"},
      {{"-h", "out.lst"}, "-h.YACがありません\n"},  // only alone a request
      {{"ADIR", "out.lst"}, "ADIR.YACは通常のﾌｧｲﾙではありません\n"},
      {{"WORKED", "no_dir/out.lst"}, "no_dir/out.lstが作成できません [ " + no_entry + " ]\n"},
      {{"FIFO", "out.lst"}, "FIFO.YACは通常のﾌｧｲﾙではありません\n"},
      {{"BAD", "out.lst"}, "BAD.YACはﾁｬｰﾄﾀﾞﾝﾌﾟではありません\n"},
      {{"EMPTY", "out.lst"}, "EMPTY.YACはﾁｬｰﾄﾀﾞﾝﾌﾟではありません\n"},
  };
  const std::vector<std::string> before = names();
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    if (!fifo_made && c.args.size() > 0 && c.args[0] == "FIFO") continue;
    const ToolRun result = run(c.args);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, sjis(c.err));
    EXPECT_EQ(names(), before) << "no listing is created, and nothing beside it";
  }
  EXPECT_FALSE(fifo.stop()) << "the FIFO was opened";
}

TEST_F(ChartlstTest, ReadAndWriteErrorsSayWhy) {
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  if (access("/dev/full", W_OK) == 0) {
    const ToolRun full = run({"WORKED", "/dev/full"});
    EXPECT_EQ(full.exit_code, 1);
    EXPECT_EQ(full.err, sjis("/dev/fullに書き込めません [ " + std::to_string(ENOSPC) + " ]\n"));
  }
  // Reading a process's memory at offset 0 fails with an I/O error.
  std::error_code link_error;
  fs::create_symlink("/proc/self/mem", file("MEM.YAC"), link_error);
  if (!link_error && access("/proc/self/mem", R_OK) == 0) {
    const ToolRun mem = run({"MEM", "out.lst"});
    EXPECT_EQ(mem.exit_code, 1);
    EXPECT_EQ(mem.err, sjis("MEM.YACが読み込めません [ " + std::to_string(EIO) + " ]\n"));
  }
}

// The dump is found as DOS finds a file: the exact spelling first, else the
// one name in its folder that differs only in letter case.
TEST_F(ChartlstTest, FindsTheDumpWhateverTheLetterCase) {
  write_binary_file(file("case_probe"), "");
  const bool case_apart = !fs::exists(file("CASE_PROBE"));
  fs::remove(file("case_probe"));
  const std::string expected = read_binary_file(kTestdata / "WORKED.LST");
  copy_fixture(kTestdata / "WORKED.YAC", "SAMPLE.YAC");
  fs::create_directory(file("sub"));
  copy_fixture(kTestdata / "WORKED.YAC", "sub/chart.yac");
  if (case_apart) {
    copy_fixture(kTestdata / "WORKED.YAC", "Two.yac");
    copy_fixture(kTestdata / "WORKED.YAC", "two.Yac");
  }
  const struct {
    std::vector<std::string> args;
    std::string err;  // UTF-8; none: converted
    bool needs_case_apart;
  } kCases[] = {
      {{"sample", "o.txt"}, "", false},
      {{"sub/CHART", "o.txt"}, "", false},
      {{"Sub/chart", "o.txt"}, "Sub/chart.YACがありません\n", true},  // the folder as written
      {{"two", "o.txt"},
       "Two.yacとtwo.Yacは大文字と小文字だけが違うので、どちらを読むか決められません\n",
       true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    if (c.needs_case_apart && !case_apart) continue;
    fs::remove(file("o.txt"));
    const ToolRun result = run(c.args);
    EXPECT_EQ(result.err, sjis(c.err));
    EXPECT_EQ(result.exit_code, c.err.empty() ? 0 : 1);
    EXPECT_EQ(fs::exists(file("o.txt")), c.err.empty());
    if (c.err.empty()) {
      EXPECT_EQ(read_binary_file(file("o.txt")), expected);
    }
  }
}

// A run that fails leaves an existing listing with its bytes, its time and
// its mode, and nothing beside it.
TEST_F(ChartlstTest, AFailedRunLeavesTheOldListingAsItWas) {
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  write_binary_file(file("BAD.YAC"), "NOT A DUMP\r\n");
  write_binary_file(file("EMPTY.YAC"), "");
  std::string long_dump = "00000000FE10\r\n";
  for (int i = 0; i < 100; ++i) long_dump += "00000001 0100    START\r\n";
  write_binary_file(file("LONG.YAC"), long_dump);
  write_binary_file(file("old.lst"), "precious\r\n");
  fs::permissions(file("old.lst"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::perms mode = fs::status(file("old.lst")).permissions();
  const fs::file_time_type time = fs::last_write_time(file("old.lst")) - std::chrono::hours(30);
  fs::last_write_time(file("old.lst"), time);
  const std::vector<std::string> before = names();
  auto expect_old_listing = [&] {
    EXPECT_EQ(read_binary_file(file("old.lst")), "precious\r\n");
    EXPECT_EQ(fs::last_write_time(file("old.lst")), time);
    EXPECT_EQ(fs::status(file("old.lst")).permissions(), mode);
    EXPECT_EQ(names(), before);
  };
  const struct {
    const char* dump;
    uint64_t file_size;  // the largest file the run may write (its messages too); 0: no limit
    std::string err;     // UTF-8
  } kCases[] = {
      {"BAD", 0, "BAD.YACはﾁｬｰﾄﾀﾞﾝﾌﾟではありません\n"},
      {"EMPTY", 0, "EMPTY.YACはﾁｬｰﾄﾀﾞﾝﾌﾟではありません\n"},
      {"LONG", 1000, "old.lstに書き込めません [ " + std::to_string(EFBIG) + " ]\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dump);
    platform::ToolSetup setup{.directory = work_.string()};
    setup.limits.file_size = c.file_size;
    const ToolRun result = platform::run_tool(CHARTLST_PATH, {c.dump, "old.lst"}, setup);
    if (result.exit_code == platform::kChildCannotComply) continue;  // no file size limit here
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, sjis(c.err));
    expect_old_listing();
  }

#ifdef SIGQUIT
  // A request to end the run at each of its changes to files: before the
  // commit it takes the new listing away; over the commit it waits for the
  // rename. Either way the listing is the old one or the new one, whole.
  const std::string expected = read_binary_file(kTestdata / "WORKED.LST");
  int change = 1;
  for (; change < 10; ++change) {
    SCOPED_TRACE(testing::Message() << "SIGTERM at change " << change);
    const ToolRun result =
        run({"WORKED", "old.lst"}, {"ROX_FAULT_AFTER=" + std::to_string(change),
                                    "ROX_FAULT_SIGNAL=" + std::to_string(SIGTERM)});
    if (result.exit_code == 0) break;  // past the last change
    EXPECT_EQ(result.exit_code, -1) << "not ended by the signal";
    if (read_binary_file(file("old.lst")) != expected) {
      expect_old_listing();
      continue;
    }
    EXPECT_GT(change, 2) << "the new listing's creation and its write come before the commit";
    EXPECT_EQ(fs::status(file("old.lst")).permissions(), mode);
    EXPECT_EQ(names(), before);
    write_binary_file(file("old.lst"), "precious\r\n");
    fs::last_write_time(file("old.lst"), time);
  }
  EXPECT_GT(change, 3);
#endif
}

// A listing keeps what makes it that file: what it has besides its bytes
// (mode, group, access control list, user attribute), its second name, its
// owner, whatever the folder lets the user do, however long its name; and
// nothing is left beside it or in the temporary folder.
TEST_F(ChartlstTest, AReplacedListingKeepsWhatMakesItThatFile) {
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  const std::string expected = read_binary_file(kTestdata / "WORKED.LST");
  const fs::path temporary = fs::path(scratch_.path()) / "tmp";
  fs::create_directory(temporary);
  fs::permissions(temporary, fs::perms(01777));
  for (const platform::ReplacedFileCase& c : platform::replaced_file_cases()) {
    SCOPED_TRACE(c.what);
    const std::string name = platform::replaced_file_name(c);
    const std::string listing = file(name).string();
    const std::vector<std::string> around = names();
    if (const std::string why = c.make(work_.string(), listing, "old listing\r\n"); !why.empty()) {
      std::printf("[   NOTE   ] %s: %s\n", c.what, why.c_str());
      platform::end_replaced_file_case(work_.string(), listing);
      continue;
    }
    const std::vector<std::string> before = names();
    const std::string stays = platform::what_stays(listing);
    platform::ToolSetup setup{.directory = work_.string(),
                              .variables = {"TMPDIR=" + temporary.string()}};
    setup.limits.drop_privileges = c.unprivileged;
    const ToolRun result = platform::run_tool(CHARTLST_PATH, {"WORKED", name}, setup);
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(expected, read_binary_file(listing));
    EXPECT_EQ(stays, platform::what_stays(listing));
    EXPECT_EQ(before, names());
    EXPECT_TRUE(fs::is_empty(temporary));
    platform::end_replaced_file_case(work_.string(), listing);
    EXPECT_EQ(around, names());
  }
}

// A listing with another name is written over in place, which is not
// atomic: a run cut off at any change leaves the old listing or the new one,
// or a torn listing with the whole new one in LISTING.new beside it.
TEST_F(ChartlstTest, ACopyInPlaceCutOffLeavesTheListingOrItsCopyWhole) {
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  const std::string expected = read_binary_file(kTestdata / "WORKED.LST");
  const std::string old = std::string(3000, 'o') + "\r\n";
  write_binary_file(file("old.lst"), old);
  std::error_code error;
  fs::create_hard_link(file("old.lst"), file("other.lst"), error);
  if (error) GTEST_SKIP() << "no hard links here: " << error.message();
  int change = 1;
  for (; change < 30; ++change) {
    SCOPED_TRACE(testing::Message() << "cut after change " << change);
    const ToolRun result =
        run({"WORKED", "old.lst"}, {"ROX_FAULT_AFTER=" + std::to_string(change)});
    if (result.exit_code == 0) break;  // past the last change
    if (change == 1 && result.exit_code != 86) GTEST_SKIP() << "built without fault points";
    const std::string now = read_binary_file(file("old.lst"));
    if (now != old && now != expected) {
      EXPECT_EQ(expected, read_binary_file(file("old.lst.new")));
    }
    EXPECT_EQ(now, read_binary_file(file("other.lst")));
    fs::remove(file("old.lst.new"), error);
    write_binary_file(file("old.lst"), old);
  }
  EXPECT_GT(change, 4);
  EXPECT_EQ(expected, read_binary_file(file("other.lst")));
  EXPECT_EQ(names(), (std::vector<std::string>{"WORKED.YAC", "old.lst", "other.lst"}));
}

// A listing that exists is replaced whole and keeps its mode; a symbolic
// link has the file it leads to replaced; a FIFO is written directly, to the
// process that reads it.
TEST_F(ChartlstTest, ASuccessReplacesTheListingWhole) {
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  const std::string expected = read_binary_file(kTestdata / "WORKED.LST");
  write_binary_file(file("old.lst"), std::string(100000, 'x'));
  fs::permissions(file("old.lst"), fs::perms::owner_read | fs::perms::owner_write);
  const fs::perms mode = fs::status(file("old.lst")).permissions();
  convert({"WORKED", "old.lst"});
  EXPECT_EQ(read_binary_file(file("old.lst")), expected);
  EXPECT_EQ(fs::status(file("old.lst")).permissions(), mode);

  fs::create_directory(file("sub"));
  write_binary_file(file("sub/real.lst"), "old");
  std::error_code error;
  fs::create_symlink("sub/real.lst", file("link.lst"), error);
  if (!error) {
    convert({"WORKED", "link.lst"});
    EXPECT_TRUE(fs::is_symlink(file("link.lst")));
    EXPECT_EQ(read_binary_file(file("sub/real.lst")), expected);
  }

  if (platform::make_fifo(file("fifo.lst").string())) {
    std::string got;
    std::thread reader([&] { got = read_binary_file(file("fifo.lst")); });
    convert({"WORKED", "fifo.lst"});
    reader.join();
    EXPECT_EQ(got, expected);
    EXPECT_EQ(fs::status(file("fifo.lst")).type(), fs::file_type::fifo);
  }
  std::vector<std::string> left = names();
  std::erase(left, "link.lst");
  std::erase(left, "fifo.lst");
  EXPECT_EQ(left, (std::vector<std::string>{"WORKED.YAC", "old.lst", "sub"}));
  EXPECT_EQ(fs::directory_iterator(file("sub"))->path().filename(), "real.lst");
}

// The listing "-" is standard output, written directly: the same bytes as a
// listing file, no file made, nothing said. Standard output that is the dump
// itself is refused, as a listing that is.
TEST_F(ChartlstTest, DashWritesTheListingToStandardOutput) {
  copy_fixture(kExamples / "SAMPLE.YAC", "SAMPLE.YAC");
  const ToolRun result = platform::run_tool(
      CHARTLST_PATH, {"SAMPLE", "-"}, {.directory = work_.string(), .keep_output_bytes = true});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(std::string(result.out_bytes.begin(), result.out_bytes.end()),
            read_binary_file(kTestdata / "SAMPLE.LST"));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(names(), std::vector<std::string>{"SAMPLE.YAC"});
#ifdef SIGPIPE
  const std::string dump = read_binary_file(file("SAMPLE.YAC"));
  EXPECT_EQ(platform::run_shell("\"$0\" SAMPLE - >> SAMPLE.YAC", {CHARTLST_PATH}, work_.string()),
            1);
  EXPECT_EQ(read_binary_file(file("ERR")), sjis("-はﾀﾞﾝﾌﾟSAMPLE.YACと同じﾌｧｲﾙです\n"));
  EXPECT_EQ(read_binary_file(file("SAMPLE.YAC")), dump);
#endif
}

// Standard output that fails: a full disk is said and exits 1; a pipe whose
// reader has gone, or has read enough (`chartlst BIG - | head -n 1`), ends
// the run as it ends cat, with no message and neither status 0 nor 1.
TEST_F(ChartlstTest, StandardOutputThatFails) {
  copy_fixture(kExamples / "SAMPLE.YAC", "SAMPLE.YAC");
  const std::string full = "標準出力に書き込めません [ " + std::to_string(ENOSPC) + " ]\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"SAMPLE", "-"}, std::vector<std::string>{"--version"}}) {
    SCOPED_TRACE(args[0]);
    if (access("/dev/full", W_OK) == 0) {
      const ToolRun result = platform::run_tool(
          CHARTLST_PATH, args, {.directory = work_.string(), .output_path = "/dev/full"});
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.err, sjis(full));
    }
    const ToolRun gone = platform::run_tool(
        CHARTLST_PATH, args, {.directory = work_.string(), .output_reader_gone = true});
    EXPECT_TRUE(platform::ended_by_closed_pipe(gone))
        << "exit status " << gone.exit_code << ", signal " << gone.end_signal;
    EXPECT_EQ(gone.err, "");
  }
#ifdef SIGPIPE
  std::string big = "00000000FE10\r\n";
  for (int i = 0; i < 20000; ++i) big += "00000001 0100    TEXT\r\n";
  write_binary_file(file("BIG.YAC"), big);
  platform::run_shell("{ \"$0\" BIG -; echo $? > STATUS; } | head -n 1", {CHARTLST_PATH},
                      work_.string());
  EXPECT_EQ(read_binary_file(file("STATUS")), std::to_string(128 + SIGPIPE) + "\n");
  EXPECT_EQ(read_binary_file(file("OUT")), sjis("(始) TEXT\r\n"));
  EXPECT_EQ(read_binary_file(file("ERR")), "");
  // Started without standard output: said as such, though the dump, opened
  // later, takes its number.
  EXPECT_EQ(platform::run_shell("\"$0\" SAMPLE - >&-", {CHARTLST_PATH}, work_.string()), 1);
  EXPECT_EQ(read_binary_file(file("ERR")),
            sjis("標準出力に書き込めません [ " + std::to_string(EBADF) + " ]\n"));
  EXPECT_EQ(names(), (std::vector<std::string>{"BIG.YAC", "ERR", "OUT", "SAMPLE.YAC", "STATUS"}));
#else
  EXPECT_EQ(names(), std::vector<std::string>{"SAMPLE.YAC"});
#endif
}

TEST_F(ChartlstTest, RefusesToWriteOverTheDump) {
  copy_fixture(kTestdata / "WORKED.YAC", "CHART.YAC");
  const std::string dump = read_binary_file(file("CHART.YAC"));
  const fs::file_time_type time = fs::last_write_time(file("CHART.YAC"));
  std::vector<std::string> listings = {"CHART.YAC", "./CHART.YAC", "../work/CHART.YAC"};
  std::error_code error;
  fs::create_hard_link(file("CHART.YAC"), file("HARD.LST"), error);
  if (!error) listings.push_back("HARD.LST");
  fs::create_symlink("CHART.YAC", file("SOFT.LST"), error);
  if (!error) listings.push_back("SOFT.LST");
  for (const std::string& listing : listings) {
    SCOPED_TRACE(listing);
    const ToolRun result = run({"CHART", listing});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, sjis(listing + "はﾀﾞﾝﾌﾟCHART.YACと同じﾌｧｲﾙです\n"));
    EXPECT_EQ(read_binary_file(file("CHART.YAC")), dump);
    EXPECT_EQ(fs::last_write_time(file("CHART.YAC")), time);
  }
}

// A dump inside a disk image (a floppy with the dump in two fragments, the
// same floppy as a D88, the second partition of a PC-98 hard disk) gives
// the listing of its host copy, byte for byte; a name that a host file has
// whole is that file; what cannot be read is said naming IMAGE::PATH, and
// leaves the image and the listing as they were.
TEST_F(ChartlstTest, DumpInsideADiskImage) {
  diskimage::DosTools tools;
  if (!tools.missing().empty()) GTEST_SKIP() << tools.missing();
  // A dump of several clusters: the example's records, many times over.
  const std::string sample = read_binary_file(kExamples / "SAMPLE.YAC");
  const size_t header_end = sample.find('\n') + 1;
  std::string dump = sample.substr(0, header_end);
  for (int i = 0; i < 12; ++i) dump += sample.substr(header_end);
  write_binary_file(file("HOST.YAC"), dump);
  convert({"HOST", "HOST.LST"});
  const std::string expected = read_binary_file(file("HOST.LST"));

  const std::string floppy = file("FLOPPY.IMG").string();
  ASSERT_TRUE(tools.make_volume(floppy, 1232, 1024, 12, 1));
  ASSERT_TRUE(tools.make_folder(floppy, "CHARTS"));
  ASSERT_TRUE(tools.make_folder(floppy, "SJIS"));
  ASSERT_TRUE(tools.put(floppy, "GAP.BIN", std::string(1024, 'g')));
  ASSERT_TRUE(tools.put(floppy, "AFTER.BIN", std::string(1024, 'a')));
  ASSERT_TRUE(tools.remove(floppy, "GAP.BIN"));
  ASSERT_TRUE(tools.put(floppy, "CHARTS/SAMPLE.YAC", dump));  // its first cluster in the gap
  ASSERT_TRUE(tools.put(floppy, "SJIS/SAMPLE.YAC", dump));
  // The folder SJIS renamed to the Shift-JIS "表" (its trail byte a backslash).
  std::string floppy_bytes = read_binary_file(floppy);
  const size_t sjis_entry = floppy_bytes.find("SJIS       ");
  ASSERT_NE(std::string::npos, sjis_entry);
  floppy_bytes.replace(sjis_entry, 11, "\x95\x5C         ");
  write_binary_file(floppy, floppy_bytes);
  write_binary_file(file("FLOPPY.D88"), diskimage::pack_d88(floppy_bytes, {}));

  const diskimage::Pc98Disk shape;
  const std::string small = file("SMALL.VOL").string();
  const std::string part = file("PART.VOL").string();
  ASSERT_TRUE(tools.make_volume(small, 20 * shape.cylinder_size() / 1024, 512, 12, 1));
  ASSERT_TRUE(tools.make_volume(part, 64 * shape.cylinder_size() / 1024, 512, 16, 1));
  ASSERT_TRUE(tools.make_folder(part, "CHARTS"));
  ASSERT_TRUE(tools.put(part, "CHARTS/SAMPLE.YAC", dump));
  std::vector<uint64_t> offsets;
  const std::string disk =
      diskimage::pc98_disk(shape, {read_binary_file(small), read_binary_file(part)}, &offsets);
  write_binary_file(
      file("DISK.HDI"),
      diskimage::hdi_header(4096, 512, 17, 8,
                            static_cast<uint32_t>(disk.size() / shape.cylinder_size())) +
          disk);
  write_binary_file(file("NOTIMAGE.BIN"), std::string(4096, 'n'));

  static const struct {
    std::vector<std::string> args;
  } kConversions[] = {
      {{"FLOPPY.IMG::CHARTS/SAMPLE", "OUT.LST"}},
      {{"FLOPPY.IMG::\\charts\\sample.tmp", "OUT.LST"}},  // the extension put to PATH
      {{"FLOPPY.D88::CHARTS/SAMPLE.YAC", "OUT.LST", "0"}},
      {{"FLOPPY.IMG::\x95\x5C/SAMPLE", "OUT.LST"}},  // a Shift-JIS folder, typed so
      {{"DISK.HDI::2:CHARTS/SAMPLE", "OUT.LST"}},
      {{"disk.hdi::2:CHARTS/SAMPLE", "OUT.LST"}},  // the image in any letter case
  };
  for (const auto& c : kConversions) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    fs::remove(file("OUT.LST"));
    const ToolRun result = run(c.args);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_binary_file(file("OUT.LST")), expected);
  }
  // Typed in UTF-8 where the messages are UTF-8, the path is Shift-JIS inside.
  if (platform::message_form_follows_locale()) {
    fs::remove(file("OUT.LST"));
    const ToolRun utf8 = run({"FLOPPY.IMG::表/SAMPLE", "OUT.LST"}, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(utf8.exit_code, 0);
    EXPECT_EQ(utf8.err, "");
    EXPECT_EQ(read_binary_file(file("OUT.LST")), expected);
    const ToolRun missing = run({"FLOPPY.IMG::表/NONE", "OUT.LST"}, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(missing.err, "FLOPPY.IMG::表/NONE.YACがありません\n");
  }
#ifndef _WIN32
  // A host file that has the whole name is that file (a colon is an
  // ordinary character in a POSIX name).
  write_binary_file(file("FLOPPY.IMG::HOST.YAC"), dump);
  convert({"FLOPPY.IMG::HOST", "OUT.LST"});
  EXPECT_EQ(read_binary_file(file("OUT.LST")), expected);
#endif

  const std::string images_before = floppy_bytes + read_binary_file(file("DISK.HDI"));
  static const struct {
    std::vector<std::string> args;
    std::string_view message;
  } kRefusals[] = {
      {{"FLOPPY.IMG::CHARTS/NONE", "NEW.LST"}, "FLOPPY.IMG::CHARTS/NONE.YACがありません\n"},
      {{"FLOPPY.IMG::NONE/SAMPLE", "NEW.LST"}, "FLOPPY.IMG::NONE/SAMPLE.YACがありません\n"},
      {{"FLOPPY.IMG::CHARTS/SAMPLE", "FLOPPY.IMG"},
       "FLOPPY.IMGはﾀﾞﾝﾌﾟFLOPPY.IMG::CHARTS/SAMPLE.YACを収めたﾃﾞｨｽｸｲﾒｰｼﾞです\n"},
      {{"FLOPPY.IMG::CHARTS/SAMPLE", "./FLOPPY.IMG"},
       "./FLOPPY.IMGはﾀﾞﾝﾌﾟFLOPPY.IMG::CHARTS/SAMPLE.YACを収めたﾃﾞｨｽｸｲﾒｰｼﾞです\n"},
      {{"DISK.HDI::CHARTS/SAMPLE", "NEW.LST"},
       "DISK.HDI::CHARTS/SAMPLE.YACのﾃﾞｨｽｸｲﾒｰｼﾞにはDOSの区画が複数あります"
       "→DISK.HDI::番号:ﾊﾟｽ名の形で区画を指定して下さい\n"
       "  1: PART1  1MB\n"
       "  2: PART2  4MB\n"},
      {{"DISK.HDI::3:CHARTS/SAMPLE", "NEW.LST"},
       "DISK.HDI::3:CHARTS/SAMPLE.YACの区画番号に当たる区画がありません\n"},
      {{"FLOPPY.IMG::1:CHARTS/SAMPLE", "NEW.LST"},
       "FLOPPY.IMG::1:CHARTS/SAMPLE.YACのﾃﾞｨｽｸｲﾒｰｼﾞには区画がありません"
       "→区画番号なしで指定して下さい\n"},
      {{"NOTIMAGE.BIN::CHART", "NEW.LST"},
       "NOTIMAGE.BIN::CHART.YACのﾃﾞｨｽｸｲﾒｰｼﾞが読めません"
       "(HDI,FDI,NHD,D88の見出しもFATのﾎﾞﾘｭｰﾑも区画表もありません)\n"},
      {{"NOSUCH.IMG::CHART", "NEW.LST"}, "NOSUCH.IMG::CHART.YACがありません\n"},  // a host name
  };
  for (const auto& c : kRefusals) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun result = run(c.args);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, sjis(c.message));
    EXPECT_FALSE(fs::exists(file("NEW.LST")));
  }
  EXPECT_EQ(read_binary_file(floppy) + read_binary_file(file("DISK.HDI")), images_before);
}

TEST_F(ChartlstTest, MessagesInTheFormTheLocaleNames) {
  const bool follows = platform::message_form_follows_locale();
  static const struct {
    std::vector<std::string> locale;
    bool utf8;
  } kCases[] = {
      {{}, false},
      {{"LC_ALL=C", "LANG=ja_JP.UTF-8"}, false},
      {{"LANG=ja_JP.SJIS"}, false},
      {{"LANG=ja_JP.UTF-8"}, true},
      {{"LC_ALL=C.UTF-8", "LANG=C"}, true},
      {{"LC_ALL=", "LANG=ja_JP.utf8"}, true},  // an empty LC_ALL falls back to LANG
      {{"LC_CTYPE=en_US.UTF-8", "LANG=C"}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.locale));
    const bool utf8 = c.utf8 && follows;
    const ToolRun failed = run({"MISSING", "out.lst"}, c.locale);
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_EQ(failed.out, "");
    const std::string line = "MISSING.YACがありません\n";
    EXPECT_EQ(failed.err, utf8 ? line : sjis(line));
    const ToolRun usage = run({"--help"}, c.locale);
    EXPECT_EQ(usage.exit_code, 0);
    EXPECT_EQ(usage.err, utf8 ? kUsage : sjis(kUsage));
  }
}

TEST_F(ChartlstTest, HelpAndVersion) {
  for (const char* request : {"-h", "-?", "--help"}) {
    SCOPED_TRACE(request);
    const ToolRun result = run({request});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, sjis(kUsage));
  }
  const ToolRun version = run({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, std::string("chartlst ") + platform::kToolsVersion + "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_TRUE(fs::is_empty(work_)) << "a request writes no file";
}

}  // namespace
