// The key rules' dispatch: a row's value read in its form, and its rule
// applied to the block through the row's fields.
#include "customizer/config/key_rules.h"

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/line_cursor.h"

namespace customizer {
namespace {

// False when a number form finds no number: the row then stores nothing.
bool read_value(ValueForm form, std::string_view raw, RuleValue* value) {
  value->raw = raw;
  switch (form) {
    case ValueForm::kNone:
      return true;
    case ValueForm::kNumber:
      return read_number(raw, &value->number);
    case ValueForm::kWord:
    case ValueForm::kTwoWords:
    case ValueForm::kChoiceWord:
    case ValueForm::kCommaList:
      value->word = read_word(raw);
      return true;
    case ValueForm::kRestOfLine:
      value->text = rest_of_line(raw);
      return true;
    case ValueForm::kRestOfLineAndWord:
      value->text = rest_of_line(raw);
      value->word = read_word(raw);
      return true;
  }
  return false;
}

}  // namespace

void apply_key_line(std::span<const KeyRow> keys, std::string_view line, ConfigBlock& block,
                    Diagnostics& diagnostics, LineCursor& cursor) {
  line = line_text(line);
  const KeyRow* row = find_key(keys, line);
  if (row == nullptr) return;
  diagnostics.key_matched(row->key);
  RuleValue value;
  const std::string_view raw = line.substr(row->key.size());
  if (!read_value(row->form, raw, &value)) {
    diagnostics.note(FindingKind::kValueIgnored, read_word(raw));  // a number form without one
  } else if (row->list) {
    read_list_section(*row->list, block, diagnostics, cursor);
  } else {
    rule_shape(row->rule).apply(*row, value, block, diagnostics);
  }
}

}  // namespace customizer
