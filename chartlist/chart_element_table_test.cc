// Tests of the chart element table: every row's code and label length, the
// drawing symbols inside the labels, the lookup, and the bracket
// substitution.
#include "chartlist/chart_element_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace chartlist {
namespace {

// Gives each byte as two upper-case digits and a blank, so "\x84\xA5" becomes "84 A5 ". The symbol
// and substitution tests compare in this form, so a mismatch shows the differing bytes instead of
// raw Shift-JIS.
std::string hex(std::string_view bytes) {
  std::string out;
  // Two digits, the blank and the closing NUL fill it exactly.
  char part[4];
  for (char c : bytes) {
    // Where char is signed, 0x84 would widen to 0xFFFFFF84 without the step through uint8_t, and
    // the cut-off output would read "FFF".
    std::snprintf(part, sizeof part, "%02X ", static_cast<unsigned>(static_cast<uint8_t>(c)));
    out += part;
  }
  return out;
}

// The lengths are written out here rather than taken from the table, so a label that loses a
// trailing blank or a byte fails.
TEST(ChartElementTableTest, EveryRowHasItsCodeAndLabelLength) {
  // Code and label length in bytes, trailing blanks included, row by row.
  static const struct {
    uint16_t code;
    // Counts bytes, not characters: "(始) " is 1 + 2 + 1 + 1 = 5.
    size_t bytes;
  } kRows[] = {
      {0x0100, 5},  {0x0200, 5},  {0x0300, 2},  {0x0301, 2},  {0x0500, 2},  {0x0501, 2},
      {0x0700, 2},  {0x0701, 2},  {0x0800, 13}, {0x0900, 5},  {0x0B00, 9},  {0x0C00, 11},
      {0x0D00, 11}, {0x0E00, 15}, {0x0F00, 15}, {0x1000, 17}, {0x1001, 23}, {0x1002, 23},
      {0x1003, 23}, {0x1004, 21}, {0x1005, 19}, {0x1006, 15}, {0x1007, 19}, {0x1100, 17},
      {0x1101, 23}, {0x1102, 23}, {0x1103, 23}, {0x1104, 21}, {0x1105, 19}, {0x1106, 15},
      {0x1107, 19}, {0x1400, 11}, {0x1600, 11}, {0x1800, 9},  {0x1E00, 10}, {0x1F00, 10},
      {0x2000, 10}, {0x2100, 10}, {0x2200, 10}, {0x2300, 10}, {0x2400, 10}, {0x2500, 4},
      {0x2B00, 10}, {0x2B01, 10}, {0x2C00, 10}, {0x2C02, 10}, {0x2D00, 10}, {0x2D02, 10},
      {0x2E00, 10}, {0x2E01, 10}, {0x2F00, 10}, {0x3000, 10}, {0x4A00, 5},  {0x4B00, 4},
      {0x4C00, 2},  {0x4D00, 2},  {0x4E00, 5},  {0x4F00, 5},  {0x5000, 5},  {0x5100, 3},
      {0x5200, 13}, {0x5300, 9},  {0x5500, 4},  {0x5501, 2},  {0x5600, 4},  {0x5601, 2},
      {0x5700, 5},  {0x7100, 3},  {0x8200, 11}, {0x8300, 11}, {0x8400, 11}, {0x8E00, 11},
      {0x9600, 11}, {0xFE10, 0},  {0xFE11, 4},  {0xFE12, 4},  {0xFE13, 3},  {0xFE15, 0},
      {0xFE16, 0},  {0xFE17, 4},  {0xFE18, 3},  {0xFE19, 23},
  };
  const std::span<const ChartElement> rows = chart_element_rows();
  // The extra row is the end row. This must stop the test on a mismatch, because the loop indexes
  // `rows` by the size of kRows.
  ASSERT_EQ(rows.size(), std::size(kRows) + 1);
  for (size_t i = 0; i < std::size(kRows); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i << " code 0x" << std::hex << kRows[i].code);
    EXPECT_EQ(rows[i].code, kRows[i].code);
    EXPECT_EQ(label_of(rows[i]).size(), kRows[i].bytes);
    // Behind the label the field holds NUL bytes only.
    for (size_t j = kRows[i].bytes; j < sizeof rows[i].label; ++j) EXPECT_EQ(rows[i].label[j], 0);
    // Compares addresses, not contents: the lookup must return the row inside the table, since
    // closing_bracket() reads the row that follows it in memory.
    EXPECT_EQ(find_chart_element(kRows[i].code), &rows[i]);
  }
  EXPECT_EQ(rows.back().code, kEndCode);
  EXPECT_EQ(label_of(rows.back()), "");
}

TEST(ChartElementTableTest, LabelsHoldTheDrawingSymbolsAsTheirBytes) {
  // Each symbol, its two bytes (one for the half-width dot), and a label
  // where it stands.
  static const struct {
    const char* symbol;
    std::string_view bytes;
    uint16_t code;
    // Byte offset within the label. For 0x2100 the two-byte symbols start at 0, 2 and 4, the "-"
    // is at 6, and the full-width blank therefore starts at 7.
    size_t offset;
  } kSymbols[] = {
      {"│", "\x84\xA0", 0xFE11, 0},
      {"─", "\x84\x9F", 0x2100, 2},
      {"├", "\x84\xA5", 0xFE12, 0},
      {"┬", "\x84\xA6", 0x2100, 4},
      {"┤", "\x84\xA7", 0x4C00, 0},
      {"┤", "\x84\xA7", 0x4D00, 0},
      {"┴", "\x84\xA8", 0xFE13, 0},
      {"→", "\x81\xA8", 0x4A00, 2},
      {"▲", "\x81\xA3", 0x4E00, 2},
      {"▲", "\x81\xA3", 0x7100, 0},
      {"▼", "\x81\xA5", 0x4F00, 2},
      {"▼", "\x81\xA5", 0x5100, 0},
      {"△", "\x81\xA2", 0x1100, 0},
      {"▽", "\x81\xA4", 0x1000, 0},
      {"□", "\x81\xA0", 0x0800, 0},
      {"■", "\x81\xA1", 0x5700, 2},
      {"○", "\x81\x9B", 0x2500, 0},
      {"◎", "\x81\x9D", 0xFE18, 0},
      {"◆", "\x81\x9F", 0xFE17, 0},
      {"★", "\x81\x9A", 0x8400, 0},
      {"★", "\x81\x9A", 0x8E00, 0},
      {"＞", "\x81\x84", 0x4B00, 0},
      {"＞", "\x81\x84", 0x1E00, 6},
      {"full-width blank", "\x81\x40", 0x2100, 7},
      {"full-width blank", "\x81\x40", 0xFE17, 2},
      {"･", "\xA5", 0x8200, 2},
      {"･", "\xA5", 0x8300, 2},
  };
  for (const auto& s : kSymbols) {
    SCOPED_TRACE(testing::Message() << s.symbol << " in 0x" << std::hex << s.code);
    const ChartElement* row = find_chart_element(s.code);
    ASSERT_NE(row, nullptr);
    // Only as many bytes as the symbol has are compared. A label cut short inside the symbol gives
    // a shorter string and fails, while an offset past the label's end makes substr throw.
    EXPECT_EQ(hex(label_of(*row).substr(s.offset, s.bytes.size())), hex(s.bytes));
  }
  // The two labels that hold a full-width blank, whole.
  EXPECT_EQ(hex(label_of(*find_chart_element(0x2100))), hex("\x84\xA5\x84\x9F\x84\xA6-\x81\x40 "));
  // The row can be used without a null check, as the loop above has already asserted that this
  // code has one.
  EXPECT_EQ(hex(label_of(*find_chart_element(0xFE17))), hex("\x81\x9F\x81\x40"));
}

// Covers both edges of the jump range: 0x4C07 falls back to 0x4C00, while the neighbours 0x4B01
// and 0x4E01 find nothing. 0xFFFF stands in the table as the end row, yet the lookup must not
// return it.
TEST(ChartElementTableTest, LookupClearsTheLowByteOfJumpCodesOnly) {
  static const struct {
    uint16_t code;
    // Zero can serve as the marker because no row has code 0x0000.
    uint16_t found;  // 0 when no row
  } kCases[] = {
      {0x4C00, 0x4C00}, {0x4C07, 0x4C00}, {0x4CFF, 0x4C00}, {0x4D01, 0x4D00}, {0x4DFF, 0x4D00},
      {0x2B01, 0x2B01}, {0x0301, 0x0301}, {0x2B02, 0},      {0x0101, 0},      {0x1A00, 0},
      {0x1C00, 0},      {0x0000, 0},      {0x4B01, 0},      {0x4E01, 0},      {0xFE14, 0},
      {0xFFFF, 0},      {0xFE1A, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code);
    const ChartElement* row = find_chart_element(c.code);
    if (c.found == 0) {
      EXPECT_EQ(row, nullptr);
    } else {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->code, c.found);
    }
  }
  EXPECT_EQ(label_of(*find_chart_element(0x4C07)), "\x84\xA7");  // "┤"
}

TEST(ChartElementTableTest, BracketSubstitutionClosesWithTheNextRow) {
  static const struct {
    uint16_t code;
    // Literals are split after \x62 where a hexadecimal digit follows, as a hex escape would
    // otherwise take in the "DEF" or "bc" behind it.
    std::string_view text;
    std::string_view result;
  } kCases[] = {
      {0x0300,
       "ABC\x81\x62"
       "DEF\n",
       "ABC]]DEF\n"},
      {0x0500,
       "ABC\x81\x62"
       "DEF\n",
       "ABC ]DEF\n"},
      {0x0700,
       "ABC\x81\x62"
       "DEF\n",
       "ABC] DEF\n"},
      {0x5500,
       "ABC\x81\x62"
       "DEF\n",
       "ABC]]DEF\n"},
      {0x5600,
       "ABC\x81\x62"
       "DEF\n",
       "ABC ]DEF\n"},
      // Only the first pair is replaced.
      {0x0300, "\x81\x62X\x81\x62", "]]X\x81\x62"},
      // No pair: unchanged.
      {0x0300, "ABC\n", "ABC\n"},
      {0x0300, "\x81", "\x81"},
      {0x0300, "", ""},
      // Byte-wise: the trail byte 0x81 of a character and a following b.
      {0x5500,
       "\x88\x81"
       "bc",
       "\x88]]c"},
      // The pair at the very end of the text.
      {0x0700, "AB\x81\x62", "AB] "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code << " text " << hex(c.text));
    ASSERT_TRUE(opens_bracket(c.code));
    // The substitution writes in place, so it needs a copy; the case's text views a constant
    // literal.
    std::string text(c.text);
    const bool replaced = substitute_closing_bracket(*find_chart_element(c.code), text);
    EXPECT_EQ(hex(text), hex(c.result));
    // Works as the expected flag because no closing label equals the pair 0x81 0x62, so each
    // replacement changes the text.
    EXPECT_EQ(replaced, c.text != c.result);
  }
  // The closing codes are ordinary rows.
  for (int closing : {0x0301, 0x0501, 0x0701, 0x5501, 0x5601}) {
    // Closing codes have rows of their own, but a bar in their text must stay as it is.
    EXPECT_FALSE(opens_bracket(static_cast<uint16_t>(closing))) << std::hex << closing;
  }
}

}  // namespace
}  // namespace chartlist
