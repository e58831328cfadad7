// Where two-byte Shift-JIS characters begin, and cutting texts without halving one.
#include "platform/shift_jis.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ShiftJisTest, LeadBytes) {
  EXPECT_FALSE(is_sjis_lead_byte(0x80));
  EXPECT_TRUE(is_sjis_lead_byte(0x81));
  EXPECT_TRUE(is_sjis_lead_byte(0x9F));
  EXPECT_FALSE(is_sjis_lead_byte(0xA0));
  EXPECT_FALSE(is_sjis_lead_byte(0xA5));  // half-width katakana are one byte
  EXPECT_FALSE(is_sjis_lead_byte(0xDF));
  EXPECT_TRUE(is_sjis_lead_byte(0xE0));
  EXPECT_TRUE(is_sjis_lead_byte(0xFC));
  EXPECT_FALSE(is_sjis_lead_byte(0xFD));
}

TEST(ShiftJisTest, CutLength) {
  static const struct {
    std::string text;
    size_t capacity;
    size_t expected;
  } kCases[] = {
      {"abc", 5, 3},
      {"abcdef", 4, 4},
      {"ab\x82\xa0", 3, 2},  // the character would be halved: dropped
      {"ab\x82\xa0", 4, 4},
      {"\x82\x5c\x82\x5c", 3, 2},  // a second byte that looks like '\' is no character
      {"\xb1\xb2\xb3", 2, 2},      // half-width katakana cut anywhere
      {"ab\x82", 3, 3},            // a text that fits is kept whole, a lone lead byte too
      {"ab\x82", 2, 2},
      {"", 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" capacity " << c.capacity);
    EXPECT_EQ(sjis_cut_length(c.text, c.capacity), c.expected);
  }
}

}  // namespace
}  // namespace platform
