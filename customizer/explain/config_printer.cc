// The configuration printer: a search over what the rules offer. It walks
// the key tables of both groups and the list table: for each key row it asks
// the row's rule for the values that may give its fields the block's bytes
// (key_rules.h), checks them by applying them to a block that follows the
// printed file, and prints the first that work. Then it prints the lists,
// their entry lines as each list's entry form plans them (list_entries.h),
// and last it reads the whole file back and names every field that still
// differs.
#include "customizer/explain/config_printer.h"

#include <algorithm>
#include <span>
#include <vector>

#include "customizer/config/coding_declaration.h"
#include "customizer/config/compile.h"
#include "customizer/config/key_rules.h"
#include "customizer/config/list_entries.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"

namespace customizer {
namespace {

std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::span<const uint8_t> whole_field(const ConfigBlock& block, Field field) {
  const FieldRow& row = field_row(field);
  return {block.bytes + row.offset, static_cast<size_t>(row.width) * row.slots};
}

bool same_field(const ConfigBlock& a, const ConfigBlock& b, Field field) {
  const std::span<const uint8_t> x = whole_field(a, field);
  const std::span<const uint8_t> y = whole_field(b, field);
  return std::equal(x.begin(), x.end(), y.begin(), y.end());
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
  return std::any_of(all_rows().begin(), all_rows().end(), [&](const KeyRow* other) {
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

// Why a key has a comment line in place of its line.
constexpr std::string_view kBuiltInKept = "(built in: no line writes this value)";
constexpr std::string_view kSetAbove = "(set by the lines above: no line of its own writes it)";
constexpr std::string_view kNoLineWrites = "(no line writes the value it holds)";
constexpr std::string_view kNeedsNoLine = "(as built in: it needs no line)";
constexpr std::string_view kSetAboveNeedsNoLine = "(as the lines above set it: it needs no line)";

class Printer {
 public:
  explicit Printer(const ConfigBlock& target) : target_(target) {}

  std::string run(std::string_view source) {
    out_ += std::string(kShiftJisDeclaration) + "\n";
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
  // --- key lines -----------------------------------------------------------

  // Prints the lines of key row `i` in table order, but after those of every
  // row that also writes the field it is named for.
  void print_key(size_t i, std::vector<bool>* printed) {
    const KeyRow& row = *all_rows()[i];
    if ((*printed)[i] || row.list) return;
    (*printed)[i] = true;
    for (size_t j = 0; j < all_rows().size(); ++j) {
      const FieldList& fields = all_rows()[j]->fields;
      if (j != i && std::find(fields.begin(), fields.end(), row.fields[0]) != fields.end()) {
        print_key(j, printed);
      }
    }
    offer(row, rule_shape(row.rule).offer(row, {target_, sim_}));
  }

  // Prints the first candidate (values for the row's key, in order) whose
  // lines give the target's bytes to every field of the row that no other key
  // is named for; failing that, the one that gets the most of them right
  // without losing one that was right before.
  void offer(const KeyRow& row, const std::vector<KeyValues>& candidates) {
    const std::string_view key = row.key;
    const FieldList checked = own_fields(row);
    const size_t before = matching(sim_, checked);
    const KeyValues* best = nullptr;
    size_t best_score = before;
    for (const KeyValues& values : candidates) {
      if (!std::all_of(values.begin(), values.end(),
                       [&](const std::string& v) { return fits_line(key, v); })) {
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
    if (best == nullptr || best->empty()) {
      stand_in(row, checked, best != nullptr);
      return;
    }
    for (const std::string& value : *best) {
      out_ += std::string(key) + value + "\n";
      apply_key_line(key, value, sim_);
    }
  }

  // A key that gets no line is named all the same, on a comment line in its
  // place: ";", the key, and why: no line writes the value it holds, or it
  // needs none (`needs_none`).
  void stand_in(const KeyRow& row, const FieldList& checked, bool needs_none) {
    const bool right = matching(sim_, checked) == checked.size;
    const bool built_in = right && matching(kBuiltinBlock, checked) == checked.size;
    std::string_view why = kNoLineWrites;
    if (needs_none) {
      why = built_in ? kNeedsNoLine : kSetAboveNeedsNoLine;
    } else if (right) {
      why = built_in ? kBuiltInKept : kSetAbove;
    }
    // Appended piece by piece: GCC 12 at -O3 takes a chain of + for an
    // overlapping copy (-Wrestrict).
    out_ += ';';
    out_ += row.key;
    out_ += ' ';
    out_ += why;
    out_ += '\n';
  }

  static bool fits_line(std::string_view key, std::string_view value) {
    return printable(value) && key.size() + value.size() <= kMaxLineChars;
  }

  static void apply_key_line(std::string_view key, std::string_view value, ConfigBlock& block) {
    const std::string line = std::string(key) + std::string(value) + "\n";
    compile(ConfigSource::of_line(line), block);
  }

  size_t matching(const ConfigBlock& block, const FieldList& fields) const {
    return static_cast<size_t>(std::count_if(
        fields.begin(), fields.end(), [&](Field f) { return same_field(block, target_, f); }));
  }

  bool keeps_matches(const ConfigBlock& trial, const FieldList& fields) const {
    return std::all_of(fields.begin(), fields.end(), [&](Field f) {
      return !same_field(sim_, target_, f) || same_field(trial, target_, f);
    });
  }

  // --- lists ----------------------------------------------------------------

  void print_list(std::string_view start, const ListSection& list) {
    const size_t slots = field_row(list.names).slots;
    out_ += "\n; " + std::string(start) + " ... " + std::string(list.end_line) + ": at most " +
            decimal_text(static_cast<int32_t>(std::min<size_t>(slots, list.line_maximum))) +
            " entries\n";
    const std::vector<ListOccurrence> occurrences =
        entry_form(list.entry).plan(list, {target_, sim_});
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
