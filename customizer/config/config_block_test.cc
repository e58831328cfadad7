// The built-in block, byte for byte, and the checked accessor that guards
// every write into the block.
#include "customizer/config/config_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace customizer {
namespace {

// Each byte becomes two uppercase digits and a space, so expected strings end in a space too;
// `buf` holds just these three characters and the NUL.
std::string hex_at(const ConfigBlock& block, size_t offset, size_t size) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(buf, sizeof buf, "%02X ", block.bytes[offset + i]);
    out += buf;
  }
  return out;
}

TEST(BuiltinBlockTest, PinnedBytes) {
  // Strings with zero bytes are built with an explicit length, since a plain literal would end at
  // its first NUL. In the first row the ten label bytes and four zeros fill offsets 0 to 13, which
  // puts "!RED" at 0x000E.
  static const struct {
    size_t offset;
    std::string bytes;
  } kCases[] = {
      {0x0000, "\x82\x62\x82\x65\x82\x66\x8F\xEE\x95\xF1" + std::string(4, '\0') + "!RED"},
      {0x0018, std::string("!RED\0", 5)},
      {0x006C, std::string("RED -s\0", 7)},
      {0x007E, std::string("-\0", 2)},
      {0x00C0, "\x83\x2E"},
      {0x00C8, std::string("\x08\x00\x08\x00", 4)},
      {0x00DC, std::string("\x09\x00\x00\x00\x00\x00", 6)},  // SCROLLSPEED 9, scroll_delay 0
      {0x178E, std::string("LODE -CJ\0", 9)},
      {0x179E, std::string("LODE\0", 5)},
      {0x1C7E, std::string("*.*\0", 4)},
      {0x1C92, "\x06\x04\x01\x03\x05\x07"},
      {0x1C9C, std::string("\x00\x78\x00\x00\x00\x18", 6)},  // 30720, then 6144
      {0x1E60, "\x05\x04"},
      {0x1E78, std::string("\x03\x00", 2)},
      {0x1FEE, std::string("\x02\x00", 2)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "offset 0x" << std::hex << c.offset);
    EXPECT_EQ(0, std::memcmp(kBuiltinBlock.bytes + c.offset, c.bytes.data(), c.bytes.size()))
        << hex_at(kBuiltinBlock, c.offset, c.bytes.size());
  }
  // The tail runs from 0x1FF0 (8176) to the block's end at 8240: 64 bytes, the one slot of
  // reserved_1FF0.
  for (size_t i = 0x1FF0; i < kConfigBlockSize; ++i) EXPECT_EQ(0, kBuiltinBlock.bytes[i]) << i;
}

// Every int16 of the built-in block that is not 0, by offset: an independent
// record of the defaults against which the layout table is checked.
TEST(BuiltinBlockTest, EveryNonZeroNumberAndNothingElse) {
  // Values are written as low words, so an int32 default below 65536 needs one entry: its high
  // word is zero, as the rest of `expected` is. 30720 is 0x7800 and becomes the bytes 00 78.
  static const struct {
    size_t offset;
    int value;
  } kNumbers[] = {
      {0x007C, 1},    {0x0088, 1},  {0x008C, 1}, {0x008E, 1}, {0x0090, 6}, {0x0096, 1},
      {0x009A, 1},    {0x00B4, 1},  {0x00B6, 2}, {0x00B8, 3}, {0x00BA, 1}, {0x00BC, 4},
      {0x00BE, 1},    {0x00C2, 1},  {0x00C4, 2}, {0x00C8, 8}, {0x00CA, 8}, {0x00CE, 6},
      {0x00D0, 13},   {0x00D2, 50}, {0x00D4, 3}, {0x00DA, 1}, {0x00DC, 9}, {0x00E2, 6},
      {0x00E4, 5},    {0x00E6, 1},  {0x00E8, 1}, {0x00EA, 1}, {0x178A, 6}, {0x1838, 3},
      {0x1C7C, 1},    {0x1C8C, 1},  {0x1C8E, 1}, {0x1C90, 1}, {0x1C9A, 1}, {0x1C9C, 30720},
      {0x1CA0, 6144}, {0x1E54, 1},  {0x1E58, 1}, {0x1E5A, 1}, {0x1E5C, 1}, {0x1E62, 22},
      {0x1E78, 3},    {0x1FEE, 2},
  };
  // Starting from zeros makes every byte that neither table sets an expected zero, so a default
  // that the layout table adds by mistake fails the test as well.
  ConfigBlock expected{};
  for (const auto& n : kNumbers)
    put_le16(expected.bytes + n.offset, static_cast<uint16_t>(n.value));
  static const struct {
    size_t offset;
    const char* bytes;
  } kTexts[] = {
      {0x0000, "\x82\x62\x82\x65\x82\x66\x8F\xEE\x95\xF1"},
      {0x000E, "!RED"},
      {0x0018, "!RED"},
      {0x006C, "RED -s"},
      {0x007E, "-"},
      {0x00C0, "\x83\x2E"},
      {0x178E, "LODE -CJ"},
      {0x179E, "LODE"},
      {0x1C7E, "*.*"},
      {0x1C92, "\x06\x04\x01\x03\x05\x07"},
      {0x1E60, "\x05\x04"},
  };
  // strlen leaves the closing NUL out; the byte behind each text is already zero in `expected`.
  for (const auto& t : kTexts)
    std::memcpy(expected.bytes + t.offset, t.bytes, std::strlen(t.bytes));
  for (size_t i = 0; i < kConfigBlockSize; ++i) {
    // ASSERT stops at the first differing byte, so one shifted field does not print a failure for
    // every byte after it.
    ASSERT_EQ(expected.bytes[i], kBuiltinBlock.bytes[i]) << "offset 0x" << std::hex << i;
  }
}

// The comparison takes in the zero byte that closes the label, not just its ten character bytes.
TEST(BuiltinBlockTest, LabelConstantMatchesBlock) {
  EXPECT_EQ(0, std::memcmp(kBuiltinBlock.bytes, kBlockLabel, kLabelSize));
}

TEST(WriteFieldTest, RefusesEveryByteOutsideTheSlot) {
  // TAB is one slot of two bytes, command_label has 15 slots of 26, so slot 14 is the last. The
  // two SIZE_MAX rows guard against a bounds check that adds `at` and `size`: both sums wrap to 0
  // and would pass, whereas write_field compares `size` with the room left behind `at`.
  static const struct {
    Field field;
    size_t slot;
    size_t at;
    size_t size;
    bool accepted;
  } kCases[] = {
      {Field::TAB, 0, 0, 2, true},
      {Field::TAB, 0, 0, 3, false},
      {Field::TAB, 0, 1, 1, true},
      {Field::TAB, 0, 2, 1, false},
      {Field::TAB, 1, 0, 1, false},
      {Field::command_label, 14, 0, 26, true},
      {Field::command_label, 14, 1, 26, false},
      {Field::command_label, 15, 0, 1, false},
      {Field::reserved_1FF0, 0, 0, 64, true},
      {Field::reserved_1FF0, 0, 63, 2, false},
      {Field::TAB, 0, SIZE_MAX, 1, false},
      {Field::TAB, 0, 1, SIZE_MAX, false},
  };
  // Ones rather than zeros, because reserved_1FF0 is zero already and a stray write of zeros there
  // would not show. The 64 bytes cover the largest accepted write.
  static const uint8_t kOnes[64] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << field_row(c.field).name << " slot " << c.slot << " at "
                                    << c.at << " size " << c.size);
    // Each case starts from a fresh copy, so an accepted write cannot disturb the comparison of a
    // later refused one.
    ConfigBlock block = kBuiltinBlock;
    // A refused write reads none of its data, so kOnes may be shorter than c.size.
    EXPECT_EQ(c.accepted, write_field(block, c.field, c.slot, c.at, kOnes, c.size));
    if (!c.accepted) {
      // The whole block is compared, which also catches a write that stored the fitting bytes
      // before it was refused.
      EXPECT_EQ(0, std::memcmp(block.bytes, kBuiltinBlock.bytes, kConfigBlockSize));
    }
  }
}

TEST(WriteFieldTest, NumbersAreLittleEndian) {
  ConfigBlock block{};
  // -2 is 0xFFFE as a uint16, stored as FE FF. 300000 is 0x000493E0, stored as E0 93 04 00; it
  // needs more than 16 bits, so reading it back also proves that the two words are joined in the
  // right order.
  ASSERT_TRUE(set_int16(block, Field::TAB, -2));
  ASSERT_TRUE(set_int32(block, Field::scroll_delay, 300000));
  ASSERT_TRUE(set_int16(block, Field::MOUSESPEED, 0x1234, 1));
  EXPECT_EQ(hex_at(block, 0x00BC, 2), "FE FF ");
  EXPECT_EQ(hex_at(block, 0x00DE, 4), "E0 93 04 00 ");
  // Slot 1 of MOUSESPEED lies one int16 behind slot 0 at 0x00C8.
  EXPECT_EQ(hex_at(block, 0x00CA, 2), "34 12 ");
  EXPECT_EQ(get_int32(block, Field::scroll_delay), 300000);
  // A number of the wrong width is refused rather than spilling over.
  EXPECT_FALSE(set_int32(block, Field::TAB, 1));
  EXPECT_FALSE(set_int16(block, Field::Color_NORMAL, 1));
}

TEST(WriteFieldTest, TextIsCutAtCapacityWithoutSplittingACharacter) {
  // In the fourth case the ninth byte would be the lead byte 0x82 without its second byte, so the
  // cut falls back to 8. In the last, 7 + 2 bytes fill the capacity of 9 and only the Z is
  // dropped.
  static const struct {
    std::string text;
    std::string stored;  // what EDITTOPLINE (10 bytes, 9 characters) holds
  } kCases[] = {
      {"ABC", "ABC"},
      {"123456789", "123456789"},
      {"1234567890", "123456789"},
      {"12345678\x82\xa0", "12345678"},         // the two-byte character would not fit
      {"1234567\x82\xa0Z", "1234567\x82\xa0"},  // it fits exactly
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    ConfigBlock block = kBuiltinBlock;
    ASSERT_TRUE(set_text(block, Field::EDITTOPLINE, c.text));
    EXPECT_EQ(get_text(block, Field::EDITTOPLINE), c.stored);
    // The slot runs from 0x7E to 0x87, so with nine characters the NUL takes its last byte.
    // Everything from 0x88 on must be unchanged.
    EXPECT_EQ(0,
              std::memcmp(block.bytes + 0x88, kBuiltinBlock.bytes + 0x88, kConfigBlockSize - 0x88));
  }
}

TEST(WriteFieldTest, ClearFieldClearsOnlyWhatIsAsked) {
  ConfigBlock block{};
  // A non-zero fill makes each cleared byte stand out; in a zero block the checks for 0 would
  // prove nothing.
  std::memset(block.bytes, 0xAA, sizeof block.bytes);
  // 25 of the slot's 26 bytes are asked for, so the count itself has to be honoured, not only the
  // slot's bounds.
  ASSERT_TRUE(clear_field(block, Field::index_label, 1, 25));
  EXPECT_EQ(block.bytes[0x1580 + 26 - 1], 0xAA);  // slot 0 untouched
  EXPECT_EQ(block.bytes[0x1580 + 26], 0);         // slot 1 cleared ...
  EXPECT_EQ(block.bytes[0x1580 + 26 + 24], 0);
  EXPECT_EQ(block.bytes[0x1580 + 26 + 25], 0xAA);  // ... but not its last byte
  // Without a count the default SIZE_MAX is limited to the field's width, here 34; passed on as it
  // is, write_field would refuse it.
  ASSERT_TRUE(clear_field(block, Field::CUTFILENAME));
  for (size_t i = 0; i < 34; ++i) EXPECT_EQ(block.bytes[0x1804 + i], 0);
  EXPECT_EQ(block.bytes[0x1804 + 34], 0xAA);
}

}  // namespace
}  // namespace customizer
