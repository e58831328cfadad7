// The text rules and their inverses: a text (a command, a name, a word)
// stored in its field with the flags it sets, and the values that leave a
// field holding a block's bytes, earlier and longer texts first where the
// bytes behind its NUL are what such texts left (text_layers.h).
#include "customizer/config/text_rules.h"

#include <algorithm>
#include <string>

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/setting_values.h"

namespace customizer {
namespace {

// A BINARYEDIT value that stores `layer`: the rule stores the first word, a
// blank and the second word, cut to the field.
std::string binary_editor_value(const TextLayer& layer, size_t capacity) {
  std::string text = layer.text;
  const size_t blanks =
      static_cast<size_t>(std::count_if(text.begin(), text.end(), is_value_space));
  if (blanks > 0) return text;
  if (layer.free >= 2) {
    text[1] = ' ';  // covered later: any first word will do
    return text;
  }
  // A text without a blank is what the cut leaves of a longer first word.
  return text.size() == capacity ? text + " " : text + "\x81\x40";
}

// One value per layer of the row's text field, made by `make`.
template <typename Make>
std::vector<KeyValues> layered_values(const KeyRow& row, const BlockGoal& goal, Make make) {
  const Field text = row.fields[0];
  const size_t capacity = field_row(text).width - 1u;
  std::vector<TextLayer> layers;
  if (!text_layers({goal.change(text)}, capacity, 'x', &layers)) return {};
  KeyValues values;
  for (const TextLayer& layer : layers) values.push_back(make(layer, capacity));
  return {values};
}

}  // namespace

// EDITOR and OASYSBINtoTEXT: the command, its program name, and the flag
// that says a program name is there.
void apply_command_and_program(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                               Diagnostics& diagnostics) {
  const Field command = row.fields[0];
  const Field program = row.fields[1];
  const Field flag = row.fields[2];
  diagnostics.note_text_cut(command, value.text);
  set_text(block, command, value.text);
  if (!value.word.empty()) {
    diagnostics.note_text_cut(program, value.word, FindingKind::kProgramCut);
    set_text(block, program, value.word);
  }
  if (!get_text(block, program).empty()) set_int16(block, flag, 1);
}

std::vector<KeyValues> offer_command_and_program(const KeyRow& row, const BlockGoal& goal) {
  KeyValues values;
  if (!command_and_program_values(goal.change(row.fields[0]), goal.change(row.fields[1]),
                                  &values)) {
    return {};
  }
  return {values};
}

void apply_tree_command(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                        Diagnostics& diagnostics) {
  diagnostics.note_text_cut(row.fields[0], value.text);
  set_text(block, row.fields[0], value.text);
  if (!value.word.empty()) set_int16(block, row.fields[1], 1);
}

// Its flag is set by any value that holds a word.
std::vector<KeyValues> offer_tree_command(const KeyRow& row, const BlockGoal& goal) {
  const Field text = row.fields[0];
  const bool flag = load_number(goal.target, row.fields[1]) == 1;
  std::vector<TextLayer> layers;
  if (!text_layers({goal.change(text)}, field_row(text).width - 1u, flag ? 'x' : ' ', &layers)) {
    return {};
  }
  KeyValues values = texts_of(layers);
  KeyValues with_word = {"x"};
  with_word.insert(with_word.end(), values.begin(), values.end());
  return {values, with_word};
}

void apply_binary_editor(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  if (value.word.empty()) {
    diagnostics.note(FindingKind::kValueIgnored);
    return;
  }
  const std::string_view second = read_word(text_after(value.raw, value.word));
  std::string command(value.word);
  command += ' ';
  command += second;
  diagnostics.note_text_cut(row.fields[0], command);
  set_text(block, row.fields[0], command);
  set_int16(block, row.fields[1], 1);
}

std::vector<KeyValues> offer_binary_editor(const KeyRow& row, const BlockGoal& goal) {
  return layered_values(row, goal, binary_editor_value);
}

void apply_edit_top_line(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  if (!value.word.empty()) {
    diagnostics.note_text_cut(row.fields[0], value.word);
    set_text(block, row.fields[0], value.word);
  }
  if (!get_text(block, row.fields[0]).empty()) set_int16(block, row.fields[1], 1);
}

std::vector<KeyValues> offer_edit_top_line(const KeyRow& row, const BlockGoal& goal) {
  return layered_values(row, goal, [](const TextLayer& layer, size_t) { return layer.text; });
}

// TAGFILENAME, CMDLogDIR: a text of an accepted length is taken; any other
// clears the flag and leaves the text as it was.
void apply_accepted_text(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  const size_t length = value.text.size();
  if (length >= static_cast<size_t>(row.low) && length <= static_cast<size_t>(row.high)) {
    set_text(block, row.fields[0], value.text);
    set_int16(block, row.fields[1], 1);
  } else {
    set_int16(block, row.fields[1], 0);
    // An empty text is the way to switch the text off; a long one is a slip.
    if (length > static_cast<size_t>(row.high)) {
      diagnostics.note(FindingKind::kTextRefused, {}, row.high);
    }
  }
}

// Texts of an accepted length set the flag; an empty value clears it and
// keeps the text.
std::vector<KeyValues> offer_accepted_text(const KeyRow& row, const BlockGoal& goal) {
  const Field text = row.fields[0];
  std::vector<TextLayer> layers;
  if (!text_layers({goal.change(text)}, static_cast<size_t>(row.high), 'x', &layers)) return {};
  KeyValues values = texts_of(layers);
  if (load_number(goal.target, row.fields[1]) == 0 && !values.back().empty()) {
    values.push_back("");
  }
  return {values};
}

// CUTFILENAME: a long name keeps as many bytes as the field's width less
// one, whatever character the cut falls in, and the field's last byte
// becomes the NUL.
void apply_cut_file_name(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  const Field name = row.fields[0];
  if (value.text.empty()) {
    clear_field(block, name);
    return;
  }
  const size_t length = std::min<size_t>(value.text.size(), field_row(name).width - 1u);
  diagnostics.note_text_cut_at(value.text, length);
  write_field(block, name, 0, 0, reinterpret_cast<const uint8_t*>(value.text.data()), length);
  write_field(block, name, 0, length, kZeroBytes, 1);
}

// An empty value clears the whole field, so it can only come first; a long
// text is cut behind the field's next-to-last byte.
std::vector<KeyValues> offer_cut_file_name(const KeyRow& row, const BlockGoal& goal) {
  const Field text = row.fields[0];
  if (zero_slot(goal.target, text, 0)) return {{""}};
  std::vector<TextLayer> layers;
  if (!text_layers({goal.change(text)}, field_row(text).width - 1u, 'x', &layers)) return {};
  return {texts_of(layers)};
}

// CUTFILECHAR: a word as wide as the field fills it without a NUL; a wider
// one is ignored.
void apply_cut_file_char(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  const Field text = row.fields[0];
  const Field flag = row.fields[1];
  const size_t width = field_row(text).width;
  if (value.word.empty()) {
    clear_field(block, text);
    set_int16(block, flag, 0);
  } else if (value.word.size() < width) {
    set_text(block, text, value.word);
    set_int16(block, flag, 1);
  } else if (value.word.size() == width) {
    write_field(block, text, 0, 0, reinterpret_cast<const uint8_t*>(value.word.data()), width);
    set_int16(block, flag, 1);
  } else {
    diagnostics.note(FindingKind::kTextIgnored, {}, static_cast<int>(width));
  }
}

// An empty word clears the field and the flag; a word as wide as the field
// fills it without a NUL.
std::vector<KeyValues> offer_cut_file_char(const KeyRow& row, const BlockGoal& goal) {
  const Field text = row.fields[0];
  if (load_number(goal.target, row.fields[1]) == 0) return {{""}};
  const size_t width = field_row(text).width;
  std::vector<TextLayer> layers;
  if (!text_layers({goal.change(text)}, width - 1, 'x', &layers, width)) return {};
  return {texts_of(layers)};
}

}  // namespace customizer
