// Page-aligned buffers: every block starts on a page boundary and holds the
// bytes asked for; a size that cannot be had gives no block, not a crash.
#include "platform/aligned_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

TEST(AlignedBufferTest, BlocksStartOnAPageAndHoldTheirSize) {
  AlignedBuffer buffer;
  EXPECT_EQ(buffer.data(), nullptr);
  for (const size_t size :
       {size_t{0}, size_t{1}, size_t{8240}, kBufferAlignment, size_t{1} << 20}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(buffer.allocate(size));  // the block before is freed (the leak check sees it)
    ASSERT_NE(buffer.data(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % kBufferAlignment, 0u);
    EXPECT_EQ(buffer.size(), size);
    std::memset(buffer.data(), 0x5A, size);
    EXPECT_EQ(static_cast<void*>(buffer.chars()), static_cast<void*>(buffer.data()));
  }
  buffer.release();
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(buffer.size(), 0u);
}

TEST(AlignedBufferTest, ASizeThatCannotBeHadGivesNoBlock) {
  AlignedBuffer buffer;
  ASSERT_TRUE(buffer.allocate(100));
  for (const size_t size : {size_t{SIZE_MAX}, kMostBufferBytes + 1}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(buffer.allocate(size));
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.size(), 0u);
  }
}

}  // namespace
}  // namespace platform
