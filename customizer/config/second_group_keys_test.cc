// Tests of the second key group: key matching, YES/NO words, numbers with
// their fallbacks and colour conversion, the two comma lists and the
// auto-extent command section start. Every case also checks that the line
// changes no byte outside the fields that its table row names.
#include "customizer/config/second_group_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_values.h"
#include "testing/config_lines.h"

namespace customizer {
namespace {

// Applies `line` and fails the test when it changed a byte outside the fields
// of the row it matches and of the row's list (any byte at all when it
// matches none).
void apply(std::string_view line, ConfigBlock& block, ConfigLines* following = nullptr) {
  const ConfigBlock before = block;
  if (following != nullptr) {
    following->apply(kSecondGroupKeys, line, block);
  } else {
    ConfigLines::alone().apply(kSecondGroupKeys, line, block);
  }
  ConfigBlock outside = block;
  const auto put_back = [&](Field field) {
    const FieldRow& layout = field_row(field);
    std::memcpy(outside.bytes + layout.offset, before.bytes + layout.offset,
                field_end(layout) - layout.offset);
  };
  if (const KeyRow* row = find_key(kSecondGroupKeys, line_text(line))) {
    for (const Field field : row->fields) put_back(field);
    if (row->list) {
      for (const Field field : fields_written(list_section(*row->list))) put_back(field);
    }
  }
  EXPECT_EQ(0, std::memcmp(outside.bytes, before.bytes, kConfigBlockSize))
      << "a byte outside the row's fields changed";
}

// Reads a field by its own width. A one-byte field read as a 16-bit number would take in the byte
// beside it; int32_t holds the values of both kinds.
int32_t value_of(const ConfigBlock& block, Field field, size_t slot = 0) {
  return field_row(field).type == FieldType::kUint8 ? get_uint8(block, field, slot)
                                                    : get_int16(block, field, slot);
}

// One single-value key: the field holds `before`, the line is applied, and
// the field must hold `after`.
struct ValueCase {
  // A string_view and not a C string, so that a case can carry zero bytes behind its text by
  // giving a length.
  std::string_view line;
  Field field;
  // Where this equals the value after the line, the case shows that the line was ignored; where
  // they differ, that it was stored.
  int32_t before;
  int32_t after;
};

void check_value_cases(std::span<const ValueCase> cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    // A fresh block for each case keeps one line's result from hiding a fault in the next.
    ConfigBlock block = kBuiltinBlock;
    store_number(block, c.field, c.before);
    apply(c.line, block);
    EXPECT_EQ(value_of(block, c.field), c.after);
  }
}

// "YES" needs just its three letters, so "Yesterday" counts as yes, but "NO" must be the whole
// word, so "NONE" changes nothing. A word that is neither leaves the field as it was. The key has
// to start the line and run straight into its "=", with no blank in front of either.
TEST(SecondGroupYesNo, YesByItsFirstThreeLettersNoOnlyExactly) {
  static const ValueCase kCases[] = {
      {"rox@help=yes\n", Field::HELP, 0, 1},
      {"ROX@HELP=Yesterday\n", Field::HELP, 0, 1},
      {"ROX@HELP=  YES and more\n", Field::HELP, 0, 1},
      {"ROX@HELP=no\n", Field::HELP, 1, 0},
      {"ROX@HELP=nO", Field::HELP, 1, 0},
      {{"ROX@HELP=no\0\0\0", 14}, Field::HELP, 1, 0},  // zero bytes behind the line
      {"ROX@HELP=NONE\n", Field::HELP, 1, 1},
      {"ROX@HELP=ye\n", Field::HELP, 0, 0},
      {"ROX@HELP=\n", Field::HELP, 1, 1},
      {"ROX@HELP=", Field::HELP, 1, 1},
      {"ROX@HELP=\x81\x40no\n", Field::HELP, 1, 1},  // a full-width space is no blank
      {" ROX@HELP=no\n", Field::HELP, 1, 1},
      {"ROX@HELP =no\n", Field::HELP, 1, 1},
      {"ROX@ZMBAT=NO\n", Field::zMBAT, 1, 0},
      {"ROX@zMBAT=yes\n", Field::zMBAT, 0, 1},
      {"ROX@CSourceColor=YES\n", Field::CSOURCECOLOR, 0, 1},
      {"ROX@CSOURCECOLOR=No\n", Field::CSOURCECOLOR, 1, 0},
      {"ROX@ExtKeywordColorYN=YES\n", Field::ExtKeywordColorYN, 0, 1},
      {"ROX@EXTKEYWORDCOLORYN=no\n", Field::ExtKeywordColorYN, 1, 0},
  };
  check_value_cases(kCases);
}

// A number outside the range is replaced by the row's fallback, not moved to the nearest limit: 0
// display lines give 22, not 1. Two colour keys then add 0x20, so 8 is stored as 0x28 and the
// fallback 2 as 0x22, while the comment colour is stored plain. A value without a leading number
// changes nothing, and text behind the digits is ignored.
TEST(SecondGroupNumbers, RangesFallbacksAndColourConversion) {
  static const ValueCase kCases[] = {
      {"ROX@CKEYWORDCOLOR=8\n", Field::CKEYWORDCOLOR, 5, 0x28},
      {"ROX@CKEYWORDCOLOR=15\n", Field::CKEYWORDCOLOR, 5, 0x2F},
      {"ROX@CKEYWORDCOLOR=1\n", Field::CKEYWORDCOLOR, 5, 0x21},
      {"ROX@CKEYWORDCOLOR=0\n", Field::CKEYWORDCOLOR, 5, 0x22},
      {"ROX@CKEYWORDCOLOR=16\n", Field::CKEYWORDCOLOR, 5, 0x22},
      {"ROX@CKEYWORDCOLOR=-3\n", Field::CKEYWORDCOLOR, 5, 0x22},
      {"ROX@CKEYWORDCOLOR=65544\n", Field::CKEYWORDCOLOR, 5, 0x22},  // saturates, no wrap to 8
      {"ROX@CKEYWORDCOLOR= 3\n", Field::CKEYWORDCOLOR, 5, 0x23},
      {"ROX@CKEYWORDCOLOR=+7\n", Field::CKEYWORDCOLOR, 5, 0x27},
      {"ROX@CKEYWORDCOLOR=abc\n", Field::CKEYWORDCOLOR, 5, 5},
      {"ROX@CKEYWORDCOLOR=\n", Field::CKEYWORDCOLOR, 5, 5},
      {"ROX@CKEYWORDCOLOR=\x82\x50\n", Field::CKEYWORDCOLOR, 5, 5},  // a full-width digit
      {"ROX@CCOMMENTCOLOR=9\n", Field::CCOMMENTCOLOR, 4, 9},
      {"ROX@CCOMMENTCOLOR=15\n", Field::CCOMMENTCOLOR, 4, 15},
      {"ROX@CCOMMENTCOLOR=99\n", Field::CCOMMENTCOLOR, 7, 4},
      {"ROX@CCOMMENTCOLOR=0\n", Field::CCOMMENTCOLOR, 7, 4},
      {"ROX@BinaryDispLine=0\n", Field::BinaryDispLine, 5, 22},
      {"ROX@BinaryDispLine=12 lines\n", Field::BinaryDispLine, 5, 12},
      {"ROX@binarydispline=1\n", Field::BinaryDispLine, 5, 1},
      {"ROX@BinaryDispLine=23\n", Field::BinaryDispLine, 5, 22},
      {"ROX@ExtKeywordColor=20\n", Field::ExtKeywordColor, 3, 0x23},
      {"ROX@ExtKeywordColor=1\n", Field::ExtKeywordColor, 3, 0x21},
      {"ROX@ExtKeywordColor=15\n", Field::ExtKeywordColor, 3, 0x2F},
      {"ROX@ExtKeywordColor=x1\n", Field::ExtKeywordColor, 3, 3},
      {"ROX@WILDAUTO=2\n", Field::WILDAUTO, 1, 0},
      {"ROX@WILDAUTO=1\n", Field::WILDAUTO, 0, 1},
      {"ROX@WILDAUTO=0\n", Field::WILDAUTO, 1, 0},
      {"ROX@SingleClickMode=3\n", Field::SingleClickMode, 1, 2},
      {"ROX@SingleClickMode=1\n", Field::SingleClickMode, 2, 1},
      {"ROX@SingleClickMode=0\n", Field::SingleClickMode, 1, 2},
      {"ROX@SingleClickMode=-", Field::SingleClickMode, 1, 1},
  };
  check_value_cases(kCases);
}

TEST(SecondGroupNumbers, ExtKeywordColorStoresAWholeWord) {
  ConfigBlock block = kBuiltinBlock;
  // -1 sets both bytes to 0xFF. If the store wrote just the low byte, the high byte would still be
  // 0xFF and not 0.
  set_int16(block, Field::ExtKeywordColor, -1);
  apply("ROX@ExtKeywordColor=8\n", block);
  const auto bytes = field_bytes(block, Field::ExtKeywordColor);
  EXPECT_EQ(bytes[0], 0x28);
  EXPECT_EQ(bytes[1], 0x00);
}

// A piece longer than four bytes is dropped and takes no slot, so the next piece moves up:
// "DOC,LONGER,TXT" fills slots 0 and 1. An empty piece does take a slot and empties it. Reading
// stops once three slots are filled, so "MEMO" is left out.
TEST(SecondGroupColorExtent, CommaListOfUpToThreePieces) {
  static const struct {
    const char* line;
    int count;
    const char* slots[3];
  } kCases[] = {
      {"ROX@COLOREXTENT=DOC,TXT,LOG,MEMO\n", 3, {"DOC", "TXT", "LOG"}},
      {"ROX@COLOREXTENT=DOC,LONGER,TXT\n", 2, {"DOC", "TXT", "ccc"}},
      {"ROX@COLOREXTENT=DOC,,TXT\n", 3, {"DOC", "", "TXT"}},
      {"ROX@COLOREXTENT=DOC,\n", 2, {"DOC", "", "ccc"}},
      {"ROX@COLOREXTENT=\n", 1, {"", "bbb", "ccc"}},
      {"ROX@COLOREXTENT=ABCDE\n", 0, {"aaa", "bbb", "ccc"}},
      {"ROX@COLOREXTENT=DOC, TXT\n", 2, {"DOC", "", "ccc"}},  // the word ends at the blank
      {"ROX@colorextent=  c,Memo,h,x\n", 3, {"c", "Memo", "h"}},
      {"ROX@COLOREXTENT=\x95\xB6\x8F\x91,A\n", 2, {"\x95\xB6\x8F\x91", "A", "ccc"}},
      {"ROX@COLOREXTENT=ABCDE,FGHIJ,,KLMNO,P,Q\n", 3, {"", "P", "Q"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ConfigBlock block = kBuiltinBlock;
    // The old count and three known texts show both that the count is rewritten and which slots
    // the line did not reach.
    set_int16(block, Field::color_extent_count, 3);
    set_text(block, Field::COLOREXTENT, "aaa", 0);
    set_text(block, Field::COLOREXTENT, "bbb", 1);
    set_text(block, Field::COLOREXTENT, "ccc", 2);
    apply(c.line, block);
    EXPECT_EQ(get_int16(block, Field::color_extent_count), c.count);
    for (size_t slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(get_text(block, Field::COLOREXTENT, slot), c.slots[slot]) << "slot " << slot;
    }
  }
}

TEST(SecondGroupColorExtent, BytesBehindAPiecesNulKeepWhatTheyHeld) {
  ConfigBlock block = kBuiltinBlock;
  // Fills the four text bytes of the five-byte slot. The line then writes "A" and a NUL over "WX",
  // and "YZ" stays behind them.
  set_text(block, Field::COLOREXTENT, "WXYZ", 0);
  apply("ROX@COLOREXTENT=A\n", block);
  const auto bytes = field_bytes(block, Field::COLOREXTENT, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            std::string("A\0YZ\0", 5));
}

// Positions are stored less one, so 20 becomes 19. One outside 1 to 20 is still stored, as 25
// becomes 24, but it also switches the keyword colour off. A piece over two bytes, such as "100",
// is dropped before its value is looked at and does not touch the switch. An empty piece or one
// without a number takes a slot and leaves the old number in it.
TEST(SecondGroupKeywordPositions, CommaListOfPositions) {
  static const struct {
    const char* line;
    int count;
    int slots[3];
    int switch_after;  // ExtKeywordColorYN, 1 before the line
  } kCases[] = {
      {"ROX@ExtKeywordColorPos=1,5,20\n", 3, {0, 4, 19}, 1},
      {"ROX@ExtKeywordColorPos=3,,7\n", 3, {2, 77, 6}, 1},
      {"ROX@ExtKeywordColorPos=100,4\n", 1, {3, 77, 77}, 1},
      {"ROX@ExtKeywordColorPos=25\n", 1, {24, 77, 77}, 0},
      {"ROX@ExtKeywordColorPos=0\n", 1, {-1, 77, 77}, 0},
      {"ROX@ExtKeywordColorPos=-5,2\n", 2, {-6, 1, 77}, 0},
      {"ROX@ExtKeywordColorPos=a1,5x\n", 2, {77, 4, 77}, 1},
      {"ROX@ExtKeywordColorPos=\n", 1, {77, 77, 77}, 1},
      {"ROX@ExtKeywordColorPos=1,2,3,4\n", 3, {0, 1, 2}, 1},
      {"ROX@ExtKeywordColorPos=123\n", 0, {77, 77, 77}, 1},
      {"ROX@ExtKeywordColorPos=2, 3\n", 2, {1, 77, 77}, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ConfigBlock block = kBuiltinBlock;
    set_int16(block, Field::ext_keyword_color_pos_count, 3);
    // The switch starts at 1, so a case that expects 1 shows that the line left it on.
    set_int16(block, Field::ExtKeywordColorYN, 1);
    // No case stores 77, so it marks the slots whose number was not written.
    for (size_t slot = 0; slot < 3; ++slot) set_int16(block, Field::ExtKeywordColorPos, 77, slot);
    apply(c.line, block);
    EXPECT_EQ(get_int16(block, Field::ext_keyword_color_pos_count), c.count);
    EXPECT_EQ(get_int16(block, Field::ExtKeywordColorYN), c.switch_after);
    for (size_t slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(get_int16(block, Field::ExtKeywordColorPos, slot), c.slots[slot])
          << "slot " << slot;
    }
  }
}

// The lines act in the order they are applied. Position 21 is out of range and clears the switch
// that the first line set; a YES after it sets the switch again, although the position stays
// stored.
TEST(SecondGroupKeywordPositions, LaterYesSwitchesTheColourBackOn) {
  ConfigBlock block = kBuiltinBlock;
  apply("ROX@ExtKeywordColorYN=YES\n", block);
  apply("ROX@ExtKeywordColorPos=21\n", block);
  EXPECT_EQ(get_int16(block, Field::ExtKeywordColorYN), 0);
  apply("ROX@ExtKeywordColorYN=Yes\n", block);
  EXPECT_EQ(get_int16(block, Field::ExtKeywordColorYN), 1);
}

TEST(SecondGroupSection, StartLineReadsTheAutoExtentCommandList) {
  static const char* const kStartLines[] = {
      "[StartAutoExtentCommand]\n",
      "[startautoextentcommand]\n",
      "[STARTAUTOEXTENTCOMMAND] ; archive viewers\n",
  };
  for (const char* start : kStartLines) {
    SCOPED_TRACE(start);
    static constexpr std::string_view kFile = "LZH=lha l\n[ENDAUTOEXTENTCOMMAND]\nROX@HELP=NO\n";
    ConfigLines file = ConfigLines::before(kFile);
    ConfigBlock block = kBuiltinBlock;
    set_int16(block, Field::auto_extent_command_count, 4);
    apply(start, block, &file);
    EXPECT_EQ(get_int16(block, Field::auto_extent_command_count), 1);
    EXPECT_EQ(get_text(block, Field::auto_extent_command_ext, 0), ".LZH");
    EXPECT_EQ(get_text(block, Field::auto_extent_command_text, 0), "lha l");
    EXPECT_EQ(file.rest(), "ROX@HELP=NO\n");
  }
}

// With no file there are no lines to read, yet the start line still resets the count from 4 to 0.
TEST(SecondGroupSection, StartWithoutAFileGivesAnEmptyList) {
  ConfigBlock block = kBuiltinBlock;
  set_int16(block, Field::auto_extent_command_count, 4);
  apply("[StartAutoExtentCommand]\n", block, nullptr);
  EXPECT_EQ(get_int16(block, Field::auto_extent_command_count), 0);
}

TEST(SecondGroupTable, LinesOfOtherKeysChangeNothing) {
  static const char* const kLines[] = {
      "[STARTINDEX]\n",
      "ROX@TAB=8\n",
      "ROX@HELPX=NO\n",
      "ROX@ExtKeywordColorX=5\n",
      "[StartAutoExtent]\n",
      "",
      "\n",
      "ROX@HELP",
      "; ROX@HELP=NO\n",
  };
  for (const char* line : kLines) {
    SCOPED_TRACE(line);
    ConfigBlock block = kBuiltinBlock;
    ConfigLines::alone().apply(kSecondGroupKeys, line, block);
    EXPECT_EQ(0, std::memcmp(block.bytes, kBuiltinBlock.bytes, kConfigBlockSize));
  }
}

}  // namespace
}  // namespace customizer
