// DOS date and time words as a person writes them. The words print as
// "1994-10-01 12:00:00", the date and time they hold; a date and time typed
// as "1994-10-01T12:00" or "1994-10-01 12:00:59" (the "T" may be a blank,
// the seconds may be left out) reads back into the words that a file of
// that time would get on a FAT disk: an odd second rounded down.
#ifndef PLATFORM_DOS_TIME_TEXT_H_
#define PLATFORM_DOS_TIME_TEXT_H_

#include <string>
#include <string_view>

#include "platform/dos_time.h"

namespace platform {

// "YYYY-MM-DD HH:MM:SS", the numbers the words hold whether or not they name
// a real date.
std::string dos_stamp_text(DosStamp stamp);

// Reads "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (every number with
// exactly its digits; "T", "t" or a blank between date and time) into
// *stamp. False, *stamp untouched, for any other text and for a date or time
// that does not exist or lies outside 1980-01-01 00:00:00 to 2107-12-31
// 23:59:59.
bool parse_dos_stamp_text(std::string_view text, DosStamp* stamp);

}  // namespace platform

#endif  // PLATFORM_DOS_TIME_TEXT_H_
