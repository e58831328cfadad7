// The pair search against the plain definition, at every place in buffers
// that cover the 64-byte steps and their ends.
#include "platform/byte_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// The first place by the definition: the answer find_byte_pair must give.
const uint8_t* first_pair(const std::vector<uint8_t>& bytes, uint8_t first, uint8_t second) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == first && bytes[i + 1] == second) return bytes.data() + i;
  }
  return nullptr;
}

TEST(FindBytePairTest, AgreesWithTheDefinitionEverywhere) {
  constexpr uint8_t kFirst = 0x82, kSecond = 0x62;
  for (const size_t size : {0u, 1u, 2u, 63u, 64u, 65u, 66u, 128u, 129u, 200u}) {
    // Filler full of lone first bytes and of second bytes that follow other bytes.
    std::vector<uint8_t> filler(size);
    for (size_t i = 0; i < size; ++i) {
      filler[i] = i % 3 == 0 ? kFirst : i % 3 == 1 ? 'x' : kSecond;
    }
    EXPECT_EQ(first_pair(filler, kFirst, kSecond),
              find_byte_pair(filler.data(), filler.data() + size, kFirst, kSecond))
        << "size " << size;
    for (size_t at = 0; at + 1 < size; ++at) {
      std::vector<uint8_t> bytes = filler;
      bytes[at] = kFirst;
      bytes[at + 1] = kSecond;
      const uint8_t* found = find_byte_pair(bytes.data(), bytes.data() + size, kFirst, kSecond);
      ASSERT_EQ(first_pair(bytes, kFirst, kSecond), found) << "size " << size << ", pair at " << at;
      // The end cuts the pair in half: it is not one any more.
      const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(at) + 1);
      ASSERT_EQ(first_pair(cut, kFirst, kSecond),
                find_byte_pair(bytes.data(), bytes.data() + at + 1, kFirst, kSecond))
          << "size " << size << ", cut after " << at;
    }
  }
}

TEST(FindBytePairTest, EqualBytesAndRepeats) {
  const std::vector<uint8_t> bytes(70, 0x41);
  EXPECT_EQ(bytes.data(), find_byte_pair(bytes.data(), bytes.data() + 70, 0x41, 0x41));
  EXPECT_EQ(nullptr, find_byte_pair(bytes.data(), bytes.data() + 1, 0x41, 0x41));
  EXPECT_EQ(nullptr, find_byte_pair(bytes.data(), bytes.data() + 70, 0x41, 0x42));
}

}  // namespace
}  // namespace platform
