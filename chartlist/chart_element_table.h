// The chart element table: every element code that a chart dump may carry,
// with the label that the listing prints in front of the element's text, as
// Shift-JIS bytes. It also holds the closing counterparts of the opening
// bracket elements, each in the row right after its opening row, where the
// bracket substitution finds it. The table is constant.
#ifndef CHARTLIST_CHART_ELEMENT_TABLE_H_
#define CHARTLIST_CHART_ELEMENT_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace chartlist {

struct ChartElement {
  uint16_t code;   // element code; kEndCode marks the end row
  char label[24];  // Shift-JIS label, at most 23 bytes, NUL-padded; all NUL when empty
};

// The code of the end row; no element has it.
inline constexpr uint16_t kEndCode = 0xFFFF;

// All rows in order, the end row last.
std::span<const ChartElement> chart_element_rows();

// The row for `code`, or nullptr. A jump element's code (high byte 0x4C or
// 0x4D) finds its row whatever its low byte.
const ChartElement* find_chart_element(uint16_t code);

// The label's bytes up to its first NUL.
// REQUIRES: `row` is one of chart_element_rows().
std::string_view label_of(const ChartElement& row);

// The full-width vertical line "｜" that the bracket substitution replaces.
inline constexpr std::string_view kFullWidthBar = "\x81\x62";

// True for the five codes whose element text gets the bracket substitution.
bool opens_bracket(uint16_t code);

// Bracket substitution: the first byte pair 0x81 0x62 (the full-width
// vertical line) in `text` becomes the first two label bytes of the row that
// follows `row`. Byte-wise: two-byte characters are not walked as units.
// Returns true when a pair was replaced; the text's length never changes.
// REQUIRES: `row` is a row returned by find_chart_element().
bool substitute_closing_bracket(const ChartElement& row, std::span<char> text);

// The substitution's two halves, for a text that is written rather than
// changed: the offset of the first byte pair 0x81 0x62 in `text` (its size
// when there is none), and the two bytes that close `row`'s bracket.
size_t find_full_width_bar(std::string_view text);
std::string_view closing_bracket(const ChartElement& row);

}  // namespace chartlist

#endif  // CHARTLIST_CHART_ELEMENT_TABLE_H_
