// DOS file date and time words and their conversion to and from the host's
// clock. A date word holds the year less 1980 in bits 15-9, the month in bits
// 8-5 and the day in bits 4-0; a time word the hour in bits 15-11, the minute
// in bits 10-5 and the second divided by two in bits 4-0. Both are read as
// local time, as DOS keeps them: the host's time zone, with the offset from
// UTC (standard or daylight saving) in force at the instant in question.
#ifndef PLATFORM_DOS_TIME_H_
#define PLATFORM_DOS_TIME_H_

#include <cstdint>

namespace platform {

struct DosStamp {
  uint16_t date = 0;  // DOS date word
  uint16_t time = 0;  // DOS time word
};

// True when the words name a real date and time: month 1..12, a day within
// the month, hour <= 23, minute <= 59, seconds/2 <= 29.
bool is_valid_dos_stamp(DosStamp stamp);

// Seconds since the epoch to DOS words in local time. A time before
// 1980-01-01 00:00:00 or after 2107-12-31 23:59:59 becomes the nearest end
// (2107-12-31 23:59:58), and *outside, when given, says whether it did; odd
// seconds round down, as FAT file systems keep them.
DosStamp dos_stamp_from_epoch(int64_t seconds, bool* outside = nullptr);

// DOS words, read as local time, to seconds since the epoch.
// REQUIRES: is_valid_dos_stamp(stamp).
int64_t epoch_from_dos_stamp(DosStamp stamp);

// A date and time of day on the host's local clock.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;  // 0..59
};

// The host's side. POSIX asks the C library, which follows TZ. Windows asks
// the Win32 time-zone functions for the rules of the year in question; the C
// run-time's reading of TZ, which takes an Olson name such as "Asia/Tokyo"
// for a zone it makes up, plays no part.

// The local date and time at `seconds` since the epoch.
// REQUIRES: `seconds` within a few days of the DOS range.
LocalTime local_time_at(int64_t seconds);

// The instant a local date and time names; a time that a change to daylight
// saving skips or repeats is read the host's way.
int64_t epoch_of_local_time(const LocalTime& local);

// The date and time that the words hold, field by field (the second is the
// word's count of two seconds, doubled), whether or not they are valid.
constexpr LocalTime dos_stamp_fields(DosStamp stamp) {
  return LocalTime{.year = 1980 + (stamp.date >> 9),
                   .month = (stamp.date >> 5) & 0x0F,
                   .day = stamp.date & 0x1F,
                   .hour = stamp.time >> 11,
                   .minute = (stamp.time >> 5) & 0x3F,
                   .second = (stamp.time & 0x1F) * 2};
}

// The words that hold `local`, an odd second rounded down.
// REQUIRES: year 1980..2107, month 1..12, day 1..31, hour 0..23, minute
// 0..59, second 0..59 (a day beyond its month gives words that are not valid).
constexpr DosStamp dos_stamp_of(const LocalTime& local) {
  return DosStamp{
      static_cast<uint16_t>(((local.year - 1980) << 9) | (local.month << 5) | local.day),
      static_cast<uint16_t>((local.hour << 11) | (local.minute << 5) | (local.second / 2))};
}

}  // namespace platform

#endif  // PLATFORM_DOS_TIME_H_
