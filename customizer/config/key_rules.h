// The key rules as one table, and the checks that keep every key row fit for
// its rule. A row (key_row.h) says everything its line needs: the key text,
// how the value is read, the rule that stores it, the numbers the rule
// takes, the block fields it may write and, for a section start, the list
// its line leads to; a rule's row here names how it applies a value and
// which values it offers the printer, side by side in the rule's own file.
// The dispatchers, the fuzzer and every tool that explains a configuration
// walk these rows; nothing else lists keys.
#ifndef CUSTOMIZER_KEY_RULES_H_
#define CUSTOMIZER_KEY_RULES_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "customizer/config/choice_rules.h"
#include "customizer/config/comma_list_rules.h"
#include "customizer/config/config_block.h"
#include "customizer/config/key_row.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/number_rules.h"
#include "customizer/config/setting_values.h"
#include "customizer/config/text_rules.h"

namespace customizer {

class LineCursor;

// What a rule reads and writes: its value form and how many fields it takes
// from its row, in their order; how it stores a value, and the values it
// offers the printer. A section start has neither: its list is read, and
// printed, by the list's own entry form (list_entries.h).
struct RuleShape {
  KeyRule rule;       // must equal the row's index in kRuleShapes
  ValueForm form;     // the form every row of the rule reads
  uint8_t fields;     // the row's fields, exactly
  ApplyRule apply;    // stores a value into the row's fields
  OfferValues offer;  // the values that give the row's fields a block's bytes
};

inline constexpr RuleShape kRuleShapes[] = {
    {KeyRule::kRange, ValueForm::kNumber, 1, apply_range, offer_range},
    {KeyRule::kRangeLessOne, ValueForm::kNumber, 1, apply_range_less_one, offer_range_less_one},
    {KeyRule::kRangePlus0x20, ValueForm::kNumber, 1, apply_range_plus_0x20, offer_range_plus_0x20},
    {KeyRule::kKilobytes, ValueForm::kNumber, 1, apply_kilobytes, offer_kilobytes},
    {KeyRule::kSignedChoice, ValueForm::kNumber, 1, apply_signed_choice, offer_signed_choice},
    {KeyRule::kZeroStoresOne, ValueForm::kNumber, 1, apply_zero_stores_one, offer_zero_stores_one},
    // speed, delay
    {KeyRule::kScrollSpeed, ValueForm::kNumber, 2, apply_scroll_speed, offer_scroll_speed},
    // width, shift
    {KeyRule::kTabWidth, ValueForm::kNumber, 2, apply_tab_width, offer_tab_width},
    // mode, marks
    {KeyRule::kTabMode, ValueForm::kNumber, 2, apply_tab_mode, offer_tab_mode},
    // colour, group
    {KeyRule::kColourGroup, ValueForm::kNumber, 2, apply_colour_group, offer_colour_group},
    // the pair
    {KeyRule::kMouseSpeed, ValueForm::kNumber, 1, apply_mouse_speed, offer_mouse_speed},
    {KeyRule::kYesNo, ValueForm::kChoiceWord, 1, apply_yes_no, offer_yes_no},
    {KeyRule::kBlinkReverse, ValueForm::kChoiceWord, 1, apply_blink_reverse, offer_blink_reverse},
    {KeyRule::kRightButton, ValueForm::kChoiceWord, 1, apply_right_button, offer_right_button},
    // command, program, flag
    {KeyRule::kCommandAndProgram, ValueForm::kRestOfLineAndWord, 3, apply_command_and_program,
     offer_command_and_program},
    // command, flag
    {KeyRule::kTreeCommand, ValueForm::kRestOfLineAndWord, 2, apply_tree_command,
     offer_tree_command},
    // command, flag
    {KeyRule::kBinaryEditor, ValueForm::kTwoWords, 2, apply_binary_editor, offer_binary_editor},
    // text, flag
    {KeyRule::kEditTopLine, ValueForm::kWord, 2, apply_edit_top_line, offer_edit_top_line},
    // text, flag
    {KeyRule::kAcceptedText, ValueForm::kRestOfLine, 2, apply_accepted_text, offer_accepted_text},
    {KeyRule::kCutFileName, ValueForm::kRestOfLine, 1, apply_cut_file_name, offer_cut_file_name},
    // text, flag
    {KeyRule::kCutFileChar, ValueForm::kWord, 2, apply_cut_file_char, offer_cut_file_char},
    // list, count
    {KeyRule::kExtentList, ValueForm::kCommaList, 2, apply_extent_list, offer_extent_list},
    // list, count, switch
    {KeyRule::kPositionList, ValueForm::kCommaList, 3, apply_position_list, offer_position_list},
    // the list's own fields
    {KeyRule::kListSection, ValueForm::kNone, 0, nullptr, nullptr},
};

constexpr const RuleShape& rule_shape(KeyRule rule) {
  return kRuleShapes[static_cast<size_t>(rule)];
}

// Every rule in its place. (That every one but the section start has its
// way to store and its inverse is a test's: a function's address is no
// constant to every compiler.)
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
