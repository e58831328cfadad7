// The configuration printer. It walks the key tables of both groups and the
// list table: for each key row it works out, from the row's rule and
// fields, the values that give those fields the block's bytes, checks them by
// applying them to a block that follows the printed file, and prints the
// first that work. Then it prints the lists, and last it reads the whole
// file back and names every field that still differs.
#include "customizer/config_printer.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "customizer/config_compiler.h"
#include "customizer/config_file_reader.h"
#include "customizer/key_rules.h"
#include "customizer/list_sections.h"
#include "customizer/setting_keys.h"
#include "customizer/setting_values.h"
#include "customizer/text_layers.h"
#include "platform/dos_text_reader.h"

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

bool same_slot(const ConfigBlock& a, const ConfigBlock& b, Field field, size_t slot) {
  return std::ranges::equal(field_bytes(a, field, slot), field_bytes(b, field, slot));
}

bool zero_slot(const ConfigBlock& block, Field field, size_t slot) {
  return std::ranges::all_of(field_bytes(block, field, slot), [](uint8_t b) { return b == 0; });
}

std::string decimal(int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
  return digits;
}

std::string text_at(const ConfigBlock& block, Field field, size_t slot = 0) {
  return std::string(get_text(block, field, slot));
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

Values texts_of(const std::vector<TextLayer>& layers) {
  Values texts;
  for (const TextLayer& layer : layers) texts.push_back(layer.text);
  return texts;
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
    ConfigCompiler compiler(block);
    apply_setting_line(line, compiler);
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
        return {{decimal(value)}};
      case KeyRule::kRangeLessOne:
      case KeyRule::kScrollSpeed:
        return {{decimal(value + 1)}};
      case KeyRule::kRangePlus0x20:
        return {{decimal(value - kKeywordColourBase)}};
      case KeyRule::kKilobytes:
        if (value % kBytesPerKilobyte != 0) return {};
        return {{decimal(value / kBytesPerKilobyte)}};
      case KeyRule::kSignedChoice:
        return {{"1"}, {"2"}};
      case KeyRule::kZeroStoresOne:
        return {{"0"}};
      case KeyRule::kTabMode:
        // A stored 2 also sets the tab marks, which nothing sets back.
        return {{decimal(value)}, {"2", decimal(value)}, {"2"}};
      case KeyRule::kColourGroup: {
        const int32_t group = load_number(target_, row.fields[1]);
        return {{decimal(value + 1)}, {decimal(value + 1 + 8 * group)}};
      }
      case KeyRule::kMouseSpeed: {
        std::vector<Values> speeds;
        for (int32_t n = row.low; n <= row.high; ++n) speeds.push_back({decimal(n)});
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
      const std::string piece = decimal(load_number(target_, list, i) + 1);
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

  using Occurrence = Values;  // the entry lines of one section, in order

  void print_list(std::string_view start, const ListSection& list) {
    const size_t slots = field_row(list.names).slots;
    out_ += "\n; " + std::string(start) + " ... " + std::string(list.end_line) + ": at most " +
            decimal(static_cast<int32_t>(std::min<size_t>(slots, list.line_maximum))) +
            " entries\n";
    std::vector<Occurrence> occurrences;
    switch (list.entry) {
      case EntryForm::kIndex:
        occurrences = index_occurrences(list);
        break;
      case EntryForm::kLabelledText:
        occurrences = plain_occurrences(list);
        break;
      case EntryForm::kAutoExtent:
        occurrences = auto_extent_occurrences(list);
        break;
      case EntryForm::kWildcard:
        occurrences = wildcard_occurrences(list);
        break;
    }
    for (size_t k = 0; k < occurrences.size(); ++k) {
      const Occurrence& entries = occurrences[k];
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

  // True when `line`, alone in its section, makes an entry named `name`.
  static bool reads_as(const ListSection& list, std::string_view line, std::string_view name) {
    const std::string file = std::string(line) + "\r\n";  // as the line is printed
    platform::DosTextReader reader;
    reader.open_memory(as_bytes(file));
    ConfigBlock scratch = kBuiltinBlock;
    ConfigCompiler compiler(reader, scratch);
    read_list_section(list.list, compiler);
    return get_int16(scratch, list.count) >= 1 && get_text(scratch, list.names, 0) == name;
  }

  // `line`, with a blank before it when it would be read as something else:
  // a comment, the end line, a built-in index kind.
  static std::string guarded(const ListSection& list, std::string line, std::string_view name) {
    if (reads_as(list, line, name)) return line;
    return " " + line;
  }

  size_t count_of(const ListSection& list) const {
    const int32_t count = load_number(target_, list.count);
    const size_t slots = field_row(list.names).slots;
    return count < 0 ? 0 : std::min(static_cast<size_t>(count), slots);
  }

  // One past the last slot that holds anything.
  size_t slots_in_use(const ListSection& list) const {
    for (size_t i = field_row(list.names).slots; i > 0; --i) {
      if (!zero_slot(target_, list.names, i - 1) || !zero_slot(target_, list.values, i - 1)) {
        return i;
      }
    }
    return 0;
  }

  // An earlier occurrence for the slots beyond the count, then the one that
  // leaves the count.
  static std::vector<Occurrence> with_earlier(const Values& entries, size_t in_use, size_t count) {
    std::vector<Occurrence> occurrences;
    if (in_use > count) occurrences.push_back(entries);
    occurrences.push_back(Values(entries.begin(), entries.begin() + static_cast<long>(count)));
    return occurrences;
  }

  // Whether `line` is taken by one read of the section reader.
  static bool fits(const ListSection& list, std::string_view line) {
    return line.size() <= list.read_bytes;
  }

  // Command lists and the auto-extent command list: each entry writes its
  // name and, when it has one, its text, both cleared first. A text kept
  // from an earlier entry (the later one had no text) may be too long to go
  // with its label in one read: it then comes first behind an empty label.
  std::vector<Occurrence> plain_occurrences(const ListSection& list) const {
    const size_t count = count_of(list);
    const size_t in_use = std::max(slots_in_use(list), count);
    Values whole, text_first, label_after;
    bool split = false, split_beyond_count = false;
    for (size_t i = 0; i < in_use; ++i) {
      const std::string name = text_at(target_, list.names, i);
      std::string label = name;
      if (list.dotted_label && !label.empty()) label.erase(0, 1);
      const std::string text = text_at(target_, list.values, i);
      std::string entry = guarded(list, label + "=" + text, name);
      if (fits(list, entry)) {
        whole.push_back(entry);
        text_first.push_back(entry);
        label_after.push_back(entry);
        continue;
      }
      split = true;
      split_beyond_count = split_beyond_count || i >= count;
      whole.push_back(entry);
      text_first.push_back("=" + text);
      label_after.push_back(guarded(list, label + "=", name));
    }
    if (!split) return with_earlier(whole, in_use, count);
    std::vector<Occurrence> occurrences = {text_first};
    if (split_beyond_count) occurrences.push_back(label_after);
    occurrences.push_back(
        Values(label_after.begin(), label_after.begin() + static_cast<long>(count)));
    return occurrences;
  }

  // The auto-extent list: a value without a number stores 0 and leaves the
  // set flag; a number n of 1 to 10 stores n - 1.
  std::vector<Occurrence> auto_extent_occurrences(const ListSection& list) const {
    const size_t count = count_of(list);
    const bool set = load_number(target_, list.set) != 0;
    const size_t in_use = std::max(slots_in_use(list), count);
    Values entries;
    for (size_t i = 0; i < in_use; ++i) {
      const std::string name = text_at(target_, list.names, i);
      const std::string number = set ? decimal(load_number(target_, list.values, i) + 1) : "";
      entries.push_back(guarded(list, name + "=" + number, name));
    }
    if (set && in_use == 0) return {{"=1"}, {}};  // the flag without an entry left
    return with_earlier(entries, in_use, count);
  }

  // The index list: a definition is written without clearing its slot, so
  // its earlier, longer texts come in earlier occurrences; a built-in kind
  // clears it. A definition too long to go with its label in one read comes
  // behind an empty label, and the label follows later with no definition.
  std::vector<Occurrence> index_occurrences(const ListSection& list) const {
    const size_t slots = field_row(list.names).slots;
    const size_t count = count_of(list);
    struct Slot {
      std::string label;
      bool kind = false;   // printed as the built-in kind's name
      Values definitions;  // longest first; empty: the slot stays as built in
      size_t earlier = 0;  // how many of them come before the last occurrence
    };
    std::vector<Slot> plan(slots);
    size_t in_use = count;
    size_t rounds = 0;
    bool any_definition = false;
    const auto label_only = [&](const Slot& slot) {
      return slot.kind ? slot.label : guarded(list, slot.label + "=", slot.label);
    };
    const auto with_label = [&](const Slot& slot, const std::string& definition) {
      return guarded(list, slot.label + "=" + definition, slot.label);
    };
    bool label_round = false;  // a slot beyond the count gets its label after its definitions
    for (size_t i = 0; i < slots; ++i) {
      Slot& slot = plan[i];
      slot.label = text_at(target_, list.names, i);
      const bool no_definition = zero_slot(target_, list.values, i);
      slot.kind = no_definition && !slot.label.empty() && reads_as(list, slot.label, slot.label);
      std::vector<TextLayer> layers;
      if (!same_slot(target_, sim_, list.values, i) &&
          text_layers({change(list.values, i)}, list.read_bytes - 1u, 'x', &layers)) {
        slot.definitions = texts_of(layers);
        any_definition = true;
      }
      const size_t layers_count = slot.definitions.size();
      const bool last_fits =
          layers_count > 0 && fits(list, with_label(slot, slot.definitions.back()));
      slot.earlier = i < count && last_fits ? layers_count - 1 : layers_count;
      if (i >= count && layers_count > 0 && !last_fits) label_round = true;
      if (slot.earlier > 0 || (i >= count && !slot.label.empty())) in_use = std::max(in_use, i + 1);
      rounds = std::max(rounds, slot.earlier);
    }
    if (in_use > count && rounds == 0) label_round = true;
    const auto entry = [&](const Slot& slot, const std::string& definition) {
      if (definition.empty()) return label_only(slot);
      const std::string line = with_label(slot, definition);
      return fits(list, line) ? line : "=" + definition;
    };
    std::vector<Occurrence> occurrences;
    // The set flag without a definition left: one that a kind clears later.
    if (load_number(target_, list.set) != 0 && !any_definition) {
      for (size_t s = 0; s < in_use; ++s) {
        if (!plan[s].kind) continue;
        Occurrence first;
        for (size_t i = 0; i < s; ++i) first.push_back(label_only(plan[i]));
        first.push_back("x=x");
        occurrences.push_back(first);
        break;
      }
    }
    for (size_t round = 1; round <= rounds; ++round) {
      Occurrence entries;
      for (size_t i = 0; i < in_use; ++i) {
        const Slot& slot = plan[i];
        const size_t due = rounds - slot.earlier;  // rounds before the slot's first
        entries.push_back(entry(slot, round > due ? slot.definitions[round - due - 1] : ""));
      }
      occurrences.push_back(entries);
    }
    if (label_round) {
      Occurrence labels;
      for (size_t i = 0; i < in_use; ++i) labels.push_back(label_only(plan[i]));
      occurrences.push_back(labels);
    }
    Occurrence last;
    for (size_t i = 0; i < count; ++i) {
      const Slot& slot = plan[i];
      const bool inline_definition =
          !slot.definitions.empty() && slot.earlier < slot.definitions.size();
      last.push_back(inline_definition ? entry(slot, slot.definitions.back()) : label_only(slot));
    }
    occurrences.push_back(last);
    return occurrences;
  }

  // The wildcard list: every line is an entry and writes its pattern without
  // clearing the slot (the first one also into default_wildcard), so a slot
  // gets its earlier, longer patterns in earlier occurrences.
  std::vector<Occurrence> wildcard_occurrences(const ListSection& list) const {
    const size_t slots = field_row(list.names).slots;
    const size_t count = count_of(list);
    // Written slots: the first one once anything was, the others by order.
    size_t touched = load_number(target_, list.set) != 0 ? 1 : 0;
    for (size_t i = 1; i < slots; ++i) {
      if (load_number(target_, list.values, i) != 0 || !zero_slot(target_, list.names, i)) {
        touched = i + 1;
      }
    }
    touched = std::max(touched, count);
    const size_t longest = field_row(list.names).width - 1u;
    std::vector<Values> patterns(touched);
    size_t rounds = 0;
    for (size_t i = 0; i < touched; ++i) {
      std::vector<TextLayer> layers;
      bool ok = i == 0 && list.first_name
                    ? text_layers({change(list.names, 0), change(*list.first_name)}, longest, 'x',
                                  &layers)
                    : text_layers({change(list.names, i)}, longest, 'x', &layers);
      patterns[i] = ok ? texts_of(layers) : Values{text_at(target_, list.names, i)};
      rounds = std::max(rounds, patterns[i].size() - (i < count ? 1 : 0));
    }
    std::vector<Occurrence> occurrences;
    for (size_t round = 1; round <= rounds; ++round) {
      Occurrence entries;
      for (size_t i = 0; i < touched; ++i) {
        const size_t earlier = patterns[i].size() - (i < count ? 1 : 0);
        const size_t due = rounds - earlier;
        const std::string& pattern = patterns[i][round > due ? round - due - 1 : 0];
        entries.push_back(guarded(list, pattern, pattern));
      }
      occurrences.push_back(entries);
    }
    Occurrence last;
    for (size_t i = 0; i < count; ++i)
      last.push_back(guarded(list, patterns[i].back(), patterns[i].back()));
    occurrences.push_back(last);
    return occurrences;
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
    const ConfigBlock read = compile_config_bytes(as_bytes(*file));
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const FieldRow& row : kFieldLayout) {
      for (size_t slot = 0; slot < row.slots; ++slot) {
        if (same_slot(read, target_, row.field, slot)) continue;
        std::string line(kUnprintableMark);
        line += row.name;
        if (row.slots > 1) {
          line += '[';
          line += decimal(static_cast<int32_t>(slot));
          line += ']';
        }
        line += ' ';
        for (const uint8_t byte : field_bytes(target_, row.field, slot)) {
          line += kHex[byte >> 4];
          line += kHex[byte & 0xF];
        }
        *file += line + "\r\n";
      }
    }
  }

  const ConfigBlock& target_;
  ConfigBlock sim_ = kBuiltinBlock;  // what the lines printed so far make
  std::string out_;                  // the file so far, LF line ends
};

}  // namespace

std::string print_config(const ConfigBlock& block, std::string_view source) {
  return Printer(block).run(source);
}

}  // namespace customizer
