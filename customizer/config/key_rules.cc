// The key rules: a row's value read in its form, and its rule applied to the
// block through the row's fields.
#include "customizer/config/key_rules.h"

#include <algorithm>
#include <string>

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/line_cursor.h"

namespace customizer {
namespace {

// The choices of the choice-word rules, as --check names them.
constexpr std::string_view kYesNoChoices = "YES/NO";
constexpr std::string_view kBlink = "BLINK";
constexpr std::string_view kReverse = "REVERSE";
constexpr std::string_view kBlinkReverseChoices = "BLINK/REVERSE";
constexpr char kFirstButton = '1';
constexpr char kLastButton = '3';
constexpr std::string_view kButtonChoices = "1/2/3";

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

// Tells --check that the rule stores what `as_written` would have stored.
void note_fallback(Diagnostics& diagnostics, const Value& value, int as_written) {
  diagnostics.note(FindingKind::kFallback, read_word(value.raw), as_written);
}

int16_t in_range(const KeyRow& row, const Value& value, Diagnostics& diagnostics) {
  if (value.number >= row.low && value.number <= row.high) return value.number;
  note_fallback(diagnostics, value, row.fallback);
  return row.fallback;
}

// A choice word that matches no choice: an empty one is no value at all.
void note_not_a_choice(Diagnostics& diagnostics, std::string_view word, std::string_view choices) {
  if (word.empty()) {
    diagnostics.note(FindingKind::kValueIgnored);
  } else {
    diagnostics.note(FindingKind::kNotAChoice, word, 0, 0, choices);
  }
}

const TabShift* find_tab_width(int16_t width) {
  for (const TabShift& entry : kTabShifts) {
    if (entry.width == width) return &entry;
  }
  return nullptr;
}

void apply_tab_width(const KeyRow& row, const Value& value, ConfigBlock& block,
                     Diagnostics& diagnostics) {
  const TabShift* entry = find_tab_width(value.number);
  if (entry == nullptr) {
    note_fallback(diagnostics, value, row.fallback);
    entry = find_tab_width(row.fallback);
  }
  if (entry == nullptr) return;
  set_int16(block, row.fields[0], entry->width);
  set_int16(block, row.fields[1], entry->shift);
}

void apply_colour_group(const KeyRow& row, const Value& value, ConfigBlock& block,
                        Diagnostics& diagnostics) {
  // 1-7 is a colour; each further 8 is the next group, and 8, 16 are none.
  const int16_t number = value.number;
  if (number < row.low || number > row.high || number % 8 == 0) {
    set_int16(block, row.fields[0], row.fallback);
    note_fallback(diagnostics, value, row.fallback + 1);  // the colour that stores it
    return;
  }
  set_int16(block, row.fields[0], static_cast<int16_t>(number % 8 - 1));
  if (number > 8) set_int16(block, row.fields[1], static_cast<int16_t>(number / 8));
}

void apply_yes_no(const KeyRow& row, std::string_view word, ConfigBlock& block,
                  Diagnostics& diagnostics) {
  switch (read_yes_no(word)) {
    case YesNo::kYes:
      set_int16(block, row.fields[0], 1);
      break;
    case YesNo::kNo:
      set_int16(block, row.fields[0], 0);
      break;
    case YesNo::kNeither:
      note_not_a_choice(diagnostics, word, kYesNoChoices);
      break;
  }
}

void apply_blink_reverse(const KeyRow& row, std::string_view word, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  if (word_begins_with(word, kBlink)) {
    set_int16(block, row.fields[0], 1);
  } else if (word_begins_with(word, kReverse)) {
    set_int16(block, row.fields[0], 0);
  } else {
    note_not_a_choice(diagnostics, word, kBlinkReverseChoices);
  }
}

void apply_right_button(const KeyRow& row, std::string_view word, ConfigBlock& block,
                        Diagnostics& diagnostics) {
  const char first = word.empty() ? '\0' : word[0];
  const bool taken = first >= kFirstButton && first <= kLastButton;
  set_int16(block, row.fields[0], taken ? first - '0' : 0);
  if (!taken) diagnostics.note(FindingKind::kNotAChoiceStored, word, 0, 0, kButtonChoices);
}

// EDITOR and OASYSBINtoTEXT: the command, its program name, and the flag
// that says a program name is there.
void apply_command_and_program(const KeyRow& row, const Value& value, ConfigBlock& block,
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

void apply_tree_command(const KeyRow& row, const Value& value, ConfigBlock& block,
                        Diagnostics& diagnostics) {
  diagnostics.note_text_cut(row.fields[0], value.text);
  set_text(block, row.fields[0], value.text);
  if (!value.word.empty()) set_int16(block, row.fields[1], 1);
}

void apply_binary_editor(const KeyRow& row, const Value& value, ConfigBlock& block,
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

void apply_edit_top_line(const KeyRow& row, const Value& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  if (!value.word.empty()) {
    diagnostics.note_text_cut(row.fields[0], value.word);
    set_text(block, row.fields[0], value.word);
  }
  if (!get_text(block, row.fields[0]).empty()) set_int16(block, row.fields[1], 1);
}

// TAGFILENAME, CMDLogDIR: a text of an accepted length is taken; any other
// clears the flag and leaves the text as it was.
void apply_accepted_text(const KeyRow& row, const Value& value, ConfigBlock& block,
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

// CUTFILENAME: a long name keeps as many bytes as the field's width less
// one, whatever character the cut falls in, and the field's last byte
// becomes the NUL.
void apply_cut_file_name(const KeyRow& row, const Value& value, ConfigBlock& block,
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

// CUTFILECHAR: a word as wide as the field fills it without a NUL; a wider
// one is ignored.
void apply_cut_file_char(const KeyRow& row, const Value& value, ConfigBlock& block,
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

// A comma list: the count is set to 0, then the word is cut at each "," and
// at its end (n commas give n + 1 pieces, empty ones included). A piece
// longer than the row's piece limit is skipped; every other one is stored in
// the next slot and counted, until the slots are full. The list starts again
// from count 0 on every line.
void apply_comma_list(std::span<const KeyRow> keys, const KeyRow& row, std::string_view word,
                      ConfigBlock& block, Diagnostics& diagnostics) {
  const Field list = row.fields[0];
  const Field count_field = row.fields[1];
  const size_t slots = field_row(list).slots;
  size_t count = 0;
  set_int16(block, count_field, 0);
  std::string_view rest = word;
  for (bool more = true; more;) {
    if (count == slots) {
      diagnostics.note(FindingKind::kPiecesIgnored, {}, static_cast<int>(slots));
      break;
    }
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    if (piece.size() > row.piece_bytes) {
      diagnostics.note(FindingKind::kPieceSkipped, piece, row.piece_bytes);
    } else {
      if (row.rule == KeyRule::kExtentList) {
        set_text(block, list, piece, count);
      } else {
        // A position: its number less one; a number outside low..high also
        // switches the keyword colour off, and no number leaves the slot.
        int16_t number = 0;
        if (read_number(piece, &number)) {
          if (number < row.low || number > row.high) {
            set_int16(block, row.fields[2], 0);
            diagnostics.note(FindingKind::kPositionOff, piece, row.low, row.high,
                             key_named_for(keys, row.fields[2]));
          }
          set_int16(block, list, static_cast<int16_t>(number - 1), count);
        }
      }
      ++count;
    }
    more = comma != std::string_view::npos;
    if (more) rest.remove_prefix(comma + 1);
  }
  set_int16(block, count_field, static_cast<int16_t>(count));
}

// `keys` is the row's group, which names the fields its rule switches off.
void apply_rule(std::span<const KeyRow> keys, const KeyRow& row, const Value& value,
                ConfigBlock& block, Diagnostics& diagnostics, LineCursor& cursor) {
  const Field first = row.fields[0];
  switch (row.rule) {
    case KeyRule::kRange:
      store_number(block, first, in_range(row, value, diagnostics));
      break;
    case KeyRule::kRangeLessOne: {
      const int16_t number = value.number;
      const bool taken = number >= row.low && number <= row.high;
      store_number(block, first, taken ? number - 1 : row.fallback);
      if (!taken) note_fallback(diagnostics, value, row.fallback + 1);  // the number that stores it
      break;
    }
    case KeyRule::kRangePlus0x20:
      store_number(block, first, kKeywordColourBase + in_range(row, value, diagnostics));
      break;
    case KeyRule::kKilobytes:
      store_number(block, first, int32_t{in_range(row, value, diagnostics)} * kBytesPerKilobyte);
      break;
    case KeyRule::kSignedChoice:
      store_number(block, first, value.number == 2 ? -row.fallback : row.fallback);
      if (value.number != 1 && value.number != 2) note_fallback(diagnostics, value, 1);
      break;
    case KeyRule::kZeroStoresOne:
      if (value.number == 0) {
        store_number(block, first, 1);
      } else {
        diagnostics.note(FindingKind::kValueIgnored, read_word(value.raw));
      }
      break;
    case KeyRule::kScrollSpeed: {
      const int16_t index = static_cast<int16_t>(in_range(row, value, diagnostics) - 1);
      store_number(block, first, index);
      store_number(block, row.fields[1], kScrollDelays[index]);
      break;
    }
    case KeyRule::kTabWidth:
      apply_tab_width(row, value, block, diagnostics);
      break;
    case KeyRule::kTabMode: {
      const int16_t mode = in_range(row, value, diagnostics);
      store_number(block, first, mode);
      if (mode == 2) {
        for (size_t i = 0; i < std::size(kTabMode2Marks); ++i) {
          set_uint8(block, row.fields[1], kTabMode2Marks[i], i);
        }
      }
      break;
    }
    case KeyRule::kColourGroup:
      apply_colour_group(row, value, block, diagnostics);
      break;
    case KeyRule::kMouseSpeed: {
      const MouseSpeed& speed = kMouseSpeeds[in_range(row, value, diagnostics) - 1];
      store_number(block, first, speed.first, 0);
      store_number(block, first, speed.second, 1);
      break;
    }
    case KeyRule::kYesNo:
      apply_yes_no(row, value.word, block, diagnostics);
      break;
    case KeyRule::kBlinkReverse:
      apply_blink_reverse(row, value.word, block, diagnostics);
      break;
    case KeyRule::kRightButton:
      apply_right_button(row, value.word, block, diagnostics);
      break;
    case KeyRule::kCommandAndProgram:
      apply_command_and_program(row, value, block, diagnostics);
      break;
    case KeyRule::kTreeCommand:
      apply_tree_command(row, value, block, diagnostics);
      break;
    case KeyRule::kBinaryEditor:
      apply_binary_editor(row, value, block, diagnostics);
      break;
    case KeyRule::kEditTopLine:
      apply_edit_top_line(row, value, block, diagnostics);
      break;
    case KeyRule::kAcceptedText:
      apply_accepted_text(row, value, block, diagnostics);
      break;
    case KeyRule::kCutFileName:
      apply_cut_file_name(row, value, block, diagnostics);
      break;
    case KeyRule::kCutFileChar:
      apply_cut_file_char(row, value, block, diagnostics);
      break;
    case KeyRule::kExtentList:
    case KeyRule::kPositionList:
      apply_comma_list(keys, row, value.word, block, diagnostics);
      break;
    case KeyRule::kListSection:
      if (row.list) read_list_section(*row.list, block, diagnostics, cursor);
      break;
  }
}

}  // namespace

void apply_key_line(std::span<const KeyRow> keys, std::string_view line, ConfigBlock& block,
                    Diagnostics& diagnostics, LineCursor& cursor) {
  line = line_text(line);
  const KeyRow* row = find_key(keys, line);
  if (row == nullptr) return;
  diagnostics.key_matched(row->key);
  Value value;
  const std::string_view raw = line.substr(row->key.size());
  if (read_value(row->form, raw, &value)) {
    apply_rule(keys, *row, value, block, diagnostics, cursor);
  } else {
    diagnostics.note(FindingKind::kValueIgnored, read_word(raw));  // a number form without one
  }
}

}  // namespace customizer
