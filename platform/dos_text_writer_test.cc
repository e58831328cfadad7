// Tests of DOS text writing: line-end translation, buffering across the
// buffer's size, and the sticky write error (a full disk is /dev/full).
#include "platform/dos_text_writer.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "testing/test_support.h"

namespace platform {
namespace {

TEST(DosTextWriterTest, WritesEveryLineFeedAsCrLf) {
  static const struct {
    std::string_view text;
    std::string_view written;
  } kCases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"lone\rcr", "lone\rcr"},
      {"already\r\n", "already\r\r\n"},  // bytes pass as they are; only the LF gains a CR
      {std::string_view("nul\0\n", 5), std::string_view("nul\0\r\n", 6)},
      {"\x84\xA0\x0A\x81\x62", "\x84\xA0\x0D\x0A\x81\x62"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "text: " << testing::PrintToString(std::string(c.text)));
    std::string sink;
    DosTextWriter writer;
    writer.open_memory(&sink);
    writer.write(c.text);
    EXPECT_EQ(writer.close(), 0);
    EXPECT_EQ(sink, c.written);

    std::string by_byte;
    writer.open_memory(&by_byte);
    for (char ch : c.text) writer.put(ch);
    EXPECT_EQ(writer.close(), 0);
    EXPECT_EQ(by_byte, c.written);
  }
}

TEST(DosTextWriterTest, MemorySinkIsAppendedTo) {
  std::string sink = "kept:";
  DosTextWriter writer;
  writer.open_memory(&sink);
  writer.write("x\n");
  writer.flush();
  EXPECT_EQ(sink, "kept:x\r\n");
  writer.write("y");
  EXPECT_EQ(writer.close(), 0);
  EXPECT_EQ(sink, "kept:x\r\ny");
}

TEST(DosTextWriterTest, FileGetsEveryByteAcrossManyBuffers) {
  const std::string path = testing::TempDir() + "dos_text_writer_big.txt";
  // Lines of varying length, so CR LF pairs fall on and around every
  // buffer boundary; written both in pieces and byte by byte.
  std::string text;
  std::string expected;
  for (int i = 0; text.size() < 3 * DosTextWriter::kBufferSize + 1000; ++i) {
    const std::string line(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
    text += line + "\n";
    expected += line + "\r\n";
  }
  {
    std::FILE* old = std::fopen(path.c_str(), "wb");  // an existing longer file is emptied
    ASSERT_NE(old, nullptr);
    const std::string junk(4 * DosTextWriter::kBufferSize, 'J');
    std::fwrite(junk.data(), 1, junk.size(), old);
    std::fclose(old);
  }
  DosTextWriter writer;
  ASSERT_EQ(writer.open(path.c_str()), 0);
  for (size_t pos = 0; pos < text.size(); pos += 1000) writer.write(text.substr(pos, 1000));
  EXPECT_EQ(writer.close(), 0);
  EXPECT_EQ(read_binary_file(path), expected);

  ASSERT_EQ(writer.open(path.c_str()), 0);
  for (char c : text) writer.put(c);
  EXPECT_EQ(writer.close(), 0);
  EXPECT_EQ(read_binary_file(path), expected);
  std::remove(path.c_str());
}

TEST(DosTextWriterTest, FullDiskFailsAtCloseOrAtTheFirstFlush) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  DosTextWriter writer;
  ASSERT_EQ(writer.open("/dev/full"), 0);
  writer.write("small\n");
  EXPECT_FALSE(writer.failed());  // still buffered
  EXPECT_EQ(writer.close(), ENOSPC);
  EXPECT_TRUE(writer.failed());

  // More than a buffer: the error shows before the close, and sticks.
  ASSERT_EQ(writer.open("/dev/full"), 0);
  EXPECT_FALSE(writer.failed());
  writer.write(std::string(2 * DosTextWriter::kBufferSize, 'x'));
  EXPECT_TRUE(writer.failed());
  EXPECT_EQ(writer.error_number(), ENOSPC);
  writer.put('\n');
  writer.write("later");
  EXPECT_EQ(writer.error_number(), ENOSPC);
  EXPECT_EQ(writer.close(), ENOSPC);
}

// Bytes put into reserved room go out as they are (a LF is not turned into
// CR LF), only as many as committed, in order with the other writes, across
// flushes; room larger than the buffer, or on a failed writer, is refused.
TEST(DosTextWriterTest, ReservedRoomTakesCommittedBytes) {
  std::string sink;
  DosTextWriter writer;
  writer.open_memory(&sink);
  std::string expected;
  while (expected.size() < 2 * DosTextWriter::kBufferSize) {
    writer.write("a\n");
    char* room = writer.reserve(40);
    ASSERT_NE(room, nullptr);
    std::memcpy(room, "0123456789\nabcdefghijklmnopqrstuvwxyz___", 40);
    writer.commit(11);
    expected += "a\r\n0123456789\n";
  }
  EXPECT_EQ(writer.reserve(DosTextWriter::kBufferSize + 1), nullptr);
  EXPECT_EQ(writer.close(), 0);
  EXPECT_TRUE(sink == expected);

  writer.write("lost");
  EXPECT_EQ(writer.close(), EBADF);
  EXPECT_EQ(writer.reserve(1), nullptr);
}

TEST(DosTextWriterTest, OpenFailureAndWritesWithoutTarget) {
  DosTextWriter writer;
  EXPECT_EQ(writer.open((testing::TempDir() + "no_such_dir/x.txt").c_str()), ENOENT);
  EXPECT_EQ(writer.close(), 0);  // nothing was written, nothing lost
  writer.write("lost");
  EXPECT_EQ(writer.close(), EBADF);
}

}  // namespace
}  // namespace platform
