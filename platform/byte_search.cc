// The pair search: 64 places at a time with AVX2 where the processor has it,
// then the rest (or, without AVX2, all of it) by memchr jumps from one first
// byte to the next.
#include "platform/byte_search.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ROX_BYTE_SEARCH_AVX2 1
#endif

namespace platform {
namespace {

#if defined(ROX_BYTE_SEARCH_AVX2)
constexpr ptrdiff_t kStep = 64;

// One bit for each of the 32 places from `at` where `first` is followed by
// `second`.
__attribute__((target("avx2"))) uint32_t pairs_at(const uint8_t* at, __m256i firsts,
                                                  __m256i seconds) {
  const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
  return static_cast<uint32_t>(_mm256_movemask_epi8(
      _mm256_and_si256(_mm256_cmpeq_epi8(here, firsts), _mm256_cmpeq_epi8(next, seconds))));
}

// The first pair found a step at a time, or null once no whole step is left
// before the end; *p is where the scan stopped.
__attribute__((target("avx2"))) const uint8_t* scan_avx2(const uint8_t** p, const uint8_t* end,
                                                         uint8_t first, uint8_t second) {
  const __m256i firsts = _mm256_set1_epi8(static_cast<char>(first));
  const __m256i seconds = _mm256_set1_epi8(static_cast<char>(second));
  for (const uint8_t* at = *p; end - at > kStep; at += kStep) {
    *p = at + kStep;
    const uint64_t places =
        pairs_at(at, firsts, seconds) | uint64_t{pairs_at(at + 32, firsts, seconds)} << 32;
    if (places != 0) return at + std::countr_zero(places);
  }
  return nullptr;
}
#endif

}  // namespace

const uint8_t* find_byte_pair(const uint8_t* begin, const uint8_t* end, uint8_t first,
                              uint8_t second) {
  const uint8_t* p = begin;
#if defined(ROX_BYTE_SEARCH_AVX2)
  static const bool has_avx2 = __builtin_cpu_supports("avx2");
  if (has_avx2) {
    if (const uint8_t* found = scan_avx2(&p, end, first, second)) return found;
  }
#endif
  while (end - p >= 2) {
    p = static_cast<const uint8_t*>(std::memchr(p, first, static_cast<size_t>(end - p - 1)));
    if (p == nullptr) return nullptr;
    if (p[1] == second) return p;
    ++p;
  }
  return nullptr;
}

}  // namespace platform
