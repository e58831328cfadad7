// The status call on each kind of path: a file with its time as DOS words, a
// directory, a FIFO (never opened), and paths that name nothing.
#include "platform/file_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/file.h"
#include "testing/fifo_watch.h"
#include "testing/test_support.h"

namespace platform {
namespace {

class FileStatusTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }
  std::string path(const char* name) const { return scratch_.file(name); }

  ScratchDirectory scratch_{"rox_file_status."};
};

TEST_F(FileStatusTest, FileAndDirectory) {
  constexpr int64_t kEpoch = 981140706;  // an even second: DOS words keep it exactly
  const std::string file_path = path("ROX.CFG");
  File file;
  ASSERT_EQ(0, create_for_writing(file_path.c_str(), &file));
  EXPECT_EQ(0, set_last_write_time(file, {kEpoch, 500000000}));
  ASSERT_EQ(0, file.close());

  FileStatus status;
  ASSERT_EQ(0, get_file_status(file_path.c_str(), &status));
  EXPECT_EQ(FileKind::kRegular, status.kind);
  const DosStamp expected = dos_stamp_from_epoch(kEpoch);
  EXPECT_EQ(expected.date, status.stamp.date);
  EXPECT_EQ(expected.time, status.stamp.time);

  ASSERT_EQ(0, get_file_status(scratch_.path().c_str(), &status));
  EXPECT_EQ(FileKind::kDirectory, status.kind);
}

TEST_F(FileStatusTest, PathsThatNameNothing) {
  File file;
  ASSERT_EQ(0, create_for_writing(path("FILE").c_str(), &file));
  ASSERT_EQ(0, file.close());
  for (const char* name : {"NONE.CFG", "NONE/ROX.CFG", "FILE/ROX.CFG"}) {
    SCOPED_TRACE(name);
    FileStatus status;
    const int error = get_file_status(path(name).c_str(), &status);
    EXPECT_TRUE(error == ENOENT || error == ENOTDIR) << error;
  }
}

TEST_F(FileStatusTest, FifoIsNeverOpened) {
  FifoWatch fifo;
  if (!fifo.start(path("FIFO"))) GTEST_SKIP() << "no FIFOs on this host";
  FileStatus status;
  EXPECT_EQ(0, get_file_status(path("FIFO").c_str(), &status));
  EXPECT_EQ(FileKind::kOther, status.kind);
  EXPECT_FALSE(fifo.stop());

  // The watch itself: a reader that opens a FIFO is let go, and is seen.
  FifoWatch watched;
  ASSERT_TRUE(watched.start(path("FIFO2")));
  File file;
  EXPECT_EQ(0, open_for_reading(path("FIFO2").c_str(), &file));
  file.close();
  EXPECT_TRUE(watched.stop());
}

}  // namespace
}  // namespace platform
