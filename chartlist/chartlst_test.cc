// End-to-end tests of the chartlst tool. Each test copies its fixtures into a
// scratch directory whose name holds a "." and a blank, and runs the tool
// there with relative names, so that where the checkout lies plays no part.
// A listing is compared byte for byte; a failure must give status 1 and one
// exact line on standard error; standard output stays empty but for
// --version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTestdata = fs::path(ROX_TESTDATA_DIR) / "chartlist";
const fs::path kExamples = fs::path(ROX_TESTDATA_DIR) / ".." / "examples";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

class ChartlstTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string dir;
    ASSERT_EQ(platform::make_scratch_directory("chartlst test.", &dir), 0);
    root_ = dir;
    work_ = root_ / "work";
    fs::create_directory(work_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A file of the directory the tool runs in.
  fs::path file(const std::string& name) const { return work_ / name; }

  void copy_fixture(const fs::path& from, const std::string& name) {
    fs::copy_file(from, file(name), fs::copy_options::overwrite_existing);
  }

  // Runs chartlst with `args` in the work directory, its locale variables
  // those of `locale` ("NAME=value"; none: the original Shift-JIS form).
  ToolRun run(const std::vector<std::string>& args, const std::vector<std::string>& locale = {}) {
    platform::ProgramSetup setup;
    setup.directory = work_.string();
    setup.own_environment = true;
    setup.environment = locale;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name))
        setup.environment.push_back(name + ("=" + std::string(value)));
    }
    ToolRun result;
    const std::string out = (root_ / "stdout").string();
    const std::string err = (root_ / "stderr").string();
    const int error = platform::run_program(CHARTLST_PATH, args, setup, out, err, &result.status);
    EXPECT_EQ(error, 0) << "chartlst could not be started";
    // Read as text: where the host ends a printed line with CR LF, '\n' comes back.
    result.out = platform::read_text_file(out);
    result.err = platform::read_text_file(err);
    return result;
  }

  // Runs chartlst and expects a silent success.
  void convert(const std::vector<std::string>& args) {
    const ToolRun result = run(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }

  fs::path root_;
  fs::path work_;
};

TEST_F(ChartlstTest, ConvertsTheWorkedExample) {
  const std::string expected = read_file(kTestdata / "WORKED.LST");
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
    write_file(file(c.args[1]), "old contents, longer than the listing itself ..................");
    convert(c.args);
    EXPECT_EQ(read_file(file(c.args[1])), expected);
  }
}

TEST_F(ChartlstTest, ConvertsTheBundledExample) {
  copy_fixture(kExamples / "SAMPLE.YAC", "SAMPLE.YAC");
  convert({"SAMPLE.YAC", "SAMPLE.LST"});
  EXPECT_EQ(read_file(file("SAMPLE.LST")), read_file(kTestdata / "SAMPLE.LST"));
}

TEST_F(ChartlstTest, ModeOneReadsATmpDumpWithFourHeaderWords) {
  write_file(file("CHART.TMP"), "ONE TWO\r\nTHREE 0000RSLTFE10\r\n00000001 0200    END\r\n");
  write_file(file("CHART.YAC"), "00000000FE10\r\n00000001 0100    WRONG FILE\r\n");
  convert({"CHART.YAC", "out.lst", "10"});
  EXPECT_EQ(read_file(file("out.lst")), "(\x8F\x49) END\r\n");  // "(終) END"
  convert({"CHART.YAC", "out.lst", "01"});
  EXPECT_EQ(read_file(file("out.lst")), "(\x8E\x6E) WRONG FILE\r\n");  // "(始) WRONG FILE"
}

TEST_F(ChartlstTest, EachFailureSaysWhy) {
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  write_file(file("BAD.YAC"), "12345678fe10\r\n00000001 0100    T\r\n");
  write_file(file("EMPTY.YAC"), "");
  fs::create_directory(file("ADIR.YAC"));
  const std::string missing_args = std::string("ﾀﾞﾝﾌﾟとﾘｽﾄのﾌｧｲﾙ名を指定して下さい\n") + kUsage;
  const std::string is_dir = std::to_string(EISDIR);
  const std::string no_entry = std::to_string(ENOENT);
  enum Listing { kNone, kEmpty };
  const struct {
    std::vector<std::string> args;
    std::string err;  // UTF-8
    Listing listing;  // what becomes of out.lst
  } kCases[] = {
      {{}, missing_args, kNone},
      {{"WORKED"}, missing_args, kNone},
      {{"MISSING", "out.lst", "0"}, "MISSING.YACがありません\n", kNone},
      {{"MISSING.DAT", "out.lst", "1"}, "MISSING.TMPがありません\n", kNone},
      {{"no_dir/CHART", "out.lst"}, "no_dir/CHART.YACがありません\n", kNone},
      {{"-h", "out.lst"}, "-h.YACがありません\n", kNone},  // only alone a request
      {{"ADIR", "out.lst"}, "ADIR.YACが読み込めません [ " + is_dir + " ]\n", kNone},
      {{"WORKED", "no_dir/out.lst"},
       "no_dir/out.lstが作成できません [ " + no_entry + " ]\n",
       kNone},
      {{"BAD", "out.lst"}, "BAD.YACはﾁｬｰﾄﾀﾞﾝﾌﾟではありません\n", kEmpty},
      {{"EMPTY", "out.lst"}, "EMPTY.YACはﾁｬｰﾄﾀﾞﾝﾌﾟではありません\n", kEmpty},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    fs::remove(file("out.lst"));
    const ToolRun result = run(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, sjis(c.err));
    EXPECT_EQ(fs::exists(file("out.lst")), c.listing == kEmpty);
    if (c.listing == kEmpty) {
      EXPECT_EQ(read_file(file("out.lst")), "");
    }
  }
}

TEST_F(ChartlstTest, ReadAndWriteErrorsSayWhy) {
  copy_fixture(kTestdata / "WORKED.YAC", "WORKED.YAC");
  if (access("/dev/full", W_OK) == 0) {
    const ToolRun full = run({"WORKED", "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, sjis("/dev/fullに書き込めません [ " + std::to_string(ENOSPC) + " ]\n"));
  }
  // Reading a process's memory at offset 0 fails with an I/O error.
  std::error_code link_error;
  fs::create_symlink("/proc/self/mem", file("MEM.YAC"), link_error);
  if (!link_error && access("/proc/self/mem", R_OK) == 0) {
    const ToolRun mem = run({"MEM", "out.lst"});
    EXPECT_EQ(mem.status, 1);
    EXPECT_EQ(mem.err, sjis("MEM.YACが読み込めません [ " + std::to_string(EIO) + " ]\n"));
  }
}

TEST_F(ChartlstTest, RefusesToWriteOverTheDump) {
  copy_fixture(kTestdata / "WORKED.YAC", "CHART.YAC");
  const std::string dump = read_file(file("CHART.YAC"));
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
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, sjis(listing + "はﾀﾞﾝﾌﾟCHART.YACと同じﾌｧｲﾙです\n"));
    EXPECT_EQ(read_file(file("CHART.YAC")), dump);
    EXPECT_EQ(fs::last_write_time(file("CHART.YAC")), time);
  }
}

// On Windows the form follows the console, not the locale variables: the
// tool's output here is a file, so it is always the Shift-JIS form.
#ifdef _WIN32
constexpr bool kLocaleChoosesTheForm = false;
#else
constexpr bool kLocaleChoosesTheForm = true;
#endif

TEST_F(ChartlstTest, MessagesInTheFormTheLocaleNames) {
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
    const bool utf8 = c.utf8 && kLocaleChoosesTheForm;
    const ToolRun failed = run({"MISSING", "out.lst"}, c.locale);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    const std::string line = "MISSING.YACがありません\n";
    EXPECT_EQ(failed.err, utf8 ? line : sjis(line));
    const ToolRun usage = run({"--help"}, c.locale);
    EXPECT_EQ(usage.status, 0);
    EXPECT_EQ(usage.err, utf8 ? kUsage : sjis(kUsage));
  }
}

TEST_F(ChartlstTest, HelpAndVersion) {
  for (const char* request : {"-h", "-?", "--help"}) {
    SCOPED_TRACE(request);
    const ToolRun result = run({request});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, sjis(kUsage));
  }
  const ToolRun version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "chartlst " CHARTLST_VERSION "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_TRUE(fs::is_empty(work_)) << "a request writes no file";
}

}  // namespace
