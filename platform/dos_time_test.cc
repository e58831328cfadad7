// DOS date and time words against the host clock, in zones that are not UTC,
// at the ends of the DOS range and for words that name no real time.
#include "platform/dos_time.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "testing/test_support.h"

namespace platform {
namespace {

// Local time in a zone for one test; the zone the process had comes back
// afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* old = getenv("TZ");
    had_zone_ = old != nullptr;
    if (had_zone_) old_zone_ = old;
    taken_ = set_time_zone(zone);
  }
  ~ScopedTimeZone() { set_time_zone(had_zone_ ? old_zone_.c_str() : nullptr); }
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
  bool had_zone_ = false;
  std::string old_zone_;
};

constexpr const char* kTokyo = "JST-9";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr char kNoZone[] =
    "this host cannot put a process in that zone (on Windows the system's zone is used; "
    "the Windows tests' preset runs Wine in Tokyo's)";

struct ZoneCase {
  DosStamp stamp;
  int64_t epoch;
};

void expect_words_and_instant(const ZoneCase& c) {
  SCOPED_TRACE(testing::Message() << c.stamp.date << " " << c.stamp.time);
  EXPECT_EQ(c.epoch, epoch_from_dos_stamp(c.stamp));
  const DosStamp back = dos_stamp_from_epoch(c.epoch);
  EXPECT_EQ(c.stamp.date, back.date);
  EXPECT_EQ(c.stamp.time, back.time);
}

TEST(DosTimeTest, WordsAreLocalTime) {
  ScopedTimeZone zone(kTokyo);
  if (!zone.taken()) GTEST_SKIP() << kNoZone;
  static const ZoneCase kCases[] = {
      {{7489, 24576}, 780980400},  // 1994-10-01 12:00:00 is 03:00 UTC
      {{33, 0}, 315500400},        // 1980-01-01 00:00:00, the first DOS time
  };
  for (const ZoneCase& c : kCases) expect_words_and_instant(c);
}

// The offset is the one in force at the date in question, not today's.
TEST(DosTimeTest, WordsFollowDaylightSaving) {
  ScopedTimeZone zone(kNewYork);
  if (!zone.taken()) GTEST_SKIP() << kNoZone;
  static const ZoneCase kCases[] = {
      {{10465, 24576}, 962467200},  // 2000-07-01 12:00:00 EDT is 16:00 UTC
      {{10273, 24576}, 946746000},  // 2000-01-01 12:00:00 EST is 17:00 UTC
  };
  for (const ZoneCase& c : kCases) expect_words_and_instant(c);
}

TEST(DosTimeTest, HostTimesOutsideTheRangeClampAndOddSecondsRoundDown) {
  ScopedTimeZone zone(kTokyo);
  if (!zone.taken()) GTEST_SKIP() << kNoZone;
  constexpr DosStamp kFirst = {33, 0};        // 1980-01-01 00:00:00
  constexpr DosStamp kLast = {65439, 49021};  // 2107-12-31 23:59:58
  static const struct {
    int64_t epoch;
    DosStamp expected;
    bool outside;  // the nearest end stands for it
  } kCases[] = {
      {INT64_MIN, kFirst, true},
      {-1, kFirst, true},
      {315500399, kFirst, true},               // one second before 1980 in Tokyo
      {315500400, kFirst, false},              // 1980 begins in Tokyo
      {315500401, kFirst, false},              // 00:00:01 keeps second 0
      {780980400 + 59, {7489, 24605}, false},  // 12:00:59 becomes 12:00:58
      {4354786799, kLast, false},              // 2107-12-31 23:59:59
      {4354786800, kLast, true},               // 2108-01-01 00:00:00
      {INT64_MAX, kLast, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.epoch);
    bool outside = !c.outside;
    const DosStamp stamp = dos_stamp_from_epoch(c.epoch, &outside);
    EXPECT_EQ(c.expected.date, stamp.date);
    EXPECT_EQ(c.expected.time, stamp.time);
    EXPECT_EQ(c.outside, outside);
  }
}

TEST(DosTimeTest, Validity) {
  static const struct {
    DosStamp stamp;
    bool valid;
  } kCases[] = {
      {{7489, 24576}, true},                    // 1994-10-01 12:00:00
      {{7326, 49021}, true},                    // 1994-04-30 23:59:58
      {{7327, 0}, false},                       // 1994-04-31
      {{8285, 0}, true},                        // 1996-02-29
      {{10333, 0}, true},                       // 2000-02-29
      {{61533, 0}, false},                      // 2100-02-29: no leap year
      {{7456, 0}, false},                       // day 0
      {{(14 << 9) | 1, 0}, false},              // month 0
      {{(14 << 9) | (13 << 5) | 1, 0}, false},  // month 13
      {{0, 0}, false},
      {{7489, 24 << 11}, false},  // hour 24
      {{7489, 60 << 5}, false},   // minute 60
      {{7489, 30}, false},        // second 60
      {{7489, 29}, true},         // second 58
      {{65535, 65535}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.stamp.date << " " << c.stamp.time);
    EXPECT_EQ(c.valid, is_valid_dos_stamp(c.stamp));
  }
}

}  // namespace
}  // namespace platform
