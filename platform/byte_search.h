// A fast search for two given bytes side by side, the first step of finding
// a longer pattern in a large file: in arbitrary data a single byte recurs
// every few hundred bytes, a pair only every 64 KiB or so. Where the
// processor compares many bytes at once (AVX2 on x86-64) the search does so;
// elsewhere it jumps from one first byte to the next with memchr.
#ifndef PLATFORM_BYTE_SEARCH_H_
#define PLATFORM_BYTE_SEARCH_H_

#include <cstdint>

namespace platform {

// The first p in [begin, end - 1) with p[0] == first and p[1] == second, or
// null when there is none.
const uint8_t* find_byte_pair(const uint8_t* begin, const uint8_t* end, uint8_t first,
                              uint8_t second);

}  // namespace platform

#endif  // PLATFORM_BYTE_SEARCH_H_
