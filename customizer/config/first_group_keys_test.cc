// Tests of the first key group: what each key stores for values in and out
// of its range and for values it cannot read, that a key writes nothing but
// its row's fields, section starts, and which lines some key of either group
// takes.
#include "customizer/config/first_group_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "customizer/config/second_group_keys.h"
#include "customizer/config/setting_keys.h"
#include "testing/config_lines.h"

namespace customizer {
namespace {

// Prints through gtest's own printer, which quotes the text and escapes control characters, so a
// line feed or a NUL inside a line is visible in a failure message instead of breaking it up.
std::string printed(std::string_view text) { return testing::PrintToString(std::string(text)); }

// Applies the lines in order to this group alone.
ConfigBlock applied(const std::vector<std::string>& lines, ConfigBlock block = kBuiltinBlock) {
  // One ConfigLines takes the whole list of lines, and the block is a copy made by the parameter,
  // so a caller can still compare the result with the block it passed in.
  ConfigLines alone = ConfigLines::alone();
  for (const std::string& line : lines) alone.apply(kFirstGroupKeys, line, block);
  return block;
}

// A block whose every byte is `byte`: every text field full, no NUL.
ConfigBlock filled_block(uint8_t byte) {
  // The source buffer is as wide as the widest slot, because write_field below copies row.width
  // bytes from it whatever the row.
  uint8_t bytes[kWidestSlot];
  std::memset(bytes, byte, sizeof bytes);
  // The block starts as zeros and is then written field by field through kFieldLayout, so a byte
  // that no row of the layout covers would stay 0 rather than take the fill value.
  ConfigBlock block{};
  for (const FieldRow& row : kFieldLayout) {
    for (size_t slot = 0; slot < row.slots; ++slot) {
      write_field(block, row.field, slot, 0, bytes, row.width);
    }
  }
  return block;
}

// Reads one slot by the type that the layout gives the field and widens it to 32 bits, so one
// table of expected numbers can serve fields of different widths. Byte fields are read unsigned:
// 0x83 comes back as 131. A text field has no number and gives INT32_MIN, which none of the tables
// here expects, so naming one by mistake fails the comparison.
int32_t number_at(const ConfigBlock& block, Field field, size_t slot = 0) {
  switch (field_row(field).type) {
    case FieldType::kInt16:
      return get_int16(block, field, slot);
    case FieldType::kInt32:
      return get_int32(block, field, slot);
    case FieldType::kUint8:
    case FieldType::kBytes:
      return get_uint8(block, field, slot);
    case FieldType::kText:
      break;
  }
  return INT32_MIN;
}

// Gives the text as get_text sees it, so bytes left behind a NUL do not show. Tests that care
// about those bytes, or about a slot filled without a NUL, use field_image instead.
std::string field_text(const ConfigBlock& block, Field field) {
  return std::string(get_text(block, field));
}

// The whole slot, NUL and the bytes behind it included.
std::string field_image(const ConfigBlock& block, Field field) {
  // The string is built from pointer and length, since a constructor that takes a C string would
  // stop at the first NUL.
  const std::span<const uint8_t> bytes = field_bytes(block, field);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The offset of the first byte where the blocks differ, or -1.
long first_difference(const ConfigBlock& a, const ConfigBlock& b) {
  // Equal blocks are settled here, so the byte loop runs only when a difference exists and returns
  // from inside; the -1 after it just completes the function.
  if (std::memcmp(a.bytes, b.bytes, kConfigBlockSize) == 0) return -1;
  for (size_t i = 0; i < kConfigBlockSize; ++i) {
    if (a.bytes[i] != b.bytes[i]) return static_cast<long>(i);
  }
  return -1;
}

// Builds one trace text for a case of several lines, each quoted and escaped by printed(), so that
// the order in which they were applied can be read from the failure.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += printed(line) + " ";
  return out;
}

// --- Number keys with a plain range -------------------------------------

// Written down from the key list itself, apart from the handler's table, so
// that a slip in either shows.
static const struct {
  // The key is written with its "=", so the test makes a line by adding the number straight after
  // it.
  const char* key;
  Field field;
  // Both ends of the range are included and are stored as given.
  int low;
  int high;
  // Stored for a number outside the range. It lies inside the range in each row, so a stored
  // fallback cannot be told from an accepted number by its value alone.
  int fallback;
} kRangeKeys[] = {
    {"ROX@FileOpenNumber=", Field::FileOpenNumber, 1, 32767, 1},
    {"ROX@DEFAULTSEARCH=", Field::DEFAULTSEARCH, 0, 3, 1},
    {"ROX@SEARCHMODE=", Field::SEARCHMODE, 1, 2, 1},
    {"ROX@TAGFILEOUTPUT=", Field::TAGFILEOUTPUT, 1, 2, 1},
    {"ROX@COMMANDMODE=", Field::COMMANDMODE, 1, 2, 1},
    {"ROX@TABCOLOR=", Field::TABCOLOR, 1, 15, 1},
    {"ROX@CRCOLOR=", Field::CRCOLOR, 1, 15, 5},
    {"ROX@MOUSEPOS=", Field::MOUSEPOS, 0, 2, 0},
    {"ROX@MOUSECOLOR=", Field::MOUSECOLOR, 1, 7, 6},
    {"ROX@CUTFILEMODE=", Field::CUTFILEMODE, 1, 3, 3},
    {"ROX@CUTFILEINPUT=", Field::CUTFILEINPUT, 0, 1, 0},
    {"ROX@CUTMOUSEPOS=", Field::CUTMOUSEPOS, 0, 1, 0},
    {"ROX@InsertMode=", Field::InsertMode, 0, 1, 1},
    {"ROX@DisplayEditString=", Field::DisplayEditString, 0, 1, 0},
    {"ROX@SortCondition=", Field::SortCondition, 0, 4, 0},
    {"ROX@OrderCondition=", Field::OrderCondition, 1, 2, 1},
    {"ROX@OneMatchFile=", Field::OneMatchFile, 1, 2, 1},
    {"ROX@PagerReturnKey=", Field::PagerReturnKey, 0, 1, 1},
    {"ROX@DispSystemHidden=", Field::DispSystemHidden, 0, 1, 0},
    {"ROX@Color_NORMAL=", Field::Color_NORMAL, 1, 7, 6},
    {"ROX@Color_READONLY=", Field::Color_READONLY, 1, 7, 4},
    {"ROX@Color_HIDDEN=", Field::Color_HIDDEN, 1, 7, 1},
    {"ROX@Color_SYSTEM=", Field::Color_SYSTEM, 1, 7, 3},
    {"ROX@Color_DIR=", Field::Color_DIR, 1, 7, 5},
    {"ROX@Color_LZH=", Field::Color_LZH, 1, 7, 7},
    {"ROX@FMouseRow=", Field::FMouseRow, 1, 25, 13},
    {"ROX@FMouseCol=", Field::FMouseCol, 1, 79, 50},
    {"ROX@CursorMove=", Field::CursorMove, 0, 1, 1},
    {"ROX@MaxTextRead=", Field::MaxTextRead, 0, 6144, 6144},
    {"ROX@FkeyReserve=", Field::FkeyReserve, 0, 1, 1},
    {"ROX@WILDCARDMODE=", Field::WILDCARDMODE, 1, 2, 1},
    {"ROX@CHGDRIVEMODE=", Field::CHGDRIVEMODE, 1, 2, 1},
};

// Builds seven numbers for each row from its own range, writes each with three line endings onto
// two starting blocks, and reads the field back. A new plain range key needs just a row in
// kRangeKeys.
TEST(RangeKeyTest, InRangeStoredOtherwiseFallback) {
  for (const auto& k : kRangeKeys) {
    // The ends of the range, one past each end, and a number that would wrap
    // into the range if it were not saturated at 16 bits.
    const struct {
      // For ROX@MOUSECOLOR (1 to 7, fallback 6) the probes are 1, 7 and 4, stored as they are,
      // then 0, 8, 65537 and -65529, which all give 6. Cut to 16 bits, the last two would turn
      // into 1 and 7 and be accepted. Where the top is 32767, both 32768 and 65537 saturate to
      // 32767, which is in range, so they store 32767 and not the fallback.
      long number;
      int stored;
    } probes[] = {
        {k.low, k.low},
        {k.high, k.high},
        {(k.low + k.high) / 2, (k.low + k.high) / 2},
        {k.low - 1, k.fallback},
        {k.high + 1L, k.high == 32767 ? 32767 : k.fallback},
        {65536L + k.low, k.high == 32767 ? 32767 : k.fallback},
        {-65536L + k.high, k.fallback},
    };
    for (const auto& p : probes) {
      // The number has to be read alike with a line feed behind it, at the very end of the input,
      // and with further words after it.
      for (const char* tail : {"\n", "", " trailing words\n"}) {
        const std::string line = k.key + std::to_string(p.number) + tail;
        SCOPED_TRACE(printed(line));
        // The built-in block may already hold the expected value, which would hide a key that
        // stores nothing. In the filled block a 16-bit field reads -23131, a value outside each of
        // the ranges, so there the store itself is proved.
        for (const ConfigBlock& start : {kBuiltinBlock, filled_block(0xA5)}) {
          const ConfigBlock block = applied({line}, start);
          EXPECT_EQ(number_at(block, k.field), p.stored);
        }
      }
    }
  }
}

// --- Number keys with their own rules -----------------------------------

struct Expect {
  Field field;
  // Index into a field with several slots, such as the two tab marks or the pair of mouse speeds;
  // 0 for a plain field.
  size_t slot;
  // The value as number_at gives it, so it is signed for 16-bit and 32-bit fields (ROX@CMDLOG=2 is
  // stored as -3) and unsigned for bytes.
  int32_t value;
};

// Many cases first apply a line that moves the field away from its fallback, so that the second
// line's effect can be seen. After ROX@TAB=8, the number 3 gives 4 with shift 2, which is the
// fallback, while the word "eight" leaves 8 with shift 3. The first is a number out of range, the
// second no number at all.
static const struct {
  std::vector<std::string> lines;  // applied in order to the built-in block
  // Fields not listed here are not checked. The colour cases show why both halves are listed: 12
  // is colour 4 of group 1 and stores 12 - 8 - 1 = 3 with group 1. A following 3 stores colour 2
  // but leaves the group at 1, and a following 8, which fits no group, stores the fallback colour
  // 5 and again leaves the group alone.
  std::vector<Expect> expect;
} kNumberCases[] = {
    // Scroll speed: the number less one is the index; outside 1..10 acts as 10.
    {{"ROX@SCROLLSPEED=1\n"}, {{Field::SCROLLSPEED, 0, 0}, {Field::scroll_delay, 0, 300000}}},
    {{"ROX@SCROLLSPEED=2\n"}, {{Field::SCROLLSPEED, 0, 1}, {Field::scroll_delay, 0, 200000}}},
    {{"ROX@SCROLLSPEED=3\n"}, {{Field::SCROLLSPEED, 0, 2}, {Field::scroll_delay, 0, 100000}}},
    {{"ROX@SCROLLSPEED=4\n"}, {{Field::SCROLLSPEED, 0, 3}, {Field::scroll_delay, 0, 50000}}},
    {{"ROX@SCROLLSPEED=5\n"}, {{Field::SCROLLSPEED, 0, 4}, {Field::scroll_delay, 0, 30000}}},
    {{"ROX@SCROLLSPEED=6\n"}, {{Field::SCROLLSPEED, 0, 5}, {Field::scroll_delay, 0, 20000}}},
    {{"ROX@SCROLLSPEED=7\n"}, {{Field::SCROLLSPEED, 0, 6}, {Field::scroll_delay, 0, 10000}}},
    {{"ROX@SCROLLSPEED=8\n"}, {{Field::SCROLLSPEED, 0, 7}, {Field::scroll_delay, 0, 5000}}},
    {{"ROX@SCROLLSPEED=9\n"}, {{Field::SCROLLSPEED, 0, 8}, {Field::scroll_delay, 0, 1000}}},
    {{"ROX@SCROLLSPEED=1\n", "ROX@SCROLLSPEED=10\n"},
     {{Field::SCROLLSPEED, 0, 9}, {Field::scroll_delay, 0, 0}}},
    {{"ROX@SCROLLSPEED=1\n", "ROX@SCROLLSPEED=0\n"},
     {{Field::SCROLLSPEED, 0, 9}, {Field::scroll_delay, 0, 0}}},
    {{"ROX@SCROLLSPEED=1\n", "ROX@SCROLLSPEED=11\n"},
     {{Field::SCROLLSPEED, 0, 9}, {Field::scroll_delay, 0, 0}}},
    {{"ROX@SCROLLSPEED=1\n", "ROX@SCROLLSPEED=-32768\n"},
     {{Field::SCROLLSPEED, 0, 9}, {Field::scroll_delay, 0, 0}}},
    {{"ROX@SCROLLSPEED=1\n", "ROX@SCROLLSPEED=65537\n"},
     {{Field::SCROLLSPEED, 0, 9}, {Field::scroll_delay, 0, 0}}},

    // Tab width and its shift.
    {{"ROX@TAB=1\n"}, {{Field::TAB, 0, 1}, {Field::tab_shift, 0, 0}}},
    {{"ROX@TAB=2\n"}, {{Field::TAB, 0, 2}, {Field::tab_shift, 0, 1}}},
    {{"ROX@TAB=8\n"}, {{Field::TAB, 0, 8}, {Field::tab_shift, 0, 3}}},
    {{"ROX@TAB=8 columns\n"}, {{Field::TAB, 0, 8}, {Field::tab_shift, 0, 3}}},
    {{"ROX@TAB=+8\n"}, {{Field::TAB, 0, 8}, {Field::tab_shift, 0, 3}}},
    {{"rox@tab=8\n"}, {{Field::TAB, 0, 8}, {Field::tab_shift, 0, 3}}},
    {{"ROX@TAB=8\n", "ROX@TAB=4\n"}, {{Field::TAB, 0, 4}, {Field::tab_shift, 0, 2}}},
    {{"ROX@TAB=8\n", "ROX@TAB=3\n"}, {{Field::TAB, 0, 4}, {Field::tab_shift, 0, 2}}},
    {{"ROX@TAB=8\n", "ROX@TAB=0\n"}, {{Field::TAB, 0, 4}, {Field::tab_shift, 0, 2}}},
    {{"ROX@TAB=8\n", "ROX@TAB=16\n"}, {{Field::TAB, 0, 4}, {Field::tab_shift, 0, 2}}},
    {{"ROX@TAB=8\n", "ROX@TAB=65544\n"}, {{Field::TAB, 0, 4}, {Field::tab_shift, 0, 2}}},
    {{"ROX@TAB=8\n", "ROX@TAB=eight\n"}, {{Field::TAB, 0, 8}, {Field::tab_shift, 0, 3}}},
    {{"ROX@TAB=8\n", "ROX@TAB=\n"}, {{Field::TAB, 0, 8}, {Field::tab_shift, 0, 3}}},

    // Tab mode; 2 sets the tab marks, which then stay.
    {{"ROX@TABMODE=0\n"},
     {{Field::TABMODE, 0, 0}, {Field::tab_marks, 0, 0x83}, {Field::tab_marks, 1, 0x2E}}},
    {{"ROX@TABMODE=2\n"},
     {{Field::TABMODE, 0, 2}, {Field::tab_marks, 0, 0x1C}, {Field::tab_marks, 1, 0x20}}},
    {{"ROX@TABMODE=2\n", "ROX@TABMODE=1\n"},
     {{Field::TABMODE, 0, 1}, {Field::tab_marks, 0, 0x1C}, {Field::tab_marks, 1, 0x20}}},
    {{"ROX@TABMODE=3\n"},
     {{Field::TABMODE, 0, 0}, {Field::tab_marks, 0, 0x83}, {Field::tab_marks, 1, 0x2E}}},
    {{"ROX@TABMODE=-1\n"}, {{Field::TABMODE, 0, 0}}},

    // Text colour is stored less one.
    {{"ROX@TEXTCOLOR=1\n"}, {{Field::TEXTCOLOR, 0, 0}}},
    {{"ROX@TEXTCOLOR=15\n"}, {{Field::TEXTCOLOR, 0, 14}}},
    {{"ROX@TEXTCOLOR=1\n", "ROX@TEXTCOLOR=16\n"}, {{Field::TEXTCOLOR, 0, 6}}},
    {{"ROX@TEXTCOLOR=1\n", "ROX@TEXTCOLOR=0\n"}, {{Field::TEXTCOLOR, 0, 6}}},

    // Colour groups: colour 1-7, plus 8 for group 1 and 16 for group 2.
    {{"ROX@MOKUJIREADCOLOR=12\n"},
     {{Field::MOKUJIREADCOLOR, 0, 3}, {Field::mokujireadcolor_group, 0, 1}}},
    {{"ROX@MOKUJIREADCOLOR=12\n", "ROX@MOKUJIREADCOLOR=3\n"},
     {{Field::MOKUJIREADCOLOR, 0, 2}, {Field::mokujireadcolor_group, 0, 1}}},
    {{"ROX@MOKUJIREADCOLOR=12\n", "ROX@MOKUJIREADCOLOR=8\n"},
     {{Field::MOKUJIREADCOLOR, 0, 5}, {Field::mokujireadcolor_group, 0, 1}}},
    {{"ROX@MOKUJIREADCOLOR=17\n"},
     {{Field::MOKUJIREADCOLOR, 0, 0}, {Field::mokujireadcolor_group, 0, 2}}},
    {{"ROX@MOKUJIREADCOLOR=23\n"},
     {{Field::MOKUJIREADCOLOR, 0, 6}, {Field::mokujireadcolor_group, 0, 2}}},
    {{"ROX@MOKUJIREADCOLOR=9\n"},
     {{Field::MOKUJIREADCOLOR, 0, 0}, {Field::mokujireadcolor_group, 0, 1}}},
    {{"ROX@MOKUJIREADCOLOR=15\n"},
     {{Field::MOKUJIREADCOLOR, 0, 6}, {Field::mokujireadcolor_group, 0, 1}}},
    {{"ROX@MOKUJIREADCOLOR=7\n"},
     {{Field::MOKUJIREADCOLOR, 0, 6}, {Field::mokujireadcolor_group, 0, 0}}},
    {{"ROX@MOKUJIREADCOLOR=23\n", "ROX@MOKUJIREADCOLOR=16\n"},
     {{Field::MOKUJIREADCOLOR, 0, 5}, {Field::mokujireadcolor_group, 0, 2}}},
    {{"ROX@MOKUJIREADCOLOR=23\n", "ROX@MOKUJIREADCOLOR=24\n"},
     {{Field::MOKUJIREADCOLOR, 0, 5}, {Field::mokujireadcolor_group, 0, 2}}},
    {{"ROX@MOKUJIREADCOLOR=1\n", "ROX@MOKUJIREADCOLOR=0\n"},
     {{Field::MOKUJIREADCOLOR, 0, 5}, {Field::mokujireadcolor_group, 0, 0}}},
    {{"ROX@MOKUJIREADCOLOR=1\n", "ROX@MOKUJIREADCOLOR=-7\n"},
     {{Field::MOKUJIREADCOLOR, 0, 5}, {Field::mokujireadcolor_group, 0, 0}}},
    {{"ROX@SEARCHREADCOLOR=20\n"},
     {{Field::SEARCHREADCOLOR, 0, 3}, {Field::searchreadcolor_group, 0, 2}}},
    {{"ROX@SEARCHREADCOLOR=20\n", "ROX@SEARCHREADCOLOR=2\n"},
     {{Field::SEARCHREADCOLOR, 0, 1}, {Field::searchreadcolor_group, 0, 2}}},
    {{"ROX@SEARCHREADCOLOR=1\n", "ROX@SEARCHREADCOLOR=8\n"},
     {{Field::SEARCHREADCOLOR, 0, 5}, {Field::searchreadcolor_group, 0, 0}}},

    // Two choices, one of them stored negated.
    {{"ROX@SEARCHFILE=2\n"}, {{Field::SEARCHFILE, 0, -1}}},
    {{"ROX@SEARCHFILE=2\n", "ROX@SEARCHFILE=1\n"}, {{Field::SEARCHFILE, 0, 1}}},
    {{"ROX@SEARCHFILE=2\n", "ROX@SEARCHFILE=7\n"}, {{Field::SEARCHFILE, 0, 1}}},
    {{"ROX@MARKFILE=2\n"}, {{Field::MARKFILE, 0, -2}}},
    {{"ROX@MARKFILE=2\n", "ROX@MARKFILE=1\n"}, {{Field::MARKFILE, 0, 2}}},
    {{"ROX@MARKFILE=2\n", "ROX@MARKFILE=7\n"}, {{Field::MARKFILE, 0, 2}}},
    {{"ROX@CMDLOG=2\n"}, {{Field::CMDLOG, 0, -3}}},
    {{"ROX@CMDLOG=2\n", "ROX@CMDLOG=1\n"}, {{Field::CMDLOG, 0, 3}}},
    {{"ROX@CMDLOG=2\n", "ROX@CMDLOG=-2\n"}, {{Field::CMDLOG, 0, 3}}},

    // Mouse speed: the pair of the table, not the number.
    {{"ROX@MOUSESPEED=1\n"}, {{Field::MOUSESPEED, 0, 32}, {Field::MOUSESPEED, 1, 32}}},
    {{"ROX@MOUSESPEED=2\n"}, {{Field::MOUSESPEED, 0, 16}, {Field::MOUSESPEED, 1, 16}}},
    {{"ROX@MOUSESPEED=1\n", "ROX@MOUSESPEED=3\n"},
     {{Field::MOUSESPEED, 0, 8}, {Field::MOUSESPEED, 1, 8}}},
    {{"ROX@MOUSESPEED=4\n"}, {{Field::MOUSESPEED, 0, 4}, {Field::MOUSESPEED, 1, 4}}},
    {{"ROX@MOUSESPEED=5\n"}, {{Field::MOUSESPEED, 0, 2}, {Field::MOUSESPEED, 1, 2}}},
    {{"ROX@MOUSESPEED=1\n", "ROX@MOUSESPEED=9\n"},
     {{Field::MOUSESPEED, 0, 8}, {Field::MOUSESPEED, 1, 8}}},
    {{"ROX@MOUSESPEED=1\n", "ROX@MOUSESPEED=0\n"},
     {{Field::MOUSESPEED, 0, 8}, {Field::MOUSESPEED, 1, 8}}},

    // Kilobytes, worked out in 32 bits.
    {{"ROX@MaxBinaryRead=64\n"}, {{Field::MaxBinaryRead, 0, 65536}}},
    {{"ROX@MaxBinaryRead=1\n"}, {{Field::MaxBinaryRead, 0, 1024}}},
    {{"ROX@MaxBinaryRead=0\n"}, {{Field::MaxBinaryRead, 0, 0}}},
    {{"ROX@MaxBinaryRead=96\n"}, {{Field::MaxBinaryRead, 0, 98304}}},
    {{"ROX@MaxBinaryRead=97\n"}, {{Field::MaxBinaryRead, 0, 98304}}},
    {{"ROX@MaxBinaryRead=200\n"}, {{Field::MaxBinaryRead, 0, 98304}}},
    {{"ROX@MaxBinaryRead=-1\n"}, {{Field::MaxBinaryRead, 0, 98304}}},
    {{"ROX@MaxBinaryRead=65600\n"}, {{Field::MaxBinaryRead, 0, 98304}}},

    // VRAMMODE: 0 sets it, and nothing sets it back.
    {{"ROX@VRAMMODE=0\n"}, {{Field::VRAMMODE, 0, 1}}},
    {{"ROX@VRAMMODE=0\n", "ROX@VRAMMODE=1\n"}, {{Field::VRAMMODE, 0, 1}}},
    {{"ROX@VRAMMODE=0\n", "ROX@VRAMMODE=\n"}, {{Field::VRAMMODE, 0, 1}}},
    {{"ROX@VRAMMODE=5\n"}, {{Field::VRAMMODE, 0, 0}}},

    // Choice words.
    {{"ROX@RIGHTBUTTON=2\n"}, {{Field::RIGHTBUTTON, 0, 2}}},
    {{"ROX@RIGHTBUTTON=2nd\n"}, {{Field::RIGHTBUTTON, 0, 2}}},
    {{"ROX@RIGHTBUTTON= 1\n"}, {{Field::RIGHTBUTTON, 0, 1}}},
    {{"ROX@RIGHTBUTTON=2\n", "ROX@RIGHTBUTTON=3\n"}, {{Field::RIGHTBUTTON, 0, 3}}},
    {{"ROX@RIGHTBUTTON=4\n"}, {{Field::RIGHTBUTTON, 0, 0}}},
    {{"ROX@RIGHTBUTTON=\n"}, {{Field::RIGHTBUTTON, 0, 0}}},
    {{"ROX@RIGHTBUTTON=yes\n"}, {{Field::RIGHTBUTTON, 0, 0}}},
    {{"ROX@FUNCTIONACTION=BLINK\n"}, {{Field::FUNCTIONACTION, 0, 1}}},
    {{"ROX@FUNCTIONACTION=blinking\n", "ROX@FUNCTIONACTION=Reverse\n"},
     {{Field::FUNCTIONACTION, 0, 0}}},
    {{"ROX@OPTIONACTION=blink\n"}, {{Field::OPTIONACTION, 0, 1}}},
    {{"ROX@OPTIONACTION=blink\n", "ROX@OPTIONACTION=reverse\n"}, {{Field::OPTIONACTION, 0, 0}}},
    {{"ROX@OPTIONACTION=blink\n", "ROX@OPTIONACTION=normal\n"}, {{Field::OPTIONACTION, 0, 1}}},
};

// Each case starts again from the built-in block, so cases cannot affect one another, but the
// lines within a case build on each other. Large numbers in the table guard against wrapping:
// 65544 would be tab width 8 in 16 bits but must give 4, and 65600 would be 64 kilobytes but must
// give the limit, 96 * 1024 = 98304.
TEST(NumberKeyTest, RulesOfTheirOwn) {
  for (const auto& c : kNumberCases) {
    // The table rows have no names, so the lines themselves identify the failing case.
    SCOPED_TRACE(joined(c.lines));
    const ConfigBlock block = applied(c.lines);
    for (const Expect& e : c.expect) {
      EXPECT_EQ(number_at(block, e.field, e.slot), e.value)
          << field_row(e.field).name << "[" << e.slot << "]";
    }
  }
}

// Crosses seven yes/no keys with ten values, so that the keys are held to one common rule for
// reading the word.
TEST(ChoiceKeyTest, YesAndNo) {
  static const struct {
    const char* key;
    Field field;
  } kYesNoKeys[] = {
      {"ROX@SEARCHTAGFILE=", Field::SEARCHTAGFILE},
      {"ROX@TAGFILEPATH=", Field::TAGFILEPATH},
      {"ROX@MOUSE=", Field::MOUSE},
      {"ROX@QUERYENDPAGER=", Field::QUERYENDPAGER},
      {"ROX@QUERYENDSELECTOR=", Field::QUERYENDSELECTOR},
      {"ROX@TIMER=", Field::TIMER},
      {"ROX@INDEX=", Field::INDEX},
  };
  // The two words are matched differently. Yes is taken from the beginning of the value, after
  // blanks and in either case, so " Yesss" counts. No must stand by itself: "NO" at the end of the
  // input counts, but "NOT" and "NON" do not. A digit is no answer either.
  static const struct {
    const char* value;
    int stored;  // -1: unchanged
  } kWords[] = {
      {"YES\n", 1},  {"yes\n", 1},  {" Yesss\n", 1}, {"no\n", 0}, {"NO", 0},
      {"NOT\n", -1}, {"NON\n", -1}, {"N\n", -1},     {"\n", -1},  {"1\n", -1},
  };
  for (const auto& k : kYesNoKeys) {
    for (const auto& w : kWords) {
      const std::string line = std::string(k.key) + w.value;
      SCOPED_TRACE(printed(line));
      // With 0xA5 in the fields, a value left alone differs from both 0 and 1, so an unreadable
      // word that was wrongly stored as "no" would show.
      const ConfigBlock start = filled_block(0xA5);
      const ConfigBlock block = applied({line}, start);
      EXPECT_EQ(number_at(block, k.field), w.stored < 0 ? number_at(start, k.field) : w.stored);
    }
  }
}

// --- Text keys ----------------------------------------------------------

std::string repeated(std::string_view unit, size_t times) {
  // The length of the result is the unit's size in bytes times the count: 41 of the two-byte
  // kKanji make 82 bytes.
  std::string out;
  for (size_t i = 0; i < times; ++i) out += unit;
  return out;
}

// Forty different characters, so a comparison with substr(0, n) shows exactly where a text was
// cut; a run of one letter would show the length but not a shifted start.
const std::string kLetters40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
const std::string kKanji = "\x8A\xBF";  // one two-byte character

struct TextExpect {
  Field field;
  std::string text;  // up to the NUL
};

// Follows a command text into its field and its first word into the program field. The word is cut
// at 9 bytes without splitting a character: "AB" and four two-byte characters would need 10, so
// three of them are kept, 8 bytes in all. Likewise 41 such characters are 82 bytes against room
// for 81 in ROX@EDITOR, and 40 are stored.
TEST(TextKeyTest, CommandTextsAndProgramNames) {
  static const struct {
    // Each case starts from the built-in block, which is where the program names "!RED" and "LODE"
    // come from when an empty or blank value leaves the name alone.
    std::vector<std::string> lines;
    // For the binary editor the expected text shows that the joining blank is written even when
    // there is no second word ("BE" gives "BE "), and that the cut applies to the joined text: 10
    // letters, a blank and 4 more letters fill the 15 bytes.
    std::vector<TextExpect> texts;
    // Left empty where a case is about the text alone. The ROX@ExternalTreeCommand cases show that
    // its flag follows whether a word was given, and is not taken back: a blank value leaves it at
    // 0, but an empty value after "TREE" empties the text while the flag stays 1.
    std::vector<Expect> numbers;
  } kCases[] = {
      {{"ROX@EDITOR=VZ -x file\n"},
       {{Field::EDITOR, "VZ -x file"}, {Field::editor_program, "VZ"}},
       {{Field::editor_set, 0, 1}}},
      {{"ROX@EDITOR= MIFES  /x \n"},
       {{Field::EDITOR, " MIFES  /x "}, {Field::editor_program, "MIFES"}},
       {{Field::editor_set, 0, 1}}},
      // An empty value empties the command and keeps the program name.
      {{"ROX@EDITOR=\n"},
       {{Field::EDITOR, ""}, {Field::editor_program, "!RED"}},
       {{Field::editor_set, 0, 1}}},
      {{"ROX@EDITOR=   \n"},
       {{Field::EDITOR, "   "}, {Field::editor_program, "!RED"}},
       {{Field::editor_set, 0, 1}}},
      {{"ROX@EDITOR=last line"},
       {{Field::EDITOR, "last line"}, {Field::editor_program, "last"}},
       {}},
      // Too long for the field: cut at its capacity, a two-byte character whole.
      {{"ROX@EDITOR=" + kLetters40 + kLetters40 + kLetters40 + "\n"},
       {{Field::EDITOR, (kLetters40 + kLetters40 + kLetters40).substr(0, 81)},
        {Field::editor_program, kLetters40.substr(0, 9)}},
       {}},
      {{"ROX@EDITOR=AB" + repeated(kKanji, 4) + "\n"},
       {{Field::EDITOR, "AB" + repeated(kKanji, 4)},
        {Field::editor_program, "AB" + repeated(kKanji, 3)}},
       {}},
      {{"ROX@EDITOR=" + repeated(kKanji, 41) + "\n"}, {{Field::EDITOR, repeated(kKanji, 40)}}, {}},
      {{"ROX@OASYSBINtoTEXT=LHA x -c\n"},
       {{Field::OASYSBINtoTEXT, "LHA x -c"}, {Field::oasysbintotext_program, "LHA"}},
       {{Field::oasysbintotext_set, 0, 1}}},
      {{"ROX@OASYSBINtoTEXT=\n"},
       {{Field::OASYSBINtoTEXT, ""}, {Field::oasysbintotext_program, "LODE"}},
       {{Field::oasysbintotext_set, 0, 1}}},
      {{"ROX@OASYSBINtoTEXT=" + kLetters40 + "\n"},
       {{Field::OASYSBINtoTEXT, kLetters40.substr(0, 15)},
        {Field::oasysbintotext_program, kLetters40.substr(0, 9)}},
       {}},
      {{"ROX@ExternalTreeCommand=TREE /a\n"},
       {{Field::ExternalTreeCommand, "TREE /a"}},
       {{Field::externaltreecommand_set, 0, 1}}},
      {{"ROX@ExternalTreeCommand=\n"},
       {{Field::ExternalTreeCommand, ""}},
       {{Field::externaltreecommand_set, 0, 0}}},
      {{"ROX@ExternalTreeCommand=  \n"},
       {{Field::ExternalTreeCommand, "  "}},
       {{Field::externaltreecommand_set, 0, 0}}},
      {{"ROX@ExternalTreeCommand=TREE\n", "ROX@ExternalTreeCommand=\n"},
       {{Field::ExternalTreeCommand, ""}},
       {{Field::externaltreecommand_set, 0, 1}}},
      {{"ROX@ExternalTreeCommand=" + kLetters40 + "\n"},
       {{Field::ExternalTreeCommand, kLetters40.substr(0, 23)}},
       {}},

      // The binary editor: two words joined by one blank.
      {{"ROX@BINARYEDIT=BE -r x\n"},
       {{Field::BINARYEDIT, "BE -r"}},
       {{Field::binaryedit_set, 0, 1}}},
      {{"ROX@BINARYEDIT=BE\n"}, {{Field::BINARYEDIT, "BE "}}, {}},
      {{"ROX@BINARYEDIT=  BE \t -r\n"}, {{Field::BINARYEDIT, "BE -r"}}, {}},
      {{"ROX@BINARYEDIT=BE -r"}, {{Field::BINARYEDIT, "BE -r"}}, {}},
      {{"ROX@BINARYEDIT=ABCDEFGHIJ KLMNOPQ\n"}, {{Field::BINARYEDIT, "ABCDEFGHIJ KLMN"}}, {}},
      {{"ROX@BINARYEDIT=" + kLetters40 + "\n"},
       {{Field::BINARYEDIT, kLetters40.substr(0, 15)}},
       {}},

      // The edit top line: one word.
      {{"ROX@EDITTOPLINE=+ x\n"}, {{Field::EDITTOPLINE, "+"}}, {{Field::edittopline_set, 0, 1}}},
      {{"ROX@EDITTOPLINE=\n"}, {{Field::EDITTOPLINE, "-"}}, {{Field::edittopline_set, 0, 1}}},
      {{"ROX@EDITTOPLINE=" + kLetters40 + "\n"},
       {{Field::EDITTOPLINE, kLetters40.substr(0, 9)}},
       {}},
      {{"ROX@EDITTOPLINE=A" + repeated(kKanji, 5) + "\n"},
       {{Field::EDITTOPLINE, "A" + repeated(kKanji, 4)}},
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.lines));
    const ConfigBlock block = applied(c.lines);
    for (const TextExpect& e : c.texts) {
      EXPECT_EQ(field_text(block, e.field), e.text) << field_row(e.field).name;
    }
    // A case with an empty list of numbers skips this loop, so it makes no statement about the
    // flag.
    for (const Expect& e : c.numbers) {
      EXPECT_EQ(number_at(block, e.field, e.slot), e.value) << field_row(e.field).name;
    }
  }
}

// The flags of the command texts follow the program name, and never go back to 0.
TEST(TextKeyTest, CommandFlagsNeedAProgramName) {
  // The built-in block holds a program name and an edit top line, and with those in place an empty
  // value sets the flag, as the table above expects. Both are cleared first to reach the case
  // where no word is known from before either.
  ConfigBlock block = kBuiltinBlock;
  clear_field(block, Field::editor_program);
  clear_field(block, Field::EDITTOPLINE);
  // Put to 0 by hand so that a 1 found after the empty line can only have come from that line.
  set_int16(block, Field::edittopline_set, 0);
  block = applied({"ROX@EDITOR=\n", "ROX@EDITOR=  \n", "ROX@EDITTOPLINE=\n"}, block);
  EXPECT_EQ(get_int16(block, Field::editor_set), 0);
  EXPECT_EQ(get_int16(block, Field::edittopline_set), 0);

  // The same block goes on with real words, which fill the program name and the edit top line and
  // so raise both flags.
  block = applied({"ROX@EDITOR=VZ\n", "ROX@EDITTOPLINE=+\n"}, block);
  EXPECT_EQ(get_int16(block, Field::editor_set), 1);
  EXPECT_EQ(get_int16(block, Field::edittopline_set), 1);

  // Takes the name away once more, now with the flag at 1. The empty line that follows finds no
  // name and must leave the flag as it is, not write 0.
  clear_field(block, Field::editor_program);
  block = applied({"ROX@EDITOR=\n"}, block);
  EXPECT_EQ(get_int16(block, Field::editor_set), 1);
}

// One block is carried through the steps below, and each expectation depends on what the steps
// before it left in the slot, so their order matters.
TEST(TextKeyTest, AcceptedTextsWithinTheirLimit) {
  static const struct {
    const char* key;
    Field text;
    Field flag;
    // The longest text accepted, in bytes, counted without the line feed. One byte more and the
    // whole text is refused, not cut as the command texts are.
    size_t limit;
  } kKeys[] = {
      {"ROX@TAGFILENAME=", Field::TAGFILENAME, Field::tagfilename_set, 12},
      {"ROX@CMDLogDIR=", Field::CMDLogDIR, Field::cmdlogdir_set, 64},
  };
  for (const auto& k : kKeys) {
    SCOPED_TRACE(k.key);
    const std::string longest = repeated("x", k.limit);
    const std::string key = k.key;
    ConfigBlock block = applied({key + longest + "\n"});
    EXPECT_EQ(field_text(block, k.text), longest);
    EXPECT_EQ(get_int16(block, k.flag), 1);

    // Too long, or empty: the flag goes, the text stays.
    block = applied({key + longest + "x\n"}, block);
    EXPECT_EQ(field_text(block, k.text), longest);
    EXPECT_EQ(get_int16(block, k.flag), 0);
    // A short text goes in first, because it raises the flag again and differs from the text
    // before it. The empty line must then drop the flag and still leave "A" to be read.
    block = applied({key + "A\n", key + "\n"}, block);
    EXPECT_EQ(field_text(block, k.text), "A");
    EXPECT_EQ(get_int16(block, k.flag), 0);

    // Blanks belong to the text, and the bytes behind its NUL stay.
    block = applied({key + " B\n"}, block);
    // Storing " B" writes three bytes, the NUL included, so the slot still shows the longest text
    // from byte 3 on and then that text's own NUL. With a limit of 12 that is 2 + 1 + 9 + 1 = 13
    // bytes.
    std::string image = " B" + std::string(1, '\0') + longest.substr(3) + std::string(1, '\0');
    // Whatever the slot has beyond the limit and its NUL is expected to be 0, so the image is
    // padded to the full width before the comparison.
    image.resize(field_row(k.text).width, '\0');
    EXPECT_EQ(field_image(block, k.text), image);
    EXPECT_EQ(get_int16(block, k.flag), 1);

    block = applied({key + "LAST.TAG"}, block);  // a last line without its line feed
    EXPECT_EQ(field_text(block, k.text), "LAST.TAG");
  }
}

// Compares whole slots, because here the bytes behind the text matter: a shorter or empty value
// must not leave parts of an older name, unlike the accepted texts above.
TEST(TextKeyTest, CutFileNameIsCutOrCleared) {
  // The expected images below are spelled out for 34 bytes, 33 of text and a NUL. If the width
  // changes, this stops the build before the literals go wrong unnoticed.
  static_assert(field_row(Field::CUTFILENAME).width == 34);
  const std::string key = "ROX@CUTFILENAME=";
  const std::string letters80 = kLetters40 + kLetters40;
  ConfigBlock block = applied({key + letters80.substr(0, 32) + "\n"});
  EXPECT_EQ(field_image(block, Field::CUTFILENAME), letters80.substr(0, 32) + std::string(2, '\0'));

  // Forty letters are cut to the first 33, and the last byte of the slot stays a NUL.
  block = applied({key + letters80.substr(0, 40) + "\n"}, block);
  EXPECT_EQ(field_image(block, Field::CUTFILENAME), letters80.substr(0, 33) + std::string(1, '\0'));

  // An empty value clears the slot to its last byte, where ROX@TAGFILENAME would keep its old
  // text.
  block = applied({key + "\n"}, block);
  EXPECT_EQ(field_image(block, Field::CUTFILENAME), std::string(34, '\0'));

  block = applied({key + letters80.substr(0, 33)}, block);
  EXPECT_EQ(field_image(block, Field::CUTFILENAME), letters80.substr(0, 33) + std::string(1, '\0'));

  // The cut counts bytes: it may fall inside a two-byte character.
  block = applied({key + "\n", key + letters80.substr(0, 32) + kKanji + "\n"}, block);
  // The 32 letters leave room for one more byte before the NUL, so just the first half of the
  // two-byte character is stored. The command texts would drop such a character whole.
  EXPECT_EQ(field_image(block, Field::CUTFILENAME),
            letters80.substr(0, 32) + kKanji.substr(0, 1) + std::string(1, '\0'));
}

TEST(TextKeyTest, CutFileCharFillsTheFieldAtMost) {
  // The lengths 15, 16 and 17 used below are chosen around this width: one that leaves room for a
  // NUL, one that fills the slot, and one that does not fit.
  static_assert(field_row(Field::CUTFILECHAR).width == 16);
  const std::string key = "ROX@CUTFILECHAR=";
  const std::string letters = kLetters40;
  // The value is one word, so " more" is not stored and does not count towards the length.
  ConfigBlock block = applied({key + letters.substr(0, 15) + " more\n"});
  EXPECT_EQ(field_image(block, Field::CUTFILECHAR), letters.substr(0, 15) + std::string(1, '\0'));
  EXPECT_EQ(get_int16(block, Field::cutfilechar_set), 1);

  // An empty value is accepted here: it clears the whole slot and puts the flag back to 0, which
  // the flags of the command texts never do.
  block = applied({key + "\n"}, block);
  EXPECT_EQ(field_image(block, Field::CUTFILECHAR), std::string(16, '\0'));
  EXPECT_EQ(get_int16(block, Field::cutfilechar_set), 0);

  block = applied({key + letters.substr(0, 16) + "\n"}, block);  // no room for a NUL
  // Compared as an image of fixed width, since a slot without a NUL has nothing inside it to mark
  // the end of the text.
  EXPECT_EQ(field_image(block, Field::CUTFILECHAR), letters.substr(0, 16));
  EXPECT_EQ(get_int16(block, Field::cutfilechar_set), 1);

  // Puts a short text over the full slot, so that the refused line below meets a block whose text,
  // leftover bytes and flag are all known.
  const ConfigBlock before = applied({key + "ab\n"}, block);
  block = applied({key + letters.substr(0, 17) + "\n"}, before);  // too long: ignored
  // Compares the whole block, so the refused line may not clear the flag or touch the text, as a
  // too long ROX@TAGFILENAME does with its flag.
  EXPECT_EQ(first_difference(block, before), -1);
  // "ab" and its NUL cover three bytes, and the other 13 are still letters of the 16 stored
  // before: unlike the empty value, a short one does not clear the rest.
  EXPECT_EQ(field_image(before, Field::CUTFILECHAR),
            "ab" + std::string(1, '\0') + letters.substr(3, 13));
}

// --- What every key leaves alone ----------------------------------------

// Values that reach the ends of every range, word and text field.
std::vector<std::string> probe_values() {
  std::vector<std::string> values = {
      "0",   "1",      "2",       "3",     "4",     "5",     "7",
      "8",   "9",      "10",      "11",    "12",    "15",    "16",
      "17",  "23",     "24",      "25",    "64",    "79",    "80",
      "96",  "97",     "200",     "6144",  "6145",  "32767", "65544",
      "-1",  "-32768", "+8",      " 8",    "",      "yes",   "no",
      "NOT", "blink",  "REVERSE", "maybe", "a b c", " lead", "\x82\xA0\x82\xA2",
  };
  // The lengths lie on and next to the limits that the text tests meet, such as 9 and 10, 15 to
  // 17, 23 and 24, 33 and 34, 64 and 65, and 81 and 82, so a write one byte too long lands in the
  // neighbouring field and is seen.
  for (size_t length : {9u, 10u, 12u, 13u, 15u, 16u, 17u, 23u, 24u, 32u, 33u, 34u, 64u, 65u, 81u,
                        82u, 100u, 170u}) {
    values.push_back(repeated("A", length));
    // The single "B" shifts the two-byte characters to odd offsets, so a limit with an even number
    // of bytes, such as 12 or 64, falls in the middle of one.
    values.push_back("B" + repeated(kKanji, length / 2));
  }
  return values;
}

// `block` with the fields of `row` put back as `start` holds them.
ConfigBlock outside_fields(const KeyRow& row, const ConfigBlock& start, ConfigBlock block) {
  // Puts back each slot of the row's fields and nothing else. What still differs from the start
  // afterwards was written outside the fields that the row declares.
  for (const Field field : row.fields) {
    for (size_t slot = 0; slot < field_row(field).slots; ++slot) {
      const std::span<const uint8_t> before = field_bytes(start, field, slot);
      write_field(block, field, slot, 0, before.data(), before.size());
    }
  }
  return block;
}

// Holds each row's field list against what its handler really writes. A handler that gains a field
// must have it added to the row, or this test reports the offset of the first stray byte.
TEST(KeyTableTest, EveryKeyWritesOnlyItsRowsFields) {
  const std::vector<std::string> values = probe_values();
  for (const KeyRow& row : kFirstGroupKeys) {
    if (row.form == ValueForm::kNone) continue;  // sections: tested below
    SCOPED_TRACE(row.key);
    std::string lower(row.key);
    // Lowers ASCII letters by hand ('A' is 65, 'a' is 97), so the result does not depend on the
    // locale, and "@" and "=" stay as they are.
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;

    // Without this, a key whose handler did nothing would pass, since it writes no byte outside
    // its fields either.
    bool changed_something = false;
    // Two starts, because a stray write that happens to store what the built-in block already
    // holds is invisible there but shows against 0xA5. They are kept in a named array so that the
    // loop can tell the first one by its address.
    const ConfigBlock starts[] = {kBuiltinBlock, filled_block(0xA5)};
    for (const ConfigBlock& start : starts) {
      for (const std::string& value : values) {
        for (const char* tail : {"\n", ""}) {
          const std::string line = std::string(row.key) + value + tail;
          const ConfigBlock block = applied({line}, start);
          EXPECT_EQ(first_difference(outside_fields(row, start, block), start), -1)
              << printed(line) << " changed a byte outside its fields";
          changed_something |= first_difference(block, start) >= 0;
          // The checks below run for the built-in block with a line feed and are skipped
          // otherwise; the declared fields have already been checked at this point for each
          // combination.
          if (&start != &starts[0] || tail[0] == '\0') continue;  // once per value is enough
          // The key in small letters works the same; with a blank before it, not at all.
          EXPECT_EQ(first_difference(applied({lower + value + tail}, start), block), -1)
              << printed(lower + value);
          EXPECT_EQ(first_difference(applied({" " + line}, start), start), -1) << printed(line);
        }
      }
    }
    // Looks over the results of both starts and the whole list of values: at least one of them
    // must have changed the block.
    EXPECT_TRUE(changed_something);
  }
}

TEST(KeyTableTest, ValuesThatCannotBeReadChangeNothing) {
  // The last entry is the two-byte Shift-JIS blank before a digit: it is not skipped as a blank,
  // so no number is found. Its literal is split because a hex escape takes as many hex digits as
  // follow, and would otherwise swallow the 1.
  static const std::string_view kNoNumbers[] = {"",
                                                "\n",
                                                "   \n",
                                                "x1\n",
                                                "+\n",
                                                "-x\n",
                                                "\x81\x40"
                                                "1\n"};
  // Words cut short do not count: "BLIN", "rev" and "YE" must be refused, although longer forms
  // such as "blinking" and "Yesss" are accepted.
  static const std::string_view kNoChoices[] = {"",        "\n",     "NOT\n", "N\n",
                                                "maybe\n", "BLIN\n", "rev\n", "YE\n"};
  const ConfigBlock start = filled_block(0xA5);
  for (const KeyRow& row : kFirstGroupKeys) {
    // Stays empty for rows of other forms, so the loop below does nothing for them. Text keys must
    // not come here, as an empty value is a real value for several of them.
    std::span<const std::string_view> values;
    if (row.form == ValueForm::kNumber) values = kNoNumbers;
    // The right button key is kept out, since kNumberCases has its own expectation for empty and
    // unknown values there: a stored 0.
    if (row.form == ValueForm::kChoiceWord && row.rule != KeyRule::kRightButton)
      values = kNoChoices;
    for (const std::string_view value : values) {
      const std::string line = std::string(row.key) + std::string(value);
      EXPECT_EQ(first_difference(applied({line}, start), start), -1) << printed(line);
    }
  }

  // Whole lines that must do nothing, for different reasons. The ROX@CUTFILECHAR value has 17
  // letters for 16 bytes, and ROX@VRAMMODE reacts to 0 alone. The backquote differs from "@" in
  // just the bit that separates small from capital letters, so a careless comparison without case
  // would accept it. ROX@HELP is a key of the second group, which applied() does not use.
  static const std::string_view kLines[] = {
      "ROX@BINARYEDIT=\n",
      "ROX@BINARYEDIT=  \t\n",
      "ROX@BINARYEDIT=",
      "ROX@CUTFILECHAR=ABCDEFGHIJKLMNOPQ\n",
      "ROX@VRAMMODE=1\n",
      "ROX@VRAMMODE=-1\n",
      " ROX@TAB=8\n",
      "\tROX@TAB=8\n",
      "ROX@TABS=8\n",
      "ROX@TAB 8\n",
      "ROX`TAB=8\n",
      "[STARTCOMMAND\n",
      " [STARTCOMMAND]\n",
      "\n",
      "",
      "; ROX@TAB=8\n",
      "ROX@HELP=1\n",
  };
  for (const std::string_view line : kLines) {
    EXPECT_EQ(first_difference(applied({std::string(line)}, start), start), -1) << printed(line);
  }
}

// --- Section starts ----------------------------------------------------

TEST(SectionStartTest, SectionStartsResetTheirCounts) {
  // The two sections with a count of their own reset that one and leave the other; the three
  // remaining starts leave both. The variants in small letters, without a line feed and with text
  // after the bracket must act as the plain start line does.
  static const struct {
    const char* line;
    int command_count;            // after the line, from 7
    int cut_after_command_count;  // after the line, from 5
  } kSections[] = {
      {"[STARTCOMMAND]\n", 0, 5},         {"[startcommand]", 0, 5},
      {"[StartCutAfterCommand]\n", 7, 0}, {"[STARTCUTAFTERCOMMAND] x\n", 7, 0},
      {"[STARTAUTOEXTENT]\n", 7, 5},      {"[STARTWILDCARD]\n", 7, 5},
      {"[STARTINDEX]\n", 7, 5},
  };
  for (const auto& s : kSections) {
    SCOPED_TRACE(printed(s.line));
    for (const bool lone_line : {false, true}) {  // an empty file follows, or nothing
      ConfigBlock block = kBuiltinBlock;
      // Set to 7 and 5 by hand, two different values that are not 0, so that a reset, a count left
      // alone and a mix-up of the two fields can each be told apart.
      set_int16(block, Field::command_count, 7);
      set_int16(block, Field::cut_after_command_count, 5);
      // Neither reader has entry lines to offer, so nothing is counted after the start line and
      // the reset itself remains visible.
      ConfigLines from_file = ConfigLines::before("");
      ConfigLines alone = ConfigLines::alone();
      (lone_line ? alone : from_file).apply(kFirstGroupKeys, s.line, block);
      EXPECT_EQ(get_int16(block, Field::command_count), s.command_count);
      EXPECT_EQ(get_int16(block, Field::cut_after_command_count), s.cut_after_command_count);
    }
  }
}

// --- Lines that some key takes ------------------------------------------

TEST(LineHasKeyTest, KeysOfBothGroupsAndSectionStarts) {
  using namespace std::string_view_literals;
  // The cases with a NUL inside carry the sv suffix, which keeps the literal's full length.
  // Converted from a plain literal, the view would end at the NUL and "ROX@TA" would be tested
  // instead.
  static const struct {
    std::string_view line;
    bool has_key;
  } kCases[] = {
      {"ROX@TAB=8\n", true},
      {"rox@tab=", true},                      // letters in any case
      {"ROX@TAB=\0garbage"sv, true},           // the key ends before the NUL
      {"ROX@HELP=YES", true},                  // second group
      {"[STARTINDEX]", true},                  // first-group section start
      {"[startautoextentcommand] x\n", true},  // second-group section start
      {"ROX@TAB\n", false},                    // no "="
      {" ROX@TAB=8", false},                   // nothing is skipped before the key
      {"ROX@TA\0B=8"sv, false},                // a NUL ends the line inside the key
      {"ROX@NOSUCHKEY=1", false},
      {"[ENDINDEX]", false},  // an end line is no key
      {"", false},
      {"\n", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(printed(c.line));
    EXPECT_EQ(line_has_key(c.line), c.has_key);
    // Ties line_has_key to the code that applies lines: if it denied a key that apply still takes,
    // the block would change here. The opposite error, a key claimed but not applied, is not
    // looked for.
    if (!c.has_key) {
      // What no key takes leaves any block as it was.
      ConfigBlock block = filled_block(0x5A);
      // Called without a key group, unlike in applied(), so the line is not held against the first
      // group alone.
      ConfigLines::alone().apply(c.line, block);
      EXPECT_EQ(std::memcmp(block.bytes, filled_block(0x5A).bytes, sizeof block.bytes), 0);
    }
  }
  // A bare key with no value must be enough, and walking both tables means that a row added to
  // either is covered without a new case here.
  for (const KeyRow& row : kFirstGroupKeys) EXPECT_TRUE(line_has_key(row.key)) << row.key;
  for (const KeyRow& row : kSecondGroupKeys) EXPECT_TRUE(line_has_key(row.key)) << row.key;
}

}  // namespace
}  // namespace customizer
