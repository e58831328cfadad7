// Locks hold back a second open of the same file, in this process as in any
// other, and are given up by unlocking or closing.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

#include "platform/file.h"
#include "testing/test_support.h"

namespace platform {
namespace {

class FileLockTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    File file;
    ASSERT_EQ(0, create_for_writing(path_.c_str(), &file));
    ASSERT_EQ(0, file.close());
    ASSERT_EQ(0, open_for_update(path_.c_str(), &first_));
    ASSERT_EQ(0, open_for_update(path_.c_str(), &second_));
  }

  // Before the files, so that it is removed after they have closed
  // themselves: Windows removes no open file.
  ScratchDirectory scratch_{"rox_lock."};
  const std::string path_{scratch_.file("ROX.EXE")};
  File first_;
  File second_;
};

TEST_F(FileLockTest, ExclusiveKeepsOutEveryOtherLock) {
  static const struct {
    LockMode held;
    LockMode wanted;
    int expected;
  } kCases[] = {
      {LockMode::kExclusive, LockMode::kExclusive, EAGAIN},
      {LockMode::kExclusive, LockMode::kShared, EAGAIN},
      {LockMode::kShared, LockMode::kExclusive, EAGAIN},
      {LockMode::kShared, LockMode::kShared, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "held " << static_cast<int>(c.held) << ", wanted "
                                    << static_cast<int>(c.wanted));
    ASSERT_EQ(0, try_lock_file(first_, c.held));
    EXPECT_EQ(c.expected, try_lock_file(second_, c.wanted));
    EXPECT_EQ(0, unlock_file(first_));
    if (c.expected == 0) {
      EXPECT_EQ(0, unlock_file(second_));
    }
    // Once given up, the lock is free for the other open.
    EXPECT_EQ(0, try_lock_file(second_, c.wanted));
    EXPECT_EQ(0, unlock_file(second_));
  }
}

TEST_F(FileLockTest, WaitEndsWhenTheHolderKeepsTheLock) {
  ASSERT_EQ(0, lock_file(first_, LockMode::kExclusive, 0));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(EAGAIN, lock_file(second_, LockMode::kExclusive, 100));
  // It did wait, though not how long exactly: that is for no test to time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));

  // Closing the holder gives the lock up.
  ASSERT_EQ(0, first_.close());
  EXPECT_EQ(0, lock_file(second_, LockMode::kExclusive, 1000));
}

// A lock goes with the File that holds it: kept across a move, given up when
// the last owner is gone, with no close by hand.
TEST_F(FileLockTest, LockFollowsItsFileAndEndsWithIt) {
  ASSERT_EQ(0, try_lock_file(first_, LockMode::kExclusive));
  {
    File moved = std::move(first_);
    EXPECT_FALSE(first_.is_open());
    EXPECT_EQ(EAGAIN, try_lock_file(second_, LockMode::kExclusive));
    File assigned;
    assigned = std::move(moved);
    EXPECT_EQ(EAGAIN, try_lock_file(second_, LockMode::kExclusive));
  }
  EXPECT_EQ(0, lock_file(second_, LockMode::kExclusive, 1000));  // Windows may let go late
}

}  // namespace
}  // namespace platform
