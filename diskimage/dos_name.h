// One part of a DOS path against the names in directory entries: the part
// as typed becomes the entry's 11 bytes (the name filled to 8 with blanks,
// the extension to 3) and is matched as DOS matches it: ASCII letters
// without regard to case, Shift-JIS characters byte for byte, a first byte
// 0xE5 stored as 0x05.
#ifndef DISKIMAGE_DOS_NAME_H_
#define DISKIMAGE_DOS_NAME_H_

#include <cstdint>
#include <string_view>

#include "diskimage/directory_entry.h"

namespace diskimage {

// True with name[] filled when `part` is a DOS name: at most eight bytes,
// then optionally a dot and at most three, no byte DOS refuses in a name and
// no two-byte character cut; "." and ".." name the directory entries so
// called.
bool dos_name_of(std::string_view part, uint8_t name[kDosNameSize]);

// True when the entry's stored 11 bytes are `name` (from dos_name_of).
bool dos_name_matches(const uint8_t stored[kDosNameSize], const uint8_t name[kDosNameSize]);

}  // namespace diskimage

#endif  // DISKIMAGE_DOS_NAME_H_
