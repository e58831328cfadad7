// The directory-part test and the search of the current directory and PATH,
// on directories made for each test.
#include "platform/path_search.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/directory.h"
#include "testing/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(HasDirectoryPartTest, WalksShiftJis) {
  static const struct {
    const char* name;
    bool expected;
  } kCases[] = {
      {"ROX.EXE", false},
      {"", false},
      {"C:ROX.EXE", false},  // a drive letter is no directory
      {"BIN/ROX.EXE", true},
      {"BIN\\ROX.EXE", true},
      {"/", true},
      {"\x95\x5C.CFG", false},      // the second byte of a two-byte character is 0x5C
      {"\x83\x5C\x95\x5C", false},  // two such characters in a row
      {"\x95\x5C\\ROX.CFG", true},  // a backslash of its own right after one
      {"\xBF\\ROX.CFG", true},      // a one-byte katakana leads nothing
      {"ROX\x95", false},           // a lead byte cut off at the end
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, has_directory_part(c.name));
  }
}

// A scratch tree: the test runs in `here`, and `first` and `second` are
// directories it can put on PATH. The working directory and PATH come back
// afterwards.
class LocateFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    for (const fs::path& dir : {here_, first_, second_}) fs::create_directory(dir);
    old_cwd_ = fs::current_path();
    fs::current_path(here_);
    const char* path = getenv("PATH");
    had_path_ = path != nullptr;
    if (had_path_) old_path_ = path;
    set_path(first_.string() + kSep + second_.string());
  }

  void TearDown() override {
    fs::current_path(old_cwd_);
    set_environment_variable("PATH", had_path_ ? old_path_.c_str() : nullptr);
  }

  static void set_path(const std::string& value) {
    set_environment_variable("PATH", value.c_str());
  }

  // True where the file system itself finds a name however its letters are
  // cased (Windows).
  bool file_system_ignores_case() const {
    make_file(root_ / "case_probe");
    const bool ignores = fs::exists(root_ / "CASE_PROBE");
    fs::remove(root_ / "case_probe");
    return ignores;
  }

  const std::string kSep = std::string(1, path_list_separator());

  static void make_file(const fs::path& path) { std::ofstream(path) << "x"; }

  // What a lookup gives, in one line.
  static std::string outcome(Located located, const std::string& path, const std::string& another) {
    switch (located) {
      case Located::kFound:
        return path;
      case Located::kNotFound:
        return "not found";
      case Located::kAmbiguous:
        return "ambiguous: " + path + " " + another;
    }
    return "?";
  }

  std::string locate(std::string_view name) {
    std::string path = "untouched";
    std::string another;
    return outcome(locate_file(name, &path, &another), path, another);
  }

  ScratchDirectory scratch_{"path_search_test."};
  const fs::path root_{scratch_.path()};
  const fs::path here_{root_ / "here"}, first_{root_ / "first"}, second_{root_ / "second"};
  fs::path old_cwd_;
  bool had_path_ = false;
  std::string old_path_;
};

TEST_F(LocateFileTest, NameWithDirectoryIsTakenUnchecked) {
  EXPECT_EQ("missing/ROX.EXE", locate("missing/ROX.EXE"));
  EXPECT_EQ("..\\ROX.EXE", locate("..\\ROX.EXE"));
}

TEST_F(LocateFileTest, CurrentDirectoryComesFirst) {
  make_file(here_ / "ROX.EXE");
  make_file(first_ / "ROX.EXE");
  EXPECT_EQ((here_ / "ROX.EXE").string(), locate("ROX.EXE"));
}

TEST_F(LocateFileTest, PathEntriesInOrder) {
  make_file(second_ / "ROX.EXE");
  EXPECT_EQ((second_ / "ROX.EXE").string(), locate("ROX.EXE"));
  make_file(first_ / "ROX.EXE");
  EXPECT_EQ((first_ / "ROX.EXE").string(), locate("ROX.EXE"));
}

TEST_F(LocateFileTest, PathEntryForms) {
  make_file(second_ / "ROX.EXE");
  // Empty entries and a missing directory are passed over; an entry that
  // ends in '/' gets no second one.
  set_path(kSep + kSep + (root_ / "none").string() + kSep + second_.string() + "/" + kSep);
  EXPECT_EQ(second_.string() + "/ROX.EXE", locate("ROX.EXE"));
  set_environment_variable("PATH", nullptr);
  EXPECT_EQ("not found", locate("ROX.EXE"));
}

TEST_F(LocateFileTest, NotFound) {
  EXPECT_EQ("not found", locate("ROX.EXE"));
  EXPECT_EQ("not found", locate(""));
  EXPECT_EQ("not found", locate(std::string_view("ROX.EXE\0x", 9)));
}

TEST_F(LocateFileTest, DirectoriesNeverCount) {
  fs::create_directory(here_ / "ROX.EXE");
  fs::create_directory(here_ / "rox.exe");
  fs::create_directory(first_ / "Rox.exe");
  make_file(second_ / "rox.EXE");
  // Where the file system finds the name itself, the path keeps the spelling asked for.
  const char* found = file_system_ignores_case() ? "ROX.EXE" : "rox.EXE";
  EXPECT_EQ((second_ / found).string(), locate("ROX.EXE"));
}

// With no file of the name anywhere, what the current directory holds under
// it is taken, so that its open says what it is; nothing there is nothing.
TEST_F(LocateFileTest, WithoutAFileWhatIsHereIsTaken) {
  fs::create_directory(here_ / "DIR.EXE");
  fs::create_directory(first_ / "ROX.EXE");
  EXPECT_EQ((here_ / "DIR.EXE").string(), locate("DIR.EXE"));
  EXPECT_EQ("not found", locate("ROX.EXE"));  // a folder along PATH is no file here
  std::error_code error;
  fs::create_symlink("LOOP", here_ / "LOOP", error);
  if (!error) {
    EXPECT_EQ((here_ / "LOOP").string(), locate("LOOP"));
  }
  fs::create_symlink("NOWHERE", here_ / "DANGLING", error);
  if (!error) {
    EXPECT_EQ("not found", locate("DANGLING"));
  }
}

// The readable name says where the file was found whenever the name as
// given does not: along PATH, or under another spelling; a name that finds
// nothing is shown as given.
TEST_F(LocateFileTest, NameAsLocated) {
  make_file(here_ / "HERE.EXE");
  make_file(first_ / "ROX.EXE");
  make_file(here_ / "rox.cfg");
  const bool spelled_as_asked = file_system_ignores_case();
  const struct {
    const char* name;
    std::string shown;
  } kCases[] = {
      {"HERE.EXE", "HERE.EXE"},
      {"ROX.EXE", (first_ / "ROX.EXE").string()},
      {"ROX.CFG", spelled_as_asked ? "ROX.CFG" : (here_ / "rox.cfg").string()},
      {"./HERE.EXE", "./HERE.EXE"},
      {"NONE.EXE", "NONE.EXE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const FoundFile found = find_file(c.name);
    EXPECT_EQ(c.shown, found.readable);
    if (found.located == Located::kFound) {
      EXPECT_EQ(c.shown, name_as_located(c.name, found.path));
    }
  }
}

TEST_F(LocateFileTest, LetterCase) {
  if (file_system_ignores_case()) {
    GTEST_SKIP() << "the file system finds names regardless of letter case; it cannot hold "
                    "names that differ only in case";
  }
  static const struct {
    const char* what;
    std::vector<std::string> here;   // files in the current directory
    std::vector<std::string> first;  // files in the first PATH directory
    std::string name;
    std::string expected;  // "here/" or "first/" and the name as found
  } kCases[] = {
      {"exact spelling wins", {"rox.exe", "ROX.EXE", "Rox.exe"}, {}, "ROX.EXE", "here/ROX.EXE"},
      {"the one other spelling", {"rox.exe", "ROX_EXE"}, {}, "ROX.EXE", "here/rox.exe"},
      {"two other spellings: two of them named, in byte order",
       {"rox.exe", "rOX.EXE", "Rox.Exe"},
       {"ROX.EXE"},
       "ROX.EXE",
       "ambiguous: here/Rox.Exe here/rOX.EXE"},
      {"a directory is no other spelling", {"rox.exe/", "Rox.exe"}, {}, "ROX.EXE", "here/Rox.exe"},
      {"an earlier directory wins over the exact spelling",
       {"rox.exe"},
       {"ROX.EXE"},
       "ROX.EXE",
       "here/rox.exe"},
      {"only letters fold", {"ROX_EXE", "ROX-EXE"}, {}, "ROX.EXE", "not found"},
      {"Shift-JIS letters match in case",
       {"\x83\x41.txt"},
       {},
       "\x83\x41.TXT",
       "here/\x83\x41.txt"},
      // 0x83 0x41 and 0x83 0x61 are two different katakana, not 'A' and 'a'.
      {"the second byte of a character never folds",
       {"\x83\x61.TXT"},
       {},
       "\x83\x41.TXT",
       "not found"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& dir : {here_, first_}) {
      fs::remove_all(dir);
      fs::create_directory(dir);
    }
    fs::current_path(here_);
    for (const std::string& name : c.here) {
      if (name.ends_with('/')) {
        fs::create_directory(here_ / name);
      } else {
        make_file(here_ / name);
      }
    }
    for (const std::string& name : c.first) make_file(first_ / name);
    std::string expected = c.expected;
    for (const auto& [word, dir] : {std::pair{"here/", here_}, std::pair{"first/", first_}}) {
      const std::string replacement = (dir / "").string();
      for (size_t at = 0; (at = expected.find(word, at)) != std::string::npos;) {
        expected.replace(at, std::strlen(word), replacement);
        at += replacement.size();
      }
    }
    EXPECT_EQ(expected, locate(c.name));
  }
}

// In the name's own folder only, its directory part as written.
TEST_F(LocateFileTest, InOwnFolder) {
  if (file_system_ignores_case()) {
    GTEST_SKIP() << "the file system finds names regardless of letter case";
  }
  fs::create_directory(here_ / "sub");
  for (const char* name : {"SAMPLE.YAC", "sub/chart.yac", "sub/TWO.yac", "sub/two.YAC"}) {
    make_file(here_ / name);
  }
  fs::create_directory(here_ / "ADIR.YAC");
  make_file(first_ / "PATH.YAC");
  static const struct {
    const char* name;
    const char* expected;
  } kCases[] = {
      {"SAMPLE.YAC", "SAMPLE.YAC"},
      {"sample.YAC", "SAMPLE.YAC"},
      {"./Sample.yac", "./SAMPLE.YAC"},
      {"sub/CHART.YAC", "sub/chart.yac"},
      {"sub/../sub/Chart.Yac", "sub/../sub/chart.yac"},
      {"SUB/chart.yac", "not found"},  // the folder's name is taken as written
      {"sub/two.yac", "ambiguous: sub/TWO.yac sub/two.YAC"},
      {"ADIR.YAC", "ADIR.YAC"},  // there: the open tells what it is
      {"adir.yac", "not found"},
      {"PATH.YAC", "not found"},  // no PATH search
      {"", "not found"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string path = "untouched";
    std::string another;
    EXPECT_EQ(c.expected, outcome(locate_in_own_folder(c.name, &path, &another), path, another));
  }
}

}  // namespace
}  // namespace platform
