// Windows local time from the Win32 time-zone functions: the zone the system
// is set to (under Wine, the one the host's TZ names), with the rules it keeps
// for the year in question, so that a summer date gets summer time whatever
// the date today.
#include <windows.h>

#include "platform/dos_time.h"

namespace platform {
namespace {

// FILETIME counts 100 ns from 1601-01-01, the epoch seconds from 1970-01-01.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kSecondsBefore1970 = 11644473600;

SYSTEMTIME system_time_at(int64_t seconds) {
  const uint64_t ticks = static_cast<uint64_t>((seconds + kSecondsBefore1970) * kTicksPerSecond);
  FILETIME file_time;
  file_time.dwLowDateTime = static_cast<DWORD>(ticks);
  file_time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  SYSTEMTIME time{};
  FileTimeToSystemTime(&file_time, &time);
  return time;
}

int64_t seconds_of(const SYSTEMTIME& time) {
  FILETIME file_time{};
  SystemTimeToFileTime(&time, &file_time);
  const uint64_t ticks = (uint64_t{file_time.dwHighDateTime} << 32) | file_time.dwLowDateTime;
  return static_cast<int64_t>(ticks) / kTicksPerSecond - kSecondsBefore1970;
}

// The current zone's rules for `year`; today's rules when the system keeps
// none for that year; UTC when it cannot say.
TIME_ZONE_INFORMATION zone_in(int year) {
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &zone)) return zone;
  if (GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID) return zone;
  return TIME_ZONE_INFORMATION{};
}

}  // namespace

LocalTime local_time_at(int64_t seconds) {
  const SYSTEMTIME utc = system_time_at(seconds);
  SYSTEMTIME local = utc;
  TIME_ZONE_INFORMATION zone = zone_in(utc.wYear);
  if (SystemTimeToTzSpecificLocalTime(&zone, &utc, &local) && local.wYear != utc.wYear) {
    // Across New Year, the local year's rules.
    zone = zone_in(local.wYear);
    if (!SystemTimeToTzSpecificLocalTime(&zone, &utc, &local)) local = utc;
  }
  LocalTime time;
  time.year = local.wYear;
  time.month = local.wMonth;
  time.day = local.wDay;
  time.hour = local.wHour;
  time.minute = local.wMinute;
  time.second = local.wSecond;
  return time;
}

int64_t epoch_of_local_time(const LocalTime& local) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(local.year);
  time.wMonth = static_cast<WORD>(local.month);
  time.wDay = static_cast<WORD>(local.day);
  time.wHour = static_cast<WORD>(local.hour);
  time.wMinute = static_cast<WORD>(local.minute);
  time.wSecond = static_cast<WORD>(local.second);
  const TIME_ZONE_INFORMATION zone = zone_in(local.year);
  SYSTEMTIME utc;
  if (!TzSpecificLocalTimeToSystemTime(&zone, &time, &utc)) utc = time;
  return seconds_of(utc);
}

}  // namespace platform
