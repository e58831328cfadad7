// Tests of DOS text reading: line end translation, Ctrl-Z, the CR that falls
// on the edge of the read buffer, fgets-like lines and when the end is seen.
#include "platform/dos_text_reader.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testing/fifo_watch.h"

namespace platform {
namespace {

std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Everything get() gives until the end.
std::string read_all(DosTextReader& reader) {
  std::string out;
  for (int c = reader.get(); c != DosTextReader::kEnd; c = reader.get()) {
    out += static_cast<char>(c);
  }
  return out;
}

// Everything get() gives, with a peek before each get that must agree.
std::string read_all_peeking(DosTextReader& reader) {
  std::string out;
  for (;;) {
    const int peeked = reader.peek();
    EXPECT_EQ(reader.peek(), peeked) << "after " << out.size() << " bytes";
    const int c = reader.get();
    EXPECT_EQ(c, peeked) << "after " << out.size() << " bytes";
    if (c == DosTextReader::kEnd) return out;
    out += static_cast<char>(c);
  }
}

static const struct {
  std::string_view input;
  std::string_view text;
} kTranslations[] = {
    {"a\r\nb\r\n", "a\nb\n"},
    {"a\nb", "a\nb"},
    {"a\rb", "a\rb"},    // a lone CR stays
    {"a\r", "a\r"},      // also as the last byte
    {"\r\r\n", "\r\n"},  // only the CR right before the LF goes
    {"\n\r", "\n\r"},
    {"a\x1A"
     "b\r\n",
     "a"},  // nothing behind a Ctrl-Z
    {"a\r\x1A\n", "a\r"},
    {"\x1A", ""},
    {"", ""},
    {"\x81\r\n", "\x81\n"},  // bytes pass through untouched
    {std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
};

TEST(DosTextReaderTest, TranslatesLineEndsAndStopsAtCtrlZ) {
  for (const auto& c : kTranslations) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    DosTextReader reader;
    reader.open_memory(as_bytes(c.input));
    EXPECT_EQ(read_all(reader), c.text);
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(reader.get(), DosTextReader::kEnd);

    reader.open_memory(as_bytes(c.input));
    EXPECT_EQ(read_all_peeking(reader), c.text);
  }
}

// Bytes handed on in pieces of `size` bytes; the read after `good_pieces`
// of them fails with EIO.
struct SplitPieces {
  std::string_view bytes;
  size_t size = 1;
  size_t good_pieces = SIZE_MAX;
  size_t at = 0;
  size_t given = 0;

  BytePieces pieces() {
    return {this,
            [](void* holder, std::span<const uint8_t>* piece) {
              auto& split = *static_cast<SplitPieces*>(holder);
              if (split.given++ == split.good_pieces) return EIO;
              const size_t n = std::min(split.size, split.bytes.size() - split.at);
              *piece = as_bytes(split.bytes.substr(split.at, n));
              split.at += n;
              return 0;
            },
            [](void* holder) {
              static_cast<SplitPieces*>(holder)->at = 0;
              return 0;
            }};
  }
};

// Pieces cut anywhere, a CR LF pair between two of them too, read as the
// same bytes in memory; a rewind reads them again; a failed piece fails the
// read with its error.
TEST(DosTextReaderTest, PiecesReadAsTheirBytes) {
  for (const auto& c : kTranslations) {
    for (const size_t size : {size_t{1}, size_t{2}, size_t{3}}) {
      SCOPED_TRACE(testing::PrintToString(std::string(c.input)) + " in pieces of " +
                   std::to_string(size));
      SplitPieces split{.bytes = c.input, .size = size};
      DosTextReader reader;
      ASSERT_EQ(reader.open_pieces(split.pieces()), 0);
      EXPECT_EQ(read_all(reader), c.text);
      EXPECT_TRUE(reader.at_end());
      ASSERT_EQ(reader.rewind(), 0);
      EXPECT_EQ(read_all_peeking(reader), c.text);
    }
  }
  SplitPieces split{.bytes = "line\r\nline\r\n", .size = 4, .good_pieces = 2};
  DosTextReader reader;
  ASSERT_EQ(reader.open_pieces(split.pieces()), 0);
  EXPECT_EQ(read_all(reader), "line\nli");
  EXPECT_TRUE(reader.failed());
  EXPECT_EQ(reader.error_number(), EIO);
}

// Reads all lines with read_line(max_chars), each as "[...]".
std::string read_lines(DosTextReader& reader, size_t max_chars) {
  std::string out;
  char buffer[16];
  for (size_t n = reader.read_line(buffer, max_chars); n != 0;
       n = reader.read_line(buffer, max_chars)) {
    out += "[" + std::string(buffer, n) + "]";
  }
  return out;
}

TEST(DosTextReaderTest, ReadLineStopsAfterLineFeedOrAtTheLimit) {
  static const struct {
    std::string_view input;
    size_t max_chars;
    std::string_view lines;
  } kCases[] = {
      {"ab\r\ncd\r\n", 8, "[ab\n][cd\n]"},
      {"ab\ncd", 8, "[ab\n][cd]"},
      {"abcdefg\n", 3, "[abc][def][g\n]"},
      {"abc\r\n", 3, "[abc][\n]"},  // a line of exactly the limit leaves its LF
      {"\n\n", 3, "[\n][\n]"},
      {"ab\x1A"
       "cd\n",
       8, "[ab]"},
      {"", 8, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    DosTextReader reader;
    reader.open_memory(as_bytes(c.input));
    EXPECT_EQ(read_lines(reader, c.max_chars), c.lines);
    EXPECT_TRUE(reader.at_end());
    EXPECT_FALSE(reader.failed());
  }
}

TEST(DosTextReaderTest, AtEndOnlyOnceAReadHasMetTheEnd) {
  char buffer[8] = {};
  DosTextReader reader;
  reader.open_memory(as_bytes("ab\ncd"));
  EXPECT_FALSE(reader.at_end());
  EXPECT_EQ(reader.read_line(buffer, 8), 3u);
  EXPECT_FALSE(reader.at_end());  // stopped at the LF, the end not yet seen
  EXPECT_EQ(reader.read_line(buffer, 8), 2u);
  EXPECT_TRUE(reader.at_end());  // the last line had no LF: its read met the end
  EXPECT_EQ(reader.read_line(buffer, 8), 0u);

  reader.open_memory(as_bytes("ab\n"));
  EXPECT_EQ(reader.read_line(buffer, 8), 3u);
  EXPECT_FALSE(reader.at_end());
  EXPECT_EQ(reader.read_line(buffer, 8), 0u);
  EXPECT_TRUE(reader.at_end());
}

// The raw view for callers that scan whole lines: untranslated bytes up to
// a Ctrl-Z, and reading goes on right after what was consumed.
TEST(DosTextReaderTest, BufferedBytesEndBeforeCtrlZ) {
  auto view = [](const DosTextReader& reader) {
    const std::span<const uint8_t> bytes = reader.buffered();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  DosTextReader reader;
  reader.open_memory(
      as_bytes("ab\r\ncd\x1A"
               "ef"));
  EXPECT_EQ(view(reader), "ab\r\ncd");
  reader.consume(4);
  EXPECT_EQ(reader.get(), 'c');
  EXPECT_EQ(view(reader), "d");
  reader.consume(1);
  EXPECT_EQ(reader.get(), DosTextReader::kEnd);
  EXPECT_EQ(view(reader), "");

  reader.open_memory(as_bytes("x\r\n"));
  EXPECT_EQ(reader.get(), 'x');
  EXPECT_EQ(view(reader), "\r\n");
  EXPECT_EQ(reader.get(), '\n');
  EXPECT_EQ(view(reader), "");
}

// Compares long texts, printing only where they part.
testing::AssertionResult same_text(const std::string& got, const std::string& expected) {
  if (got == expected) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  return testing::AssertionFailure()
         << "sizes " << got.size() << " and " << expected.size() << ", first difference at " << at
         << ": got " << testing::PrintToString(got.substr(at, 8)) << ", expected "
         << testing::PrintToString(expected.substr(at, 8));
}

class DosTextFileTest : public testing::Test {
 protected:
  void TearDown() override { std::remove(path_.c_str()); }

  // Writes `bytes` to the test's file and opens a reader on it.
  void open_file(DosTextReader& reader, const std::string& bytes) {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    ASSERT_EQ(std::fclose(file), 0);
    bool regular = false;
    ASSERT_EQ(reader.open(path_.c_str(), &regular), 0);
    ASSERT_TRUE(regular);
  }

  // One file per test: CTest runs the tests side by side.
  const std::string path_ = testing::TempDir() + "dos_text_reader_" +
                            testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
};

// These inputs put a CR at the read buffer's last byte.
TEST_F(DosTextFileTest, CarriageReturnOnTheBufferEdge) {
  constexpr size_t kBuffer = DosTextReader::kBufferSize;
  const std::string fill(kBuffer - 1, 'x');
  static const struct {
    std::string_view tail;  // behind kBuffer - 1 bytes of 'x'
    std::string_view text;
  } kCases[] = {
      {"\r\nyz\r\n", "\nyz\n"}, {"\rz", "\rz"},     {"\r", "\r"},
      {"\r\x1A\n", "\r"},       {"y\r\nz", "y\nz"},  // the LF starts the second buffer
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.tail)));
    const std::string expected = fill + std::string(c.text);
    DosTextReader reader;
    open_file(reader, fill + std::string(c.tail));
    EXPECT_TRUE(same_text(read_all(reader), expected));
    EXPECT_FALSE(reader.failed());

    open_file(reader, fill + std::string(c.tail));
    EXPECT_TRUE(same_text(read_all_peeking(reader), expected));
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.close(), 0);
  }

  // More than a buffer behind the CR: the read that follows the edge and the
  // ones after it pick up every byte.
  std::string bytes = fill;
  std::string expected = fill;
  for (int i = 0; bytes.size() < 3 * kBuffer; ++i) {
    bytes += "\r\nline " + std::to_string(i);
    expected += "\nline " + std::to_string(i);
  }
  DosTextReader reader;
  open_file(reader, bytes);
  EXPECT_TRUE(same_text(read_all_peeking(reader), expected));
  EXPECT_FALSE(reader.failed());
}

TEST_F(DosTextFileTest, LinesOfALargeFileAcrossBuffers) {
  std::string bytes;
  std::string expected;
  for (int i = 0; bytes.size() < 2 * DosTextReader::kBufferSize + 1000; ++i) {
    const std::string line = "line " + std::to_string(i);
    bytes += line + "\r\n";
    expected += line + "\n";
  }
  bytes +=
      "\x1A"
      "behind the end\r\n";
  DosTextReader reader;
  open_file(reader, bytes);
  std::string got;
  char buffer[181];
  for (size_t n = reader.read_line(buffer, 180); n != 0; n = reader.read_line(buffer, 180)) {
    got.append(buffer, n);
  }
  EXPECT_TRUE(same_text(got, expected));
  EXPECT_TRUE(reader.at_end());
  EXPECT_FALSE(reader.failed());
}

// Only a regular file is opened: a folder, a device or a FIFO (never opened,
// so nothing waits for a writer) is told as such, and nothing is open.
TEST(DosTextReaderErrorTest, WhatIsNoRegularFileIsNotOpened) {
  platform::FifoWatch fifo;
  const std::string fifo_path = testing::TempDir() + "reader_fifo";
  std::remove(fifo_path.c_str());
  const bool fifo_made = fifo.start(fifo_path);
  std::vector<std::string> paths = {testing::TempDir()};
  if (fifo_made) paths.push_back(fifo_path);
  if (std::filesystem::exists("/dev/zero")) paths.push_back("/dev/zero");
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    DosTextReader reader;
    bool regular = true;
    EXPECT_EQ(reader.open(path.c_str(), &regular), 0);
    EXPECT_FALSE(regular);
    EXPECT_FALSE(reader.file().is_open());
    EXPECT_EQ(reader.get(), DosTextReader::kEnd);
  }
  EXPECT_FALSE(fifo.stop()) << "the FIFO was opened";
  std::remove(fifo_path.c_str());
}

TEST(DosTextReaderErrorTest, OpenAndReadErrorsGiveTheirNumber) {
  DosTextReader reader;
  bool regular = true;
  EXPECT_EQ(reader.open("/nonexistent-dir/none.txt", &regular), ENOENT);
  EXPECT_EQ(reader.get(), DosTextReader::kEnd);

  // Reading the first page of the process's own memory fails on Linux.
  if (reader.open("/proc/self/mem", &regular) != 0 || !regular) {
    GTEST_SKIP() << "no /proc/self/mem";
  }
  char buffer[8];
  EXPECT_EQ(reader.read_line(buffer, 8), 0u);
  EXPECT_TRUE(reader.failed());
  EXPECT_EQ(reader.error_number(), EIO);
  EXPECT_FALSE(reader.at_end());
  EXPECT_EQ(reader.get(), DosTextReader::kEnd);
}

}  // namespace
}  // namespace platform
