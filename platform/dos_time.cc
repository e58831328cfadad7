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

constexpr uint16_t make_date(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

constexpr uint16_t make_time(int hour, int minute, int second) {
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

constexpr DosStamp kFirstStamp = {make_date(1980, 1, 1), make_time(0, 0, 0)};
constexpr DosStamp kLastStamp = {make_date(2107, 12, 31), make_time(23, 59, 58)};

// No zone lies two days or more from UTC, so an instant outside these bounds
// is outside the DOS range everywhere and the host is not asked about it.
constexpr int64_t kTwoDays = 2 * 86400;
constexpr int64_t kFirstAsked = 315532800 - kTwoDays;  // 1980-01-01 00:00:00 UTC
constexpr int64_t kLastAsked = 4354819199 + kTwoDays;  // 2107-12-31 23:59:59 UTC

}  // namespace

bool is_valid_dos_stamp(DosStamp stamp) {
  const int year = 1980 + (stamp.date >> 9);
  const int month = (stamp.date >> 5) & 0x0F;
  const int day = stamp.date & 0x1F;
  const int hour = stamp.time >> 11;
  const int minute = (stamp.time >> 5) & 0x3F;
  const int half_seconds = stamp.time & 0x1F;
  return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month) && hour <= 23 &&
         minute <= 59 && half_seconds <= 29;
}

DosStamp dos_stamp_from_epoch(int64_t seconds) {
  if (seconds < kFirstAsked) return kFirstStamp;
  if (seconds > kLastAsked) return kLastStamp;
  const LocalTime local = local_time_at(seconds);
  if (local.year < 1980) return kFirstStamp;
  if (local.year > 2107) return kLastStamp;
  return DosStamp{make_date(local.year, local.month, local.day),
                  make_time(local.hour, local.minute, local.second)};
}

int64_t epoch_from_dos_stamp(DosStamp stamp) {
  LocalTime local;
  local.year = 1980 + (stamp.date >> 9);
  local.month = (stamp.date >> 5) & 0x0F;
  local.day = stamp.date & 0x1F;
  local.hour = stamp.time >> 11;
  local.minute = (stamp.time >> 5) & 0x3F;
  local.second = (stamp.time & 0x1F) * 2;
  return epoch_of_local_time(local);
}

}  // namespace platform
