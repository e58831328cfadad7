// Tests of DOS text over pieces: wherever the input is cut into pieces, and
// however it is read (byte by byte, peeking, a line at a time), it reads as
// the same text; a failed read ends it.
#include "platform/dos_text.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// The input cut before each of `cuts`, handed on one piece a call.
class CutPieces {
 public:
  CutPieces(std::string_view text, std::vector<size_t> cuts, int fail_at = -1)
      : text_(text), cuts_(std::move(cuts)), fail_at_(fail_at) {
    cuts_.push_back(text.size());
  }
  BytePieces pieces() { return {this, next, restart}; }

 private:
  static int next(void* holder, std::span<const uint8_t>* piece) {
    CutPieces& self = *static_cast<CutPieces*>(holder);
    *piece = {};
    if (static_cast<int>(self.given_) == self.fail_at_) return EIO;
    // An empty piece would be the end: cuts that make one are passed over.
    size_t begin = 0, end = 0;
    while (begin == end) {
      if (self.given_ >= self.cuts_.size()) return 0;
      begin = self.given_ == 0 ? 0 : self.cuts_[self.given_ - 1];
      end = self.cuts_[self.given_++];
    }
    // Each piece from a buffer of its own that the next call overwrites.
    self.buffer_.assign(self.text_.begin() + static_cast<long>(begin),
                        self.text_.begin() + static_cast<long>(end));
    self.buffer_.push_back('#');  // a byte past the piece, never to be read
    *piece = {reinterpret_cast<const uint8_t*>(self.buffer_.data()), end - begin};
    return 0;
  }
  static int restart(void* holder) {
    static_cast<CutPieces*>(holder)->given_ = 0;
    return 0;
  }

  std::string_view text_;
  std::vector<size_t> cuts_;
  int fail_at_;
  size_t given_ = 0;
  std::string buffer_;
};

enum class Way { kGet, kPeekThenGet, kLines };

std::string read_all(DosText& text, Way way) {
  std::string out;
  if (way == Way::kLines) {
    char line[3];
    for (size_t got; (got = text.read_line(line, sizeof line)) > 0;) out.append(line, got);
    return out;
  }
  for (;;) {
    if (way == Way::kPeekThenGet) {
      const int peeked = text.peek();
      EXPECT_EQ(text.peek(), peeked) << "after " << out.size() << " bytes";
      EXPECT_EQ(text.get(), peeked) << "after " << out.size() << " bytes";
      if (peeked == DosText::kEnd) return out;
      out += static_cast<char>(peeked);
    } else {
      const int c = text.get();
      if (c == DosText::kEnd) return out;
      out += static_cast<char>(c);
    }
  }
}

TEST(DosTextTest, EveryCutIntoPiecesReadsTheSame) {
  static const struct {
    std::string_view input;
    std::string_view text;
  } kCases[] = {
      {"a\r\nb\r\n", "a\nb\n"},    {"a\r\r\nb\r", "a\r\nb\r"}, {"\r\n\r\n\r", "\n\n\r"},
      {"ab\rc\x1A\r\nd", "ab\rc"}, {"\r\x1A", "\r"},           {"\n\r\r", "\n\r\r"},
  };
  for (const auto& c : kCases) {
    for (const Way way : {Way::kGet, Way::kPeekThenGet, Way::kLines}) {
      for (size_t i = 0; i <= c.input.size(); ++i) {
        for (size_t j = i; j <= c.input.size(); ++j) {
          SCOPED_TRACE(testing::PrintToString(c.input) + " cut at " + std::to_string(i) + " and " +
                       std::to_string(j) + ", way " + std::to_string(static_cast<int>(way)));
          CutPieces pieces(c.input, {i, j});
          DosText text;
          text.start(pieces.pieces());
          EXPECT_EQ(read_all(text, way), c.text);
          EXPECT_TRUE(text.at_end());
          EXPECT_FALSE(text.failed());
          // Read again from the start, the same text.
          ASSERT_EQ(text.rewind(), 0);
          EXPECT_EQ(read_all(text, way), c.text);
        }
      }
    }
  }
}

TEST(DosTextTest, AFailedReadEndsTheTextAfterWhatCameBefore) {
  // The second piece fails: also where the first one ends in a CR that the
  // reader must look behind.
  for (const std::string_view input : {"ab", "ab\r"}) {
    SCOPED_TRACE(testing::PrintToString(input));
    CutPieces pieces(input, {}, 1);
    DosText text;
    text.start(pieces.pieces());
    EXPECT_EQ(read_all(text, Way::kPeekThenGet), input);
    EXPECT_TRUE(text.failed());
    EXPECT_EQ(text.error_number(), EIO);
  }
}

}  // namespace
}  // namespace platform
