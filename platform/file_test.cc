// The host's file operations as the tools rely on them, the same on every
// host: error numbers for the messages, reads and writes at offsets, and DOS
// date and time words kept through the open file.
#include "platform/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch directory of its own. The helpers write and read through the calls
// under test, so a fault in those calls can show up in tests that are about something else.
class FileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }
  // Only the read-only test makes "locked". In the others the permissions call fails, and the
  // error code takes the failure where the plain overload would throw.
  void TearDown() override {
    std::error_code ignored;  // so that the scratch directory can be emptied
    fs::permissions(dir_ / "locked", fs::perms::owner_all, ignored);
  }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  // A failed ASSERT here returns from the helper only; the calling test carries on.
  void write_file(const std::string& file_path, const std::string& bytes) {
    File file;
    ASSERT_EQ(0, create_for_writing(file_path.c_str(), &file));
    size_t written = 0;
    ASSERT_EQ(0, write_all(file, bytes.data(), bytes.size(), &written));
    EXPECT_EQ(bytes.size(), written);
    ASSERT_EQ(0, file.close());
  }

  // EXPECT, not ASSERT, because ASSERT returns nothing and so cannot stand in a function that
  // returns a string. A read error ends the loop just as the end of the file does, so the caller
  // sees it as missing bytes.
  std::string read_file(const std::string& file_path) {
    File file;
    EXPECT_EQ(0, open_for_reading(file_path.c_str(), &file));
    std::string bytes;
    char buffer[4096];
    size_t got = 0;
    while (read_some(file, buffer, sizeof buffer, &got) == 0 && got > 0) bytes.append(buffer, got);
    EXPECT_EQ(0, file.close());
    return bytes;
  }

  // Must stay ahead of dir_, which is initialised from its path.
  ScratchDirectory scratch_{"rox_file."};
  const fs::path dir_{scratch_.path()};
};

TEST_F(FileTest, ErrorNumbersForMissingFilesAndDirectories) {
  const std::string missing = path("missing.exe");
  const std::string in_missing_dir = path("nodir/ROX.EXE");
  const std::string dir = dir_.string();
  static const struct {
    const char* what;
    int (*open)(const char*, File*);
  } kOpens[] = {{"reading", open_for_reading}, {"update", open_for_update}};
  for (const auto& c : kOpens) {
    SCOPED_TRACE(c.what);
    File file;
    EXPECT_EQ(ENOENT, c.open(missing.c_str(), &file));
    EXPECT_EQ(ENOENT, c.open(in_missing_dir.c_str(), &file));
    EXPECT_FALSE(file.is_open());
  }
  File file;
  // A POSIX host opens a directory for reading without complaint, so this error comes from the
  // check made after the open, which closes the descriptor again.
  EXPECT_EQ(EISDIR, open_for_reading(dir.c_str(), &file));
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(ENOENT, create_for_writing(in_missing_dir.c_str(), &file));

  DosStamp stamp;
  EXPECT_EQ(ENOENT, get_file_stamp(missing.c_str(), &stamp));
  EXPECT_FALSE(is_regular_file(missing.c_str()));
  EXPECT_FALSE(is_regular_file(dir.c_str()));
  EXPECT_EQ(0, file.close());  // a closed file closes again without harm
}

TEST_F(FileTest, ReadOnlyFileRefusesUpdate) {
  const std::string locked = path("locked");
  write_file(locked, "MZ");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Permission bits do not bind a privileged user such as root, and then EACCES would not come.
  // Mode "r+" neither creates nor empties a file, so the probe leaves "MZ" in place.
  if (FILE* probe = std::fopen(locked.c_str(), "r+")) {
    std::fclose(probe);
    GTEST_SKIP() << "this user may write read-only files";
  }
  File file;
  EXPECT_EQ(EACCES, open_for_update(locked.c_str(), &file));
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ("MZ", read_file(locked));
}

TEST_F(FileTest, UpdateAtOffsetsAndGrow) {
  const std::string exe = path("ROX.EXE");
  std::string image(70000, 'x');
  write_file(exe, image);
  EXPECT_TRUE(is_regular_file(exe.c_str()));

  File file;
  ASSERT_EQ(0, open_for_update(exe.c_str(), &file));
  uint64_t size = 0;
  EXPECT_EQ(0, file_size(file, &size));
  EXPECT_EQ(70000u, size);
  // Past the first 64 KB, and on over the end of the file.
  size_t written = 0;
  EXPECT_EQ(0, seek_to(file, 69995));
  EXPECT_EQ(0, write_all(file, "0123456789", 10, &written));
  EXPECT_EQ(10u, written);
  EXPECT_EQ(0, file_size(file, &size));
  EXPECT_EQ(70005u, size);
  char buffer[16];
  size_t got = 0;
  // From 69990 to the end at 70005 are 15 bytes, five old and ten new. The 16-byte buffer has room
  // to spare, so the next read starts at the end and reports success with no bytes.
  EXPECT_EQ(0, seek_to(file, 69990));
  EXPECT_EQ(0, read_some(file, buffer, sizeof buffer, &got));
  EXPECT_EQ("xxxxx0123456789", std::string(buffer, got));
  EXPECT_EQ(0, read_some(file, buffer, sizeof buffer, &got));
  EXPECT_EQ(0u, got);  // the end
  EXPECT_EQ(0, sync_file(file));
  EXPECT_EQ(0, file.close());
  EXPECT_FALSE(file.is_open());

  // The ten digits written at 69995 split at the old end, 70000: "01234" replaces the last five
  // x's and "56789" is what the file grew by.
  image.replace(69995, 5, "01234");
  EXPECT_EQ(image + "56789", read_file(exe));

  // Without the emptying, the rest of the 70005 bytes would still follow "short".
  write_file(exe, "short");  // an existing file is emptied first
  EXPECT_EQ("short", read_file(exe));
}

TEST_F(FileTest, TruncateCutsOrLengthensAndKeepsThePosition) {
  const std::string exe = path("ROX.EXE");
  write_file(exe, "0123456789");
  File file;
  ASSERT_EQ(0, open_for_update(exe.c_str(), &file));
  // The position stays at 2 through the cut to 4 bytes, so the read returns only bytes 2 and 3.
  EXPECT_EQ(0, seek_to(file, 2));
  EXPECT_EQ(0, truncate_file(file, 4));
  char buffer[16];
  size_t got = 0;
  EXPECT_EQ(0, read_some(file, buffer, sizeof buffer, &got));
  EXPECT_EQ("23", std::string(buffer, got));
  EXPECT_EQ(0, truncate_file(file, 6));
  uint64_t size = 0;
  EXPECT_EQ(0, file_size(file, &size));
  EXPECT_EQ(6u, size);
  EXPECT_EQ(0, file.close());
  // The length is given because a plain C string would stop at the first of the two zero bytes
  // that the lengthening added.
  EXPECT_EQ(std::string("0123\0\0", 6), read_file(exe));
}

TEST_F(FileTest, NewFileIsCreatedOnlyOnceAndRemoved) {
  const std::string journal = path("ROX.EXE.journal");
  File file;
  ASSERT_EQ(0, create_new_for_writing(journal.c_str(), &file));
  size_t written = 0;
  EXPECT_EQ(0, write_all(file, "first", 5, &written));
  EXPECT_EQ(0, sync_file(file));
  EXPECT_EQ(0, file.close());
  // Takes the path of the file, not of its directory; the POSIX side cuts it at the last slash.
  // That is why the same call still works below, once the file itself is gone.
  EXPECT_EQ(0, sync_directory_of(journal.c_str()));

  // A second creation finds the first file and leaves it alone.
  EXPECT_EQ(EEXIST, create_new_for_writing(journal.c_str(), &file));
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ("first", read_file(journal));

  EXPECT_EQ(0, remove_file(journal.c_str()));
  EXPECT_EQ(0, sync_directory_of(journal.c_str()));
  EXPECT_FALSE(is_regular_file(journal.c_str()));
  EXPECT_EQ(ENOENT, remove_file(journal.c_str()));
  EXPECT_EQ(ENOENT, create_new_for_writing(path("nodir/ROX.EXE.journal").c_str(), &file));
}

TEST_F(FileTest, StampSetThroughTheOpenFileReadsBack) {
  // The date word holds years since 1980, month and day; the time word holds hours, minutes and
  // seconds halved. For 2000-02-29 12:34:56 the year is 20 and the seconds field 28. Year 127 is
  // the most that seven bits hold, so the last row is the latest stamp there is.
  static const struct {
    uint16_t date;
    uint16_t time;
    const char* text;
  } kCases[] = {
      {(14 << 9) | (10 << 5) | 1, 12 << 11, "1994-10-01 12:00:00"},
      {(0 << 9) | (1 << 5) | 1, 0, "1980-01-01 00:00:00"},
      {(20 << 9) | (2 << 5) | 29, (12 << 11) | (34 << 5) | 28, "2000-02-29 12:34:56"},
      {(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29, "2107-12-31 23:59:58"},
  };
  const std::string exe = path("ROX.EXE");
  write_file(exe, "MZ");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    File file;
    ASSERT_EQ(0, open_for_update(exe.c_str(), &file));
    EXPECT_EQ(0, set_file_stamp(file, DosStamp{c.date, c.time}));
    EXPECT_EQ(0, file.close());
    DosStamp stamp;
    EXPECT_EQ(0, get_file_stamp(exe.c_str(), &stamp));
    EXPECT_EQ(c.date, stamp.date);
    EXPECT_EQ(c.time, stamp.time);
  }
  // Stamping through a handle open for update must leave the contents alone.
  EXPECT_EQ("MZ", read_file(exe));
}

TEST_F(FileTest, StampOutsideDosRangeTakesTheNearestEnd) {
  using Years = std::chrono::duration<int64_t, std::ratio<31556952>>;
  static const struct {
    int years_from_now;
    DosStamp expected;
  } kCases[] = {
      {-50, DosStamp{(0 << 9) | (1 << 5) | 1, 0}},
      {+150, DosStamp{(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29}},
  };
  const std::string cfg = path("ROX.CFG");
  write_file(cfg, "ROX@TAB=8\n");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.years_from_now);
    // Set through the filesystem library, since a DosStamp has no way to express a year before
    // 1980 or after 2107. Reading such a time must still succeed and give the end of the range,
    // not an error or a wrapped year.
    fs::last_write_time(cfg, fs::file_time_type::clock::now() + Years(c.years_from_now));
    DosStamp stamp;
    EXPECT_EQ(0, get_file_stamp(cfg.c_str(), &stamp));
    EXPECT_EQ(c.expected.date, stamp.date);
    EXPECT_EQ(c.expected.time, stamp.time);
  }
}

}  // namespace
}  // namespace platform
