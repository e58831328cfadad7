// File identity: every way of naming one file gives one identity, and
// different files, even with the same contents, never share one.
#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileIdentityTest : public testing::Test {
 protected:
  void SetUp() override {
    // With an empty path, dir_ / "sub" would be plain "sub" in the working directory. A fatal
    // failure here also keeps the test body from running.
    ASSERT_FALSE(scratch_.path().empty());
    fs::create_directories(dir_ / "sub");
    // Equal contents make sure that only the file itself, not its bytes, can tell the two apart.
    for (const char* name : {"a.txt", "b.txt"}) std::ofstream(dir_ / name) << "same bytes";
  }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  // A failed lookup is recorded without stopping the test, and the default 0/0 identity is
  // returned.
  FileIdentity of_path(const std::string& name) {
    FileIdentity identity;
    EXPECT_EQ(0, identity_of_path(name.c_str(), &identity)) << name;
    return identity;
  }

  ScratchDirectory scratch_{"rox_file_identity."};
  // Initialised from scratch_, so it must stay declared after it.
  const fs::path dir_{scratch_.path()};
};

TEST_F(FileIdentityTest, NamesOfOneFileAgree) {
  const FileIdentity a = of_path(path("a.txt"));
  File file;
  ASSERT_EQ(0, open_for_reading(path("a.txt").c_str(), &file));
  FileIdentity opened;
  EXPECT_EQ(0, identity_of_file(file, &opened));
  EXPECT_EQ(0, file.close());
  EXPECT_EQ(a, opened);

  EXPECT_EQ(a, of_path(path("sub/../a.txt")));
  // The / operator keeps the dot steps as they are, so resolving them is left to the host.
  EXPECT_EQ(a, of_path((dir_ / "sub" / ".." / "." / "a.txt").string()));

  std::error_code error;
  // With an error_code the call does not throw, so a host that refuses links skips the check.
  fs::create_hard_link(dir_ / "a.txt", dir_ / "hard", error);
  if (!error) {
    EXPECT_EQ(a, of_path(path("hard")));
  }
  fs::create_symlink(dir_ / "a.txt", dir_ / "soft", error);
  if (!error) {
    EXPECT_EQ(a, of_path(path("soft")));
  }
}

TEST_F(FileIdentityTest, DifferentFilesDiffer) {
  EXPECT_NE(of_path(path("a.txt")), of_path(path("b.txt")));
  EXPECT_NE(of_path(path("a.txt")), of_path(path("sub")));
  FileIdentity identity;
  EXPECT_EQ(ENOENT, identity_of_path(path("missing").c_str(), &identity));
  EXPECT_EQ(ENOENT, identity_of_path(path("nodir/a.txt").c_str(), &identity));
}

// The one same-file test, by name and by an open file: every name of a file
// leads to it, another file or a name of nothing does not.
TEST_F(FileIdentityTest, SameFileByNameOrOpenFile) {
  std::error_code error;
  fs::create_symlink(dir_ / "a.txt", dir_ / "soft", error);
  // Without the link, "soft" names nothing and its case expects false.
  const bool links = !error;
  File a;
  ASSERT_EQ(0, open_for_reading(path("a.txt").c_str(), &a));
  const struct {
    std::string name;
    bool same;
  } kCases[] = {
      {path("a.txt"), true},  {path("sub/../a.txt"), true}, {path("soft"), links},
      {path("b.txt"), false}, {path("sub"), false},         {path("missing"), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.same, is_same_file(a, c.name.c_str()));
    EXPECT_EQ(c.same, is_same_file(path("a.txt").c_str(), c.name.c_str()));
    EXPECT_EQ(c.same, is_same_file(c.name.c_str(), path("a.txt").c_str()));
    File other;
    // A name that does not open, such as "missing", has no open file to compare.
    if (open_for_reading(c.name.c_str(), &other) == 0) {
      EXPECT_EQ(c.same, is_same_file(a, other));
      EXPECT_EQ(0, other.close());
    }
  }
  // Even one name given twice is no match when nothing is there, though both identities stay 0/0.
  EXPECT_FALSE(is_same_file(path("missing").c_str(), path("missing").c_str()));
  EXPECT_EQ(0, a.close());
}

}  // namespace
}  // namespace platform
