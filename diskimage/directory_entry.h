// A FAT directory entry, 32 bytes, as the reader finds it and a writer
// changes its time, date and attributes:
//
//   0x00 name, 8 bytes  0x08 extension, 3 bytes  0x0B attributes
//   0x14 u16 first cluster's high word (FAT32)  0x16 u16 time  0x18 u16 date
//   0x1A u16 first cluster's low word  0x1C u32 size
//
// A first byte 0 ends the directory, 0xE5 marks a deleted entry, 0x05
// stands for a name's first byte 0xE5.
#ifndef DISKIMAGE_DIRECTORY_ENTRY_H_
#define DISKIMAGE_DIRECTORY_ENTRY_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/byte_order.h"
#include "platform/dos_time.h"

namespace diskimage {

inline constexpr size_t kEntrySize = 32;
inline constexpr size_t kEntryName = 0x00;
inline constexpr size_t kDosNameSize = 11;  // name and extension
inline constexpr size_t kEntryAttributes = 0x0B;
inline constexpr size_t kEntryClusterHigh = 0x14;
inline constexpr size_t kEntryTime = 0x16;
inline constexpr size_t kEntryDate = 0x18;
inline constexpr size_t kEntryClusterLow = 0x1A;
inline constexpr size_t kEntryFileSize = 0x1C;
static_assert(kEntryFileSize + 4 == kEntrySize);

inline constexpr uint8_t kEndOfDirectory = 0x00;
inline constexpr uint8_t kDeletedEntry = 0xE5;
inline constexpr uint8_t kStoredE5 = 0x05;

inline constexpr uint8_t kAttributeVolumeLabel = 0x08;
inline constexpr uint8_t kAttributeDirectory = 0x10;
inline constexpr uint8_t kAttributeArchive = 0x20;
// A long-name piece: read-only, hidden, system and volume label at once.
inline constexpr uint8_t kAttributeLongName = 0x0F;

// The entry of a file as a write of its bytes leaves it: the new time and
// date words, and the archive attribute, as DOS sets it on every write.
inline void stamp_entry(const uint8_t (&old)[kEntrySize], platform::DosStamp stamp,
                        uint8_t (&entry)[kEntrySize]) {
  std::copy(std::begin(old), std::end(old), entry);
  entry[kEntryAttributes] |= kAttributeArchive;
  platform::put_le16(entry + kEntryTime, stamp.time);
  platform::put_le16(entry + kEntryDate, stamp.date);
}

}  // namespace diskimage

#endif  // DISKIMAGE_DIRECTORY_ENTRY_H_
