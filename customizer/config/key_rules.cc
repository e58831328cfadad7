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

// The bytes of `raw`, from its start, that the row's form reads: up to the
// end of the number or of the word (of the second word for two), all of it
// for a form that takes the rest of the line.
size_t read_length(ValueForm form, std::string_view raw, const RuleValue& value) {
  const auto end_of = [&](std::string_view word) {
    return word.empty() ? 0 : static_cast<size_t>(word.data() - raw.data()) + word.size();
  };
  switch (form) {
    case ValueForm::kNumber:
      return number_length(raw);
    case ValueForm::kWord:
    case ValueForm::kChoiceWord:
    case ValueForm::kCommaList:
      return end_of(value.word);
    case ValueForm::kTwoWords: {
      const std::string_view second = read_word(text_after(raw, value.word));
      return second.empty() ? end_of(value.word) : end_of(second);
    }
    case ValueForm::kNone:
    case ValueForm::kRestOfLine:
    case ValueForm::kRestOfLineAndWord:
      break;
  }
  return raw.size();
}

// Notes a value that its key reads only in part: what follows the part it
// reads, blanks and tabs passed over, up to a control character (a line end,
// a CR, which is told on its own), is text that nothing reads.
void note_unread_rest(std::string_view raw, size_t read, Diagnostics& diagnostics) {
  if (read == 0) return;  // nothing read: what the rule said of the value tells it
  const std::string_view rest = raw.substr(read);
  const size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos || static_cast<uint8_t>(rest[start]) < 0x20) return;
  size_t end = start;
  while (end < rest.size() && static_cast<uint8_t>(rest[end]) >= 0x20) ++end;
  const size_t first = raw.find_first_not_of(" \t");
  diagnostics.note(FindingKind::kValueReadInPart, raw.substr(first, read + end - first), 0, 0,
                   raw.substr(first, read - first));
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
    if (diagnostics.checking()) {
      note_unread_rest(raw, read_length(row->form, raw, value), diagnostics);
    }
  }
}

}  // namespace customizer
