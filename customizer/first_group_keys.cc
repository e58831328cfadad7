// The first key group's handler: finds the line's row in kFirstGroupKeys,
// reads the value in the row's form, applies the row's rule to the block, and
// hands the line to the second group in every case.
#include "customizer/first_group_keys.h"

#include <algorithm>
#include <string>

#include "customizer/list_sections.h"
#include "customizer/second_group_keys.h"
#include "customizer/setting_values.h"

namespace customizer {
namespace {

// Delay counts of the scroll speeds, for the indexes 0 to 9.
constexpr int32_t kScrollDelays[10] = {300000, 200000, 100000, 50000, 30000,
                                       20000,  10000,  5000,   1000,  0};

// The two int16 of MOUSESPEED for the speeds 1 to 5.
struct MouseSpeed {
  int16_t first;
  int16_t second;
};
constexpr MouseSpeed kMouseSpeeds[5] = {{32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}};

// The tab widths that TAB takes and the shift each gives.
struct TabShift {
  int16_t width;
  int16_t shift;
};
constexpr TabShift kTabShifts[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}};

// TABMODE 2 shows tabs with these two bytes.
constexpr uint8_t kTabMode2Marks[2] = {0x1C, 0x20};

constexpr int32_t kBytesPerKilobyte = 1024;

// No key may be the beginning of another one, or the later could never match.
constexpr bool no_key_begins_another() {
  for (const KeyRow& a : kFirstGroupKeys) {
    for (const KeyRow& b : kFirstGroupKeys) {
      if (&a != &b && matches_key(b.key, a.key)) return false;
    }
  }
  return true;
}
static_assert(kFirstGroupKeys.size() == 68);
static_assert(no_key_begins_another());

// The value as the row's form reads it.
struct Value {
  std::string_view raw;   // everything after the key
  int16_t number = 0;     // kNumber
  std::string_view text;  // the rest of the line
  std::string_view word;  // the first word
};

// False when a number form finds no number: the row then stores nothing.
bool read_value(ValueForm form, std::string_view raw, Value* value) {
  value->raw = raw;
  switch (form) {
    case ValueForm::kNone:
      return true;
    case ValueForm::kNumber:
      return read_number(raw, &value->number);
    case ValueForm::kWord:
    case ValueForm::kTwoWords:
    case ValueForm::kChoiceWord:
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

int16_t in_range(const KeyRow& row, int16_t number) {
  return number >= row.low && number <= row.high ? number : row.fallback;
}

// Stores a number at the width that the layout gives the field.
void store_number(ConfigBlock& block, Field field, int32_t value) {
  switch (field_row(field).type) {
    case FieldType::kInt16:
      set_int16(block, field, static_cast<int16_t>(value));
      break;
    case FieldType::kInt32:
      set_int32(block, field, value);
      break;
    case FieldType::kUint8:
      set_uint8(block, field, static_cast<uint8_t>(value));
      break;
    case FieldType::kBytes:
    case FieldType::kText:
      break;
  }
}

const TabShift* find_tab_width(int16_t width) {
  for (const TabShift& entry : kTabShifts) {
    if (entry.width == width) return &entry;
  }
  return nullptr;
}

void apply_tab_width(const KeyRow& row, int16_t number, ConfigBlock& block) {
  const TabShift* entry = find_tab_width(number);
  if (entry == nullptr) entry = find_tab_width(row.fallback);
  if (entry == nullptr) return;
  set_int16(block, row.fields[0], entry->width);
  set_int16(block, row.fields[1], entry->shift);
}

void apply_colour_group(const KeyRow& row, int16_t number, ConfigBlock& block) {
  // 1-7 is a colour; each further 8 is the next group, and 8, 16 are none.
  if (number < row.low || number > row.high || number % 8 == 0) {
    set_int16(block, row.fields[0], row.fallback);
    return;
  }
  set_int16(block, row.fields[0], static_cast<int16_t>(number % 8 - 1));
  if (number > 8) set_int16(block, row.fields[1], static_cast<int16_t>(number / 8));
}

void apply_yes_no(const KeyRow& row, std::string_view word, ConfigBlock& block) {
  switch (read_yes_no(word)) {
    case YesNo::kYes:
      set_int16(block, row.fields[0], 1);
      break;
    case YesNo::kNo:
      set_int16(block, row.fields[0], 0);
      break;
    case YesNo::kNeither:
      break;
  }
}

void apply_blink_reverse(const KeyRow& row, std::string_view word, ConfigBlock& block) {
  if (word_begins_with(word, "BLINK")) {
    set_int16(block, row.fields[0], 1);
  } else if (word_begins_with(word, "REVERSE")) {
    set_int16(block, row.fields[0], 0);
  }
}

void apply_right_button(const KeyRow& row, std::string_view word, ConfigBlock& block) {
  const char first = word.empty() ? '\0' : word[0];
  set_int16(block, row.fields[0], first >= '1' && first <= '3' ? first - '0' : 0);
}

// EDITOR and OASYSBINtoTEXT: the command, its program name, and the flag
// that says a program name is there.
void apply_command_and_program(const KeyRow& row, const Value& value, ConfigBlock& block) {
  const Field command = row.fields[0];
  const Field program = row.fields[1];
  const Field flag = row.fields[2];
  set_text(block, command, value.text);
  if (!value.word.empty()) set_text(block, program, value.word);
  if (!get_text(block, program).empty()) set_int16(block, flag, 1);
}

void apply_tree_command(const KeyRow& row, const Value& value, ConfigBlock& block) {
  set_text(block, row.fields[0], value.text);
  if (!value.word.empty()) set_int16(block, row.fields[1], 1);
}

void apply_binary_editor(const KeyRow& row, const Value& value, ConfigBlock& block) {
  if (value.word.empty()) return;
  const std::string_view second = read_word(text_after(value.raw, value.word));
  std::string command(value.word);
  command += ' ';
  command += second;
  set_text(block, row.fields[0], command);
  set_int16(block, row.fields[1], 1);
}

void apply_edit_top_line(const KeyRow& row, const Value& value, ConfigBlock& block) {
  if (!value.word.empty()) set_text(block, row.fields[0], value.word);
  if (!get_text(block, row.fields[0]).empty()) set_int16(block, row.fields[1], 1);
}

// TAGFILENAME, CMDLogDIR: a text of an accepted length is taken; any other
// clears the flag and leaves the text as it was.
void apply_accepted_text(const KeyRow& row, const Value& value, ConfigBlock& block) {
  const size_t length = value.text.size();
  if (length >= static_cast<size_t>(row.low) && length <= static_cast<size_t>(row.high)) {
    set_text(block, row.fields[0], value.text);
    set_int16(block, row.fields[1], 1);
  } else {
    set_int16(block, row.fields[1], 0);
  }
}

// CUTFILENAME: a long name keeps its first 33 bytes, whatever character the
// cut falls in, and the field's last byte becomes the NUL.
void apply_cut_file_name(const KeyRow& row, const Value& value, ConfigBlock& block) {
  const Field name = row.fields[0];
  if (value.text.empty()) {
    clear_field(block, name);
    return;
  }
  const size_t length = std::min<size_t>(value.text.size(), field_row(name).width - 1u);
  write_field(block, name, 0, 0, reinterpret_cast<const uint8_t*>(value.text.data()), length);
  write_field(block, name, 0, length, kZeroBytes, 1);
}

// CUTFILECHAR: a word as wide as the field fills it without a NUL; a wider
// one is ignored.
void apply_cut_file_char(const KeyRow& row, const Value& value, ConfigBlock& block) {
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
  }
}

void apply_rule(const KeyRow& row, const Value& value, platform::DosTextReader* config_file,
                ConfigBlock& block) {
  const Field first = row.fields[0];
  switch (row.rule) {
    case KeyRule::kRange:
      store_number(block, first, in_range(row, value.number));
      break;
    case KeyRule::kRangeLessOne: {
      const int16_t number = value.number;
      const bool taken = number >= row.low && number <= row.high;
      store_number(block, first, taken ? number - 1 : row.fallback);
      break;
    }
    case KeyRule::kKilobytes:
      set_int32(block, first, int32_t{in_range(row, value.number)} * kBytesPerKilobyte);
      break;
    case KeyRule::kSignedChoice:
      set_int16(block, first,
                static_cast<int16_t>(value.number == 2 ? -row.fallback : row.fallback));
      break;
    case KeyRule::kZeroStoresOne:
      if (value.number == 0) set_int16(block, first, 1);
      break;
    case KeyRule::kScrollSpeed: {
      const int16_t index = static_cast<int16_t>(in_range(row, value.number) - 1);
      set_int16(block, first, index);
      set_int32(block, row.fields[1], kScrollDelays[index]);
      break;
    }
    case KeyRule::kTabWidth:
      apply_tab_width(row, value.number, block);
      break;
    case KeyRule::kTabMode: {
      const int16_t mode = in_range(row, value.number);
      set_int16(block, first, mode);
      if (mode == 2) {
        set_uint8(block, row.fields[1], kTabMode2Marks[0], 0);
        set_uint8(block, row.fields[1], kTabMode2Marks[1], 1);
      }
      break;
    }
    case KeyRule::kColourGroup:
      apply_colour_group(row, value.number, block);
      break;
    case KeyRule::kMouseSpeed: {
      const MouseSpeed& speed = kMouseSpeeds[in_range(row, value.number) - 1];
      set_int16(block, first, speed.first, 0);
      set_int16(block, first, speed.second, 1);
      break;
    }
    case KeyRule::kYesNo:
      apply_yes_no(row, value.word, block);
      break;
    case KeyRule::kBlinkReverse:
      apply_blink_reverse(row, value.word, block);
      break;
    case KeyRule::kRightButton:
      apply_right_button(row, value.word, block);
      break;
    case KeyRule::kCommandAndProgram:
      apply_command_and_program(row, value, block);
      break;
    case KeyRule::kTreeCommand:
      apply_tree_command(row, value, block);
      break;
    case KeyRule::kBinaryEditor:
      apply_binary_editor(row, value, block);
      break;
    case KeyRule::kEditTopLine:
      apply_edit_top_line(row, value, block);
      break;
    case KeyRule::kAcceptedText:
      apply_accepted_text(row, value, block);
      break;
    case KeyRule::kCutFileName:
      apply_cut_file_name(row, value, block);
      break;
    case KeyRule::kCutFileChar:
      apply_cut_file_char(row, value, block);
      break;
    case KeyRule::kCommandSection:
    case KeyRule::kCutAfterCommandSection:
      set_int16(block, first, 0);  // these two starts clear their count themselves
      [[fallthrough]];
    case KeyRule::kAutoExtentSection:
    case KeyRule::kWildcardSection:
    case KeyRule::kIndexSection:
      read_list_section(*list_read_by(row), config_file, block);
      break;
  }
}

}  // namespace

void apply_setting_line_then(std::string_view line, platform::DosTextReader* config_file,
                             SettingLineHandler next, ConfigBlock& block) {
  for (const KeyRow& row : kFirstGroupKeys) {
    if (!matches_key(line, row.key)) continue;
    Value value;
    if (read_value(row.form, line.substr(row.key.size()), &value)) {
      apply_rule(row, value, config_file, block);
    }
    break;
  }
  next(line, config_file, block);
}

bool line_has_key(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  for (const KeyRow& row : kFirstGroupKeys) {
    if (matches_key(line, row.key)) return true;
  }
  for (const SecondGroupKey& row : kSecondGroupKeys) {
    if (matches_key(line, row.key)) return true;
  }
  return false;
}

void apply_setting_line(std::string_view line, platform::DosTextReader* config_file,
                        ConfigBlock& block) {
  apply_setting_line_then(line, config_file, apply_second_group_line, block);
}

}  // namespace customizer
