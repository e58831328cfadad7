// Conversion between DOS date and time words and the host clock, in local
// time: the words' layout and range here, the host's local time beside it.
#include "platform/dos_time.h"

namespace platform {
namespace {

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

constexpr DosStamp kFirstStamp = dos_stamp_of({1980, 1, 1, 0, 0, 0});
constexpr DosStamp kLastStamp = dos_stamp_of({2107, 12, 31, 23, 59, 58});

// No zone lies two days or more from UTC, so an instant outside these bounds
// is outside the DOS range everywhere and the host is not asked about it.
constexpr int64_t kTwoDays = 2 * 86400;
constexpr int64_t kFirstAsked = 315532800 - kTwoDays;  // 1980-01-01 00:00:00 UTC
constexpr int64_t kLastAsked = 4354819199 + kTwoDays;  // 2107-12-31 23:59:59 UTC

}  // namespace

bool is_valid_dos_stamp(DosStamp stamp) {
  const LocalTime t = dos_stamp_fields(stamp);
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= days_in_month(t.year, t.month) &&
         t.hour <= 23 && t.minute <= 59 && t.second <= 58;
}

DosStamp dos_stamp_from_epoch(int64_t seconds, bool* outside) {
  bool unused;
  bool& beyond = outside != nullptr ? *outside : unused;
  beyond = true;
  if (seconds < kFirstAsked) return kFirstStamp;
  if (seconds > kLastAsked) return kLastStamp;
  const LocalTime local = local_time_at(seconds);
  if (local.year < 1980) return kFirstStamp;
  if (local.year > 2107) return kLastStamp;
  beyond = false;
  return dos_stamp_of(local);
}

int64_t epoch_from_dos_stamp(DosStamp stamp) {
  return epoch_of_local_time(dos_stamp_fields(stamp));
}

}  // namespace platform
