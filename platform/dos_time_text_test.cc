// Dates and times typed by a person against the DOS words they give: the
// ends of the range, odd seconds, leap days, and every malformed or
// impossible text refused; the words printed back as the text that reads
// them again.
#include "platform/dos_time_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DosTimeTextTest, TextsGiveTheirWords) {
  static const struct {
    const char* text;
    DosStamp words;
  } kCases[] = {
      {"1980-01-01T00:00", {33, 0}},            // the first DOS time; 00:00 is a time
      {"2107-12-31T23:59:59", {65439, 49021}},  // the last, its odd second rounded down
      {"2107-12-31 23:59:58", {65439, 49021}},  // a blank for the T
      {"1994-10-01t12:00", {7489, 24576}},      // -d7489 -t24576
      {"1994-10-01T12:00:01", {7489, 24576}},   // odd seconds round down
      {"1994-10-01T12:00:59", {7489, 24605}},
      {"1996-02-29T08:30:00", {8285, 17344}},  // a leap year
      {"2000-02-29T00:00", {10333, 0}},        // divisible by 400: a leap year
      {"2024-12-31T07:05:10", {22943, 14501}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    DosStamp words;
    ASSERT_TRUE(parse_dos_stamp_text(c.text, &words));
    EXPECT_EQ(c.words.date, words.date);
    EXPECT_EQ(c.words.time, words.time);
    // Printed, the words read back as themselves.
    DosStamp again;
    ASSERT_TRUE(parse_dos_stamp_text(dos_stamp_text(words), &again));
    EXPECT_EQ(words.date, again.date);
    EXPECT_EQ(words.time, again.time);
  }
}

TEST(DosTimeTextTest, AnythingElseIsRefused) {
  static const char* const kCases[] = {
      "1979-12-31T23:59:59",  // before the range
      "2108-01-01T00:00",     // after it
      "1997-02-29T00:00",     // no leap year
      "2100-02-29T00:00",     // divisible by 100, not by 400
      "1994-04-31T00:00",     // April has 30 days
      "1994-00-10T00:00",     "1994-13-10T00:00",
      "1994-10-00T00:00",     "1994-10-32T00:00",
      "1994-10-01T24:00",     "1994-10-01T12:60",
      "1994-10-01T12:00:60",  // no leap seconds
      "1994-10-01",           // a date alone
      "1994-10-01T12",        // no minutes
      "1994-10-1T12:00",      // a digit short
      "1994-10-01T12:00:5",   "1994-10-01T12:00:",
      "1994-10-01T12:00:000", "1994/10/01T12:00",
      "1994-10-01X12:00",     "1994-10-01  12:00",
      "+994-10-01T12:00",     "1994-1a-01T12:00",
      " 1994-10-01T12:00",    "",
  };
  for (const char* text : kCases) {
    SCOPED_TRACE(text);
    DosStamp words = {1, 2};
    EXPECT_FALSE(parse_dos_stamp_text(text, &words));
    EXPECT_EQ(1, words.date);
    EXPECT_EQ(2, words.time);
  }
}

TEST(DosTimeTextTest, WordsPrintAsTheirDateAndTime) {
  EXPECT_EQ("1994-10-01 12:00:00", dos_stamp_text({7489, 24576}));
  EXPECT_EQ("2107-12-31 23:59:58", dos_stamp_text({65439, 49021}));
  EXPECT_EQ("1980-00-00 00:00:00", dos_stamp_text({0, 0}));  // what the words hold, as it is
}

}  // namespace
}  // namespace platform
