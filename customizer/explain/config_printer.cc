// The configuration printer. It walks the key tables of both groups and the
// list table: for each key row it works out, from the row's rule and
// fields, the values that give those fields the block's bytes, checks them by
// applying them to a block that follows the printed file, and prints the
// first that work. Then it prints the lists, their entry lines as
// list_entry_plan plans them, and last it reads the whole file back and
// names every field that still differs.
#include "customizer/explain/config_printer.h"

#include <algorithm>
#include <span>
#include <vector>

#include "customizer/config/compile.h"
#include "customizer/config/key_rules.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"
#include "customizer/explain/list_entry_plan.h"
#include "customizer/explain/text_layers.h"

namespace customizer {
namespace {

using Values = std::vector<std::string>;

std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::span<const uint8_t> whole_field(const ConfigBlock& block, Field field) {
  const FieldRow& row = field_row(field);
  return {block.bytes + row.offset, static_cast<size_t>(row.width) * row.slots};
}

bool same_field(const ConfigBlock& a, const ConfigBlock& b, Field field) {
  return std::ranges::equal(whole_field(a, field), whole_field(b, field));
}

std::string joined(const Values& pieces, char separator) {
  std::string line;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) line += separator;
    line += pieces[i];
  }
  return line;
}

// Bytes that no line of a configuration file can hold: a line feed ends the
// line, a NUL ends the text, and a Ctrl-Z ends the file.
bool printable(std::string_view text) {
  return text.find_first_of(std::string_view("\n\x1A\0", 3)) == std::string_view::npos;
}

std::string without_line_breaks(std::string_view text) {
  std::string safe(text);
  for (char& c : safe) {
    if (c == '\n' || c == '\r' || c == '\x1A' || c == '\0') c = '?';
  }
  return safe;
}

// A BINARYEDIT value that stores `layer`: the rule stores the first word, a
// blank and the second word, cut to the field.
std::string binary_editor_value(const TextLayer& layer, size_t capacity) {
  std::string text = layer.text;
  const size_t blanks = static_cast<size_t>(std::ranges::count_if(text, is_value_space));
  if (blanks > 0) return text;
  if (layer.free >= 2) {
    text[1] = ' ';  // covered later: any first word will do
    return text;
  }
  // A text without a blank is what the cut leaves of a longer first word.
  return text.size() == capacity ? text + " " : text + "\x81\x40";
}

// The rows of both key groups, in the order of the tables.
const std::vector<const KeyRow*>& all_rows() {
  static const std::vector<const KeyRow*> rows = [] {
    std::vector<const KeyRow*> both;
    for_each_setting_key([&](const KeyRow& row) { both.push_back(&row); });
    return both;
  }();
  return rows;
}

// A field that another key is named for (its first field): that key's own
// line gives it its value, so it is printed after every key that also
// writes it.
bool owned_by_other_key(Field field, const KeyRow& key) {
  return std::ranges::any_of(all_rows(), [&](const KeyRow* other) {
    return other != &key && other->fields.size > 0 && other->fields[0] == field;
  });
}

// The fields of `row` that no other key is named for: what its lines must get right.
FieldList own_fields(const KeyRow& row) {
  FieldList own;
  for (const Field field : row.fields) {
    if (!owned_by_other_key(field, row)) own.fields[own.size++] = field;
  }
  return own;
}

class Printer {
 public:
  explicit Printer(const ConfigBlock& target) : target_(target) {}

  std::string run(std::string_view source) {
    out_ += "; configuration held by " + without_line_breaks(source) + "\n";
    std::vector<bool> printed(all_rows().size());
    for (size_t i = 0; i < all_rows().size(); ++i) print_key(i, &printed);
    for (const KeyRow* row : all_rows()) {
      if (row->list) print_list(row->key, list_section(*row->list));
    }
    std::string file = with_dos_line_ends(out_);
    name_unprintable(&file);
    return file;
  }

 private:
  SlotChange change(Field field, size_t slot = 0) const {
    return {field_bytes(target_, field, slot), field_bytes(sim_, field, slot)};
  }

  // --- key lines -----------------------------------------------------------

  // Prints the lines of key row `i` in table order, but after those of every
  // row that also writes the field it is named for.
  void print_key(size_t i, std::vector<bool>* printed) {
    const KeyRow& row = *all_rows()[i];
    if ((*printed)[i] || row.list) return;
    (*printed)[i] = true;
    for (size_t j = 0; j < all_rows().size(); ++j) {
      const FieldList& fields = all_rows()[j]->fields;
      if (j != i && std::ranges::find(fields, row.fields[0]) != fields.end()) print_key(j, printed);
    }
    offer(row, values_for(row));
  }

  // Prints the first candidate (values for the row's key, in order) whose
  // lines give the target's bytes to every field of the row that no other key
  // is named for; failing that, the one that gets the most of them right
  // without losing one that was right before.
  void offer(const KeyRow& row, const std::vector<Values>& candidates) {
    const std::string_view key = row.key;
    const FieldList checked = own_fields(row);
    const size_t before = matching(sim_, checked);
    const Values* best = nullptr;
    size_t best_score = before;
    for (const Values& values : candidates) {
      if (!std::ranges::all_of(values, [&](const std::string& v) { return fits_line(key, v); })) {
        continue;
      }
      ConfigBlock trial = sim_;
      for (const std::string& value : values) apply_key_line(key, value, trial);
      const size_t score = matching(trial, checked);
      if (score == checked.size) {
        best = &values;
        break;
      }
      if (score > best_score && keeps_matches(trial, checked)) {
        best = &values;
        best_score = score;
      }
    }
    if (best == nullptr) return;
    for (const std::string& value : *best) {
      out_ += std::string(key) + value + "\n";
      apply_key_line(key, value, sim_);
    }
  }

  static bool fits_line(std::string_view key, std::string_view value) {
    return printable(value) && key.size() + value.size() <= kMaxLineChars;
  }

  static void apply_key_line(std::string_view key, std::string_view value, ConfigBlock& block) {
    const std::string line = std::string(key) + std::string(value) + "\n";
    compile(ConfigSource::of_line(line), block);
  }

  size_t matching(const ConfigBlock& block, const FieldList& fields) const {
    return static_cast<size_t>(
        std::ranges::count_if(fields, [&](Field f) { return same_field(block, target_, f); }));
  }

  bool keeps_matches(const ConfigBlock& trial, const FieldList& fields) const {
    return std::ranges::all_of(fields, [&](Field f) {
      return !same_field(sim_, target_, f) || same_field(trial, target_, f);
    });
  }

  std::vector<Values> values_for(const KeyRow& row) const {
    const Field first = row.fields[0];
    const int32_t value = load_number(target_, first);
    switch (row.rule) {
      case KeyRule::kRange:
      case KeyRule::kTabWidth:
        return {{decimal_text(value)}};
      case KeyRule::kRangeLessOne:
      case KeyRule::kScrollSpeed:
        return {{decimal_text(value + 1)}};
      case KeyRule::kRangePlus0x20:
        return {{decimal_text(value - kKeywordColourBase)}};
      case KeyRule::kKilobytes:
        if (value % kBytesPerKilobyte != 0) return {};
        return {{decimal_text(value / kBytesPerKilobyte)}};
      case KeyRule::kSignedChoice:
        return {{"1"}, {"2"}};
      case KeyRule::kZeroStoresOne:
        return {{"0"}};
      case KeyRule::kTabMode:
        // A stored 2 also sets the tab marks, which nothing sets back.
        return {{decimal_text(value)}, {"2", decimal_text(value)}, {"2"}};
      case KeyRule::kColourGroup: {
        const int32_t group = load_number(target_, row.fields[1]);
        return {{decimal_text(value + 1)}, {decimal_text(value + 1 + 8 * group)}};
      }
      case KeyRule::kMouseSpeed: {
        std::vector<Values> speeds;
        for (int32_t n = row.low; n <= row.high; ++n) speeds.push_back({decimal_text(n)});
        return speeds;
      }
      case KeyRule::kYesNo:
        return {{"YES"}, {"NO"}};
      case KeyRule::kBlinkReverse:
        return {{"BLINK"}, {"REVERSE"}};
      case KeyRule::kRightButton:
        return {{"0"}, {"1"}, {"2"}, {"3"}};
      case KeyRule::kCommandAndProgram: {
        Values values;
        if (!command_and_program_values(change(row.fields[0]), change(row.fields[1]), &values)) {
          return {};
        }
        return {values};
      }
      case KeyRule::kTreeCommand:
        return tree_command_values(row);
      case KeyRule::kBinaryEditor:
        return layered_values(row, [](const TextLayer& layer, size_t capacity) {
          return binary_editor_value(layer, capacity);
        });
      case KeyRule::kEditTopLine:
        return layered_values(row, [](const TextLayer& layer, size_t) { return layer.text; });
      case KeyRule::kAcceptedText:
        return accepted_text_values(row);
      case KeyRule::kCutFileName:
        return cut_file_name_values(row);
      case KeyRule::kCutFileChar:
        return cut_file_char_values(row);
      case KeyRule::kExtentList:
        return extent_list_values(row);
      case KeyRule::kPositionList:
        return position_list_values(row);
      case KeyRule::kListSection:
        break;
    }
    return {};
  }

  // One value per layer of the row's text field, made by `make`.
  template <typename Make>
  std::vector<Values> layered_values(const KeyRow& row, Make make) const {
    const Field text = row.fields[0];
    const size_t capacity = field_row(text).width - 1u;
    std::vector<TextLayer> layers;
    if (!text_layers({change(text)}, capacity, 'x', &layers)) return {};
    Values values;
    for (const TextLayer& layer : layers) values.push_back(make(layer, capacity));
    return {values};
  }

  // ExternalTreeCommand: its flag is set by any value that holds a word.
  std::vector<Values> tree_command_values(const KeyRow& row) const {
    const Field text = row.fields[0];
    const bool flag = load_number(target_, row.fields[1]) == 1;
    std::vector<TextLayer> layers;
    if (!text_layers({change(text)}, field_row(text).width - 1u, flag ? 'x' : ' ', &layers)) {
      return {};
    }
    Values values = texts_of(layers);
    Values with_word = {"x"};
    with_word.insert(with_word.end(), values.begin(), values.end());
    return {values, with_word};
  }

  // TAGFILENAME, CMDLogDIR: texts of an accepted length set the flag; an
  // empty value clears it and keeps the text.
  std::vector<Values> accepted_text_values(const KeyRow& row) const {
    const Field text = row.fields[0];
    std::vector<TextLayer> layers;
    if (!text_layers({change(text)}, static_cast<size_t>(row.high), 'x', &layers)) return {};
    Values values = texts_of(layers);
    if (load_number(target_, row.fields[1]) == 0 && !values.back().empty()) values.push_back("");
    return {values};
  }

  // CUTFILENAME: an empty value clears the whole field, so it can only come
  // first; a long text is cut behind the field's next-to-last byte.
  std::vector<Values> cut_file_name_values(const KeyRow& row) const {
    const Field text = row.fields[0];
    if (zero_slot(target_, text, 0)) return {{""}};
    std::vector<TextLayer> layers;
    if (!text_layers({change(text)}, field_row(text).width - 1u, 'x', &layers)) return {};
    return {texts_of(layers)};
  }

  // CUTFILECHAR: an empty word clears the field and the flag; a word as
  // wide as the field fills it without a NUL.
  std::vector<Values> cut_file_char_values(const KeyRow& row) const {
    const Field text = row.fields[0];
    if (load_number(target_, row.fields[1]) == 0) return {{""}};
    const size_t width = field_row(text).width;
    std::vector<TextLayer> layers;
    if (!text_layers({change(text)}, width - 1, 'x', &layers, width)) return {};
    return {texts_of(layers)};
  }

  // COLOREXTENT: every line starts the list again and writes its pieces from
  // slot 0 on, so a slot's earlier texts are printed behind empty pieces for
  // the slots before it, the highest slot first; the last line has the
  // count's pieces.
  std::vector<Values> extent_list_values(const KeyRow& row) const {
    const Field list = row.fields[0];
    const Field count_field = row.fields[1];
    const size_t slots = field_row(list).slots;
    const int32_t count = load_number(target_, count_field);
    if (count < 0 || static_cast<size_t>(count) > slots) return {};
    Values values;
    Values last;
    for (size_t i = slots; i-- > 0;) {
      std::vector<TextLayer> layers;
      if (!text_layers({change(list, i)}, row.piece_bytes, 'x', &layers)) return {};
      const bool in_last = i < static_cast<size_t>(count);
      if (in_last) last.insert(last.begin(), layers.back().text);
      if (same_slot(target_, sim_, list, i)) continue;
      for (size_t k = 0; k + (in_last ? 1 : 0) < layers.size(); ++k) {
        values.push_back(std::string(i, ',') + layers[k].text);
      }
    }
    if (count > 0) {
      values.push_back(joined(last, ','));
    } else if (!values.empty() || load_number(sim_, count_field) != 0) {
      values.push_back(std::string(row.piece_bytes + 1u, 'x'));  // no piece fits: count 0
    }
    return {values};
  }

  // ExtKeywordColorPos: a position n is stored as n - 1; an empty piece is
  // counted and leaves its slot alone, a piece too long for a position is
  // not counted.
  std::vector<Values> position_list_values(const KeyRow& row) const {
    const Field list = row.fields[0];
    const Field count_field = row.fields[1];
    const size_t slots = field_row(list).slots;
    const int32_t count = load_number(target_, count_field);
    if (count < 0 || static_cast<size_t>(count) > slots) return {};
    const size_t used = static_cast<size_t>(count);
    const std::string none(row.piece_bytes + 1u, 'x');
    Values pieces;
    bool beyond_count = false;
    for (size_t i = 0; i < slots; ++i) {
      const std::string piece = decimal_text(load_number(target_, list, i) + 1);
      if (piece.size() > row.piece_bytes) return {};
      const bool differs = !same_slot(target_, sim_, list, i);
      pieces.push_back(differs || i < used ? piece : "");
      if (differs && i >= used) beyond_count = true;
    }
    if (!beyond_count) {
      if (used > 0) return {{joined(Values(pieces.begin(), pieces.begin() + count), ',')}};
      if (load_number(sim_, count_field) == 0) return {{}};
      return {{none}};
    }
    Values values = {joined(pieces, ',')};
    if (used < slots) values.push_back(used == 0 ? none : std::string(used - 1, ','));
    return {values};
  }

  // --- lists ----------------------------------------------------------------

  void print_list(std::string_view start, const ListSection& list) {
    const size_t slots = field_row(list.names).slots;
    out_ += "\n; " + std::string(start) + " ... " + std::string(list.end_line) + ": at most " +
            decimal_text(static_cast<int32_t>(std::min<size_t>(slots, list.line_maximum))) +
            " entries\n";
    const std::vector<ListOccurrence> occurrences = plan_list_entries(list, target_, sim_);
    for (size_t k = 0; k < occurrences.size(); ++k) {
      const ListOccurrence& entries = occurrences[k];
      if (k + 1 < occurrences.size()) out_ += "; earlier entries, which the block still holds\n";
      out_ += std::string(start) + "\n";
      for (const std::string& entry : entries) put_entry(list, entry);
      out_ += std::string(list.end_line) + "\n";
    }
  }

  // An entry line as the section reader takes it: one read at most. A line
  // that fills a read exactly is printed without its line feed, so the next
  // read begins with what follows, as it did when the entry was made.
  void put_entry(const ListSection& list, std::string line) {
    for (char& c : line) {
      if (!printable(std::string_view(&c, 1))) c = '?';
    }
    if (line.size() > list.read_bytes) line.resize(list.read_bytes - 1u);
    out_ += line;
    if (line.size() < list.read_bytes) out_ += "\n";
  }

  // --- the check ------------------------------------------------------------

  static std::string with_dos_line_ends(std::string_view text) {
    std::string dos;
    dos.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
      if (c == '\n') dos += '\r';
      dos += c;
    }
    return dos;
  }

  // Reads the file back and names each slot that it does not recreate.
  void name_unprintable(std::string* file) const {
    *file += unprintable_lines(compile_bytes(as_bytes(*file)), target_);
  }

  const ConfigBlock& target_;
  ConfigBlock sim_ = kBuiltinBlock;  // what the lines printed so far make
  std::string out_;                  // the file so far, LF line ends
};

}  // namespace

std::string print_config(const ConfigBlock& block, std::string_view source) {
  return Printer(block).run(source);
}

std::string unprintable_lines(const ConfigBlock& read, const ConfigBlock& target) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string lines;
  for (const FieldRow& row : kFieldLayout) {
    for (size_t slot = 0; slot < row.slots; ++slot) {
      if (same_slot(read, target, row.field, slot)) continue;
      lines += kUnprintableMark;
      lines += row.name;
      if (row.slots > 1) {
        lines += '[';
        lines += decimal_text(static_cast<int32_t>(slot));
        lines += ']';
      }
      lines += ' ';
      for (const uint8_t byte : field_bytes(target, row.field, slot)) {
        lines += kHex[byte >> 4];
        lines += kHex[byte & 0xF];
      }
      lines += "\r\n";
    }
  }
  return lines;
}

}  // namespace customizer
