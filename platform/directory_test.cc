// The host's directory services under the PATH search: how a directory and a
// name are joined and which names carry a drive (DOS rules on a host that
// separates PATH entries with ';', POSIX rules otherwise), the current
// directory, and the listing of a directory.
#include "platform/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/path_search.h"
#include "testing/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool dos_host() { return path_list_separator() == ';'; }

TEST(DirectoryTest, JoinPath) {
  static const struct {
    std::string directory;
    std::string posix;  // joined with "ROX.EXE"
    std::string dos;
  } kCases[] = {
      {"C:\\ROX", "C:\\ROX/ROX.EXE", "C:\\ROX\\ROX.EXE"},
      {"C:\\", "C:\\/ROX.EXE", "C:\\ROX.EXE"},  // a root directory
      {"C:", "C:/ROX.EXE", "C:ROX.EXE"},        // a drive's current directory
      {"BIN/", "BIN/ROX.EXE", "BIN/ROX.EXE"},
      // "表" ends in the byte 0x5C, which is no backslash of its own.
      {"C:\\\x95\x5C", "C:\\\x95\x5C/ROX.EXE", "C:\\\x95\x5C\\ROX.EXE"},
      {"C:\\\x95\x5C\\", "C:\\\x95\x5C\\/ROX.EXE", "C:\\\x95\x5C\\ROX.EXE"},
      {"", "ROX.EXE", "ROX.EXE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.directory);
    EXPECT_EQ(dos_host() ? c.dos : c.posix, join_path(c.directory, "ROX.EXE"));
  }
}

TEST(DirectoryTest, DriveNamesAreTakenAsTheyAre) {
  static const struct {
    const char* name;
    bool drive;  // on a DOS host
  } kCases[] = {
      {"C:ROX.EXE", true}, {"z:rox.cfg", true}, {"C:", true}, {"1:ROX.EXE", false},
      {":ROX.EXE", false}, {"CC:ROX", false},   {"C", false}, {"\x82\x60:X", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const bool drive = dos_host() && c.drive;
    EXPECT_EQ(drive, has_drive_prefix(c.name));
    std::string path = "untouched";
    std::string another;
    EXPECT_EQ(drive, locate_file(c.name, &path, &another) == Located::kFound);  // none exists here
    EXPECT_EQ(drive ? c.name : "untouched", path);
  }
}

TEST(DirectoryTest, CurrentDirectoryAndListing) {
  const ScratchDirectory scratch("directory_test.");
  const std::string& root = scratch.path();
  ASSERT_FALSE(root.empty());
  for (const char* name : {"ROX.EXE", "rox.cfg"}) std::ofstream(fs::path(root) / name) << "x";
  fs::create_directory(fs::path(root) / "BIN");

  const fs::path old_cwd = fs::current_path();
  fs::current_path(root);
  std::string here;
  EXPECT_TRUE(current_directory(&here));
  EXPECT_EQ(fs::current_path().string(), here);
  fs::current_path(old_cwd);

  std::vector<std::string> names = {"stale"};
  EXPECT_TRUE(list_directory(root, &names));
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"BIN", "ROX.EXE", "rox.cfg"}), names);

  names = {"stale"};
  EXPECT_FALSE(list_directory(join_path(root, "none"), &names));
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace platform
