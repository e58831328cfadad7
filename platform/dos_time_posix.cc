// POSIX local time: the C library's, which follows TZ.
#include <ctime>

#include "platform/dos_time.h"

namespace platform {

LocalTime local_time_at(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalTime local;
  local.year = tm.tm_year + 1900;
  local.month = tm.tm_mon + 1;
  local.day = tm.tm_mday;
  local.hour = tm.tm_hour;
  local.minute = tm.tm_min;
  // A leap second (tm_sec 60) is kept within the minute.
  local.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  return local;
}

int64_t epoch_of_local_time(const LocalTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace platform
