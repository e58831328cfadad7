// The one shape of a key row, shared by both key groups, and what each rule
// does with a line. A row says everything its line needs: the key text, how
// the value is read, the rule that stores it, the numbers the rule takes, the
// block fields it may write and, for a section start, the list its line leads
// to. The dispatchers, the fuzzer and every tool that explains a
// configuration walk these rows; nothing else lists keys.
#ifndef CUSTOMIZER_KEY_RULES_H_
#define CUSTOMIZER_KEY_RULES_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/field_list.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_values.h"

namespace customizer {

class Diagnostics;
class LineCursor;

// How a key's value (the bytes right after the key) is read.
enum class ValueForm : uint8_t {
  kNone,               // a section start: nothing after it counts
  kNumber,             // a signed 16-bit number; no number, no change
  kWord,               // the first word
  kTwoWords,           // the first word and the word after it
  kRestOfLine,         // all of the value but a final line feed
  kRestOfLineAndWord,  // the rest of the line and its first word
  kChoiceWord,         // the first word, compared with fixed choices
  kCommaList,          // the first word, cut into pieces at each ","
};

// What a row does with its value. Number rules first bring the number into
// low..high, storing fallback for any other number.
enum class KeyRule : uint8_t {
  kRange,              // the number in range, else the fallback
  kRangeLessOne,       // the number in range less one, else the fallback
  kRangePlus0x20,      // as kRange, plus 0x20 (keyword colours)
  kKilobytes,          // as kRange, times 1024 in 32 bits
  kSignedChoice,       // 2 stores -fallback, any other number the fallback
  kZeroStoresOne,      // 0 stores 1; any other number changes nothing
  kScrollSpeed,        // the number less one indexes kScrollDelays
  kTabWidth,           // a width of kTabShifts with its shift, else the fallback's
  kTabMode,            // as kRange; a stored 2 also sets kTabMode2Marks
  kColourGroup,        // colour 1-7 plus 8 times the group, else fallback
  kMouseSpeed,         // the number in range picks a pair of kMouseSpeeds
  kYesNo,              // YES stores 1, NO stores 0, other words nothing
  kBlinkReverse,       // BLINK stores 1, REVERSE stores 0, other words nothing
  kRightButton,        // first character 1, 2 or 3, anything else 0
  kCommandAndProgram,  // command text, program name, flag
  kTreeCommand,        // command text, flag
  kBinaryEditor,       // two words joined by one blank, flag
  kEditTopLine,        // a word replaces the text; flag
  kAcceptedText,       // a text of low..high characters, and the flag
  kCutFileName,        // empty clears the field, longer is cut
  kCutFileChar,        // empty clears, up to the field's width is taken
  kExtentList,         // pieces that fit a slot, and their count
  kPositionList,       // pieces read as positions low..high less one, their count, a switch
  kListSection,        // the row's list is read
};

struct KeyRow {
  std::string_view key;                     // the line's first bytes, "=" or "]" included
  ValueForm form = ValueForm::kNone;        // how the value is read
  KeyRule rule = KeyRule::kListSection;     // what is stored
  int16_t low = 0;                          // numbers (or text lengths) low..high are taken
  int16_t high = 0;                         // the top of that range
  int16_t fallback = 0;                     // stored for a number outside low..high
  FieldList fields = {};                    // every field the rule may write, in its order
  std::optional<List> list = std::nullopt;  // the list a section start leads to
  uint8_t piece_bytes = 0;                  // longest piece of a comma list that is taken
};

// Delay counts of the scroll speeds 1 to 10.
inline constexpr int32_t kScrollDelays[] = {300000, 200000, 100000, 50000, 30000,
                                            20000,  10000,  5000,   1000,  0};

// The two int16 of MOUSESPEED for the speeds 1 to 5.
struct MouseSpeed {
  int16_t first;
  int16_t second;
};
inline constexpr MouseSpeed kMouseSpeeds[] = {{32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}};

// The tab widths that TAB takes and the shift each gives.
struct TabShift {
  int16_t width;
  int16_t shift;
};
inline constexpr TabShift kTabShifts[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}};

// TABMODE 2 shows tabs with these two bytes.
inline constexpr uint8_t kTabMode2Marks[] = {0x1C, 0x20};

inline constexpr int32_t kBytesPerKilobyte = 1024;
inline constexpr int16_t kKeywordColourBase = 0x20;

// What a rule reads and writes: its value form and how many fields it takes
// from its row, in their order.
struct RuleShape {
  KeyRule rule;    // must equal the row's index in kRuleShapes
  ValueForm form;  // the form every row of the rule reads
  uint8_t fields;  // the row's fields, exactly
};

inline constexpr RuleShape kRuleShapes[] = {
    {KeyRule::kRange, ValueForm::kNumber, 1},
    {KeyRule::kRangeLessOne, ValueForm::kNumber, 1},
    {KeyRule::kRangePlus0x20, ValueForm::kNumber, 1},
    {KeyRule::kKilobytes, ValueForm::kNumber, 1},
    {KeyRule::kSignedChoice, ValueForm::kNumber, 1},
    {KeyRule::kZeroStoresOne, ValueForm::kNumber, 1},
    {KeyRule::kScrollSpeed, ValueForm::kNumber, 2},  // speed, delay
    {KeyRule::kTabWidth, ValueForm::kNumber, 2},     // width, shift
    {KeyRule::kTabMode, ValueForm::kNumber, 2},      // mode, marks
    {KeyRule::kColourGroup, ValueForm::kNumber, 2},  // colour, group
    {KeyRule::kMouseSpeed, ValueForm::kNumber, 1},   // the pair
    {KeyRule::kYesNo, ValueForm::kChoiceWord, 1},
    {KeyRule::kBlinkReverse, ValueForm::kChoiceWord, 1},
    {KeyRule::kRightButton, ValueForm::kChoiceWord, 1},
    {KeyRule::kCommandAndProgram, ValueForm::kRestOfLineAndWord, 3},  // command, program, flag
    {KeyRule::kTreeCommand, ValueForm::kRestOfLineAndWord, 2},        // command, flag
    {KeyRule::kBinaryEditor, ValueForm::kTwoWords, 2},                // command, flag
    {KeyRule::kEditTopLine, ValueForm::kWord, 2},                     // text, flag
    {KeyRule::kAcceptedText, ValueForm::kRestOfLine, 2},              // text, flag
    {KeyRule::kCutFileName, ValueForm::kRestOfLine, 1},
    {KeyRule::kCutFileChar, ValueForm::kWord, 2},        // text, flag
    {KeyRule::kExtentList, ValueForm::kCommaList, 2},    // list, count
    {KeyRule::kPositionList, ValueForm::kCommaList, 3},  // list, count, switch
    {KeyRule::kListSection, ValueForm::kNone, 0},        // the list's own fields
};

constexpr const RuleShape& rule_shape(KeyRule rule) {
  return kRuleShapes[static_cast<size_t>(rule)];
}

constexpr bool rule_shapes_in_order() {
  for (size_t i = 0; i < std::size(kRuleShapes); ++i) {
    if (static_cast<size_t>(kRuleShapes[i].rule) != i) return false;
  }
  return std::size(kRuleShapes) == static_cast<size_t>(KeyRule::kListSection) + 1;
}
static_assert(rule_shapes_in_order());

constexpr bool is_number_field(Field field) {
  const FieldType type = field_row(field).type;
  return type == FieldType::kInt16 || type == FieldType::kInt32 || type == FieldType::kUint8;
}

// True when `row` is one its rule can carry out: the rule's value form and
// number of fields, numbers for number rules, a list exactly for a section
// start, a piece limit exactly for a comma list (one that fits the slot of a
// list of texts), and the number ranges that index the rules' tables.
constexpr bool row_fits_rule(const KeyRow& row) {
  const RuleShape& shape = rule_shape(row.rule);
  if (row.key.empty() || row.key.find('\0') != std::string_view::npos) return false;
  if (row.form != shape.form || row.fields.size != shape.fields || row.low > row.high) {
    return false;
  }
  if (row.list.has_value() != (row.rule == KeyRule::kListSection)) return false;
  if ((row.piece_bytes != 0) != (row.form == ValueForm::kCommaList)) return false;
  if (row.form == ValueForm::kNumber && !is_number_field(row.fields[0])) return false;
  switch (row.rule) {
    case KeyRule::kKilobytes:
      return field_row(row.fields[0]).type == FieldType::kInt32;
    case KeyRule::kScrollSpeed:
      return row.low >= 1 && static_cast<size_t>(row.high) <= std::size(kScrollDelays) &&
             row.fallback >= row.low && row.fallback <= row.high;
    case KeyRule::kMouseSpeed:
      return row.low >= 1 && static_cast<size_t>(row.high) <= std::size(kMouseSpeeds) &&
             row.fallback >= row.low && row.fallback <= row.high &&
             field_row(row.fields[0]).slots == 2;
    case KeyRule::kTabWidth:
      for (const TabShift& entry : kTabShifts) {
        if (entry.width == row.fallback) return true;
      }
      return false;
    case KeyRule::kTabMode:
      return field_row(row.fields[1]).slots == std::size(kTabMode2Marks);
    case KeyRule::kExtentList:
      return row.piece_bytes < field_row(row.fields[0]).width;
    default:
      return true;
  }
}

// No key may begin another, within a table or across the two groups, or the
// later could never match and a line could be taken twice.
constexpr bool no_key_begins_another(std::span<const KeyRow> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows.size(); ++j) {
      if (i != j && matches_key(rows[j].key, rows[i].key)) return false;
    }
  }
  return true;
}
constexpr bool no_key_begins_another(std::span<const KeyRow> a, std::span<const KeyRow> b) {
  for (const KeyRow& x : a) {
    for (const KeyRow& y : b) {
      if (matches_key(x.key, y.key) || matches_key(y.key, x.key)) return false;
    }
  }
  return true;
}

constexpr bool rows_fit_rules(std::span<const KeyRow> rows) {
  for (const KeyRow& row : rows) {
    if (!row_fits_rule(row)) return false;
  }
  return no_key_begins_another(rows);
}

// The row of `keys` whose key begins `line`, or null.
constexpr const KeyRow* find_key(std::span<const KeyRow> keys, std::string_view line) {
  for (const KeyRow& row : keys) {
    if (matches_key(line, row.key)) return &row;
  }
  return nullptr;
}

// The key of `keys` named for `field` (the row whose first field it is), as a
// configuration file writes it; empty when there is none.
constexpr std::string_view key_named_for(std::span<const KeyRow> keys, Field field) {
  for (const KeyRow& row : keys) {
    if (row.fields.size > 0 && row.fields[0] == field) return row.key;
  }
  return {};
}

// Applies `line` (its text up to its first NUL) to `block` by the row of
// `keys` that it begins with; a line that matches no row is left alone. A
// section start row has its list read from the cursor's next lines. Never
// fails: bad values store fallbacks or nothing, as the rows say. The
// diagnostics are told the row and what its rule did with a value it did not
// take as written. (Within config/; compile() is the way in.)
void apply_key_line(std::span<const KeyRow> keys, std::string_view line, ConfigBlock& block,
                    Diagnostics& diagnostics, LineCursor& cursor);

}  // namespace customizer

#endif  // CUSTOMIZER_KEY_RULES_H_
