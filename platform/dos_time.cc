// Conversion between DOS date and time words and the host clock, in local time.
#include "platform/dos_time.h"

#include <ctime>

namespace platform {
namespace {

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

uint16_t make_date(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t make_time(int hour, int minute, int second) {
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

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
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    return seconds < 0 ? DosStamp{make_date(1980, 1, 1), 0}
                       : DosStamp{make_date(2107, 12, 31), make_time(23, 59, 58)};
  }
  const int year = local.tm_year + 1900;
  if (year < 1980) return DosStamp{make_date(1980, 1, 1), 0};
  if (year > 2107) return DosStamp{make_date(2107, 12, 31), make_time(23, 59, 58)};
  // A leap second (tm_sec 60) is kept within the minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return DosStamp{make_date(year, local.tm_mon + 1, local.tm_mday),
                  make_time(local.tm_hour, local.tm_min, second)};
}

int64_t epoch_from_dos_stamp(DosStamp stamp) {
  std::tm local{};
  local.tm_year = 1980 + (stamp.date >> 9) - 1900;
  local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
  local.tm_mday = stamp.date & 0x1F;
  local.tm_hour = stamp.time >> 11;
  local.tm_min = (stamp.time >> 5) & 0x3F;
  local.tm_sec = (stamp.time & 0x1F) * 2;
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace platform
