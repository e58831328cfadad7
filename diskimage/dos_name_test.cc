// Path parts as directory entries hold them, and the match of stored names:
// ASCII letters without regard to case, Shift-JIS bytes exactly (a trail byte
// is never a letter, a dot or a separator), 0xE5 stored as 0x05.
#include "diskimage/dos_name.h"

#include <gtest/gtest.h>

#include <string>

namespace diskimage {
namespace {

std::string name_of(std::string_view part) {
  uint8_t name[kDosNameSize];
  if (!dos_name_of(part, name)) return "<no DOS name>";
  return std::string(reinterpret_cast<const char*>(name), kDosNameSize);
}

TEST(DosNameTest, PartsBecomeEntryNames) {
  static const struct {
    std::string_view part;
    std::string_view name;  // "<no DOS name>" when refused
  } kCases[] = {
      {"ROX.EXE", "ROX     EXE"},
      {"rox.exe", "ROX     EXE"},
      {"Readme", "README     "},
      {"ABCDEFGH.TXT", "ABCDEFGHTXT"},
      {"NAME.", "NAME       "},
      {".", ".          "},
      {"..", "..         "},
      {"\xB6\xC5.TXT", "\xB6\xC5      TXT"},  // half-width katakana: single bytes
      {"\x95\x5C.txt", "\x95\x5C      TXT"},  // 表: its trail byte is a backslash
      {"\x83\x5C\x83\x74\x83\x67", "\x83\x5C\x83\x74\x83\x67     "},  // ソフト
      {"\x82\x61\x82\x81.A",
       "\x82\x61\x82\x81    A  "},           // Ａａ: trail bytes that look like letters
      {"\xE5\x40X.Y", "\x05\x40X     Y  "},  // a first byte 0xE5 is stored as 0x05
      {"ABCDEFGHI.TXT", "<no DOS name>"},    // nine bytes
      {"A.TEXT", "<no DOS name>"},
      {"A.B.C", "<no DOS name>"},
      {"", "<no DOS name>"},
      {".TXT", "<no DOS name>"},
      {"A B", "<no DOS name>"},
      {"A*", "<no DOS name>"},
      {"A?.TXT", "<no DOS name>"},
      {"A\\B", "<no DOS name>"},
      {"A:B", "<no DOS name>"},
      {"A\x01", "<no DOS name>"},
      {"ABCDEFG\x95\x5C", "<no DOS name>"},  // the character would cross the eighth byte
      {"AB\x95", "<no DOS name>"},           // a lead byte without its trail
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(c.name, name_of(c.part));
  }
}

TEST(DosNameTest, StoredNamesMatch) {
  static const struct {
    std::string_view stored;
    std::string_view part;
    bool matches;
  } kCases[] = {
      {"ROX     EXE", "rox.exe", true},
      {"rox     exe", "ROX.EXE", true},  // a name stored in lower case, as some tools write
      {"ROX     EXE", "ROX.EX", false},
      {"ROX     EXE", "ROX", false},
      {"\x82\x61      A  ", "\x82\x61.A", true},
      {"\x82\x61      A  ", "\x82\x41.A", false},  // a trail byte 'a' is no letter
      {"\x05\x40X     Y  ", "\xE5\x40x.y", true},
      {"\xE5\x40X     Y  ", "\xE5\x40x.y", false},  // 0xE5 there marks a deleted entry
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + std::string(c.part));
    uint8_t name[kDosNameSize];
    ASSERT_TRUE(dos_name_of(c.part, name));
    EXPECT_EQ(c.matches, dos_name_matches(reinterpret_cast<const uint8_t*>(c.stored.data()), name));
  }
}

}  // namespace
}  // namespace diskimage
