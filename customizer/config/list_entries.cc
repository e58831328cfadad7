// The four kinds of list entry line: how each is stored into its slot,
// beside the entry lines it offers the printer to give the slots a block's
// bytes (each kind writes its slots in its own way, so each has its own
// plan). Lines are byte strings: labels, extensions and patterns are limited
// in bytes, and their letter case is kept.
#include "customizer/config/list_entries.h"

#include <algorithm>
#include <cstdint>

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/config_line_source.h"
#include "customizer/config/line_cursor.h"
#include "customizer/config/setting_values.h"
#include "platform/byte_pieces.h"

namespace customizer {
namespace {

// Leading blanks of an entry or wildcard line: spaces, tabs and full-width
// spaces (0x81 0x40), in any mix.
size_t skip_blanks(std::string_view line) {
  size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ' || line[pos] == '\t') {
      ++pos;
    } else if (line[pos] == '\x81' && pos + 1 < line.size() && line[pos + 1] == '\x40') {
      pos += 2;
    } else {
      break;
    }
  }
  return pos;
}

struct EntryLine {
  std::string_view label;  // from behind the leading blanks up to the first "="
  std::string_view value;  // behind that "=", without a final line feed
};

// False when no "=" follows the blanks within `label_limit` bytes.
bool split_entry_line(std::string_view line, size_t label_limit, EntryLine* entry) {
  const size_t begin = skip_blanks(line);
  const std::string_view window = line.substr(begin, label_limit + 1);
  const size_t equals = window.find('=');
  if (equals == std::string_view::npos) return false;
  entry->label = window.substr(0, equals);
  entry->value = rest_of_line(line.substr(begin + equals + 1));
  return true;
}

// The pattern of a wildcard line: behind the leading blanks, up to the line's
// 12th byte. The limit counts bytes, as the viewer's 12-byte pattern does.
std::string_view wildcard_pattern(std::string_view line) {
  const size_t begin = skip_blanks(line);
  const std::string_view text = rest_of_line(line);
  if (begin >= std::min(text.size(), kPatternEnd)) return {};
  return text.substr(begin, kPatternEnd - begin);
}

void clear_slot(ConfigBlock& block, SlotClearing clearing, Field field, size_t slot) {
  switch (clearing) {
    case SlotClearing::kNothing:
      break;
    case SlotClearing::kAllButLastByte:
      clear_field(block, field, slot, field_row(field).width - 1u);
      break;
    case SlotClearing::kWholeSlot:
      clear_field(block, field, slot);
      break;
  }
}

void store_name(const ListSection& list, std::string_view name, size_t n, ConfigBlock& block) {
  clear_slot(block, list.names_cleared, list.names, n);
  set_text(block, list.names, name, n);
}

// --- the plans' helpers ----------------------------------------------------------

using Values = std::vector<std::string>;
using Occurrence = ListOccurrence;

std::string text_at(const ConfigBlock& block, Field field, size_t slot = 0) {
  return std::string(get_text(block, field, slot));
}

// True when `line`, alone in its section, makes an entry named `name`.
bool reads_as(const ListSection& list, std::string_view line, std::string_view name) {
  const std::string file = std::string(line) + "\r\n";  // as the line is printed
  platform::MemoryPieces memory({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  ConfigLineSource source(memory.pieces());
  Diagnostics diagnostics({});
  LineCursor cursor(&source, diagnostics);
  ConfigBlock scratch = kBuiltinBlock;
  read_list_section(list.list, scratch, diagnostics, cursor);
  return get_int16(scratch, list.count) >= 1 && get_text(scratch, list.names, 0) == name;
}

// `line`, with a blank before it when it would be read as something else:
// a comment, the end line, a built-in index kind.
std::string guarded(const ListSection& list, std::string line, std::string_view name) {
  if (reads_as(list, line, name)) return line;
  return " " + line;
}

size_t count_of(const ListSection& list, const BlockGoal& goal) {
  const int32_t count = load_number(goal.target, list.count);
  const size_t slots = field_row(list.names).slots;
  return count < 0 ? 0 : std::min(static_cast<size_t>(count), slots);
}

// One past the last slot that holds anything.
size_t slots_in_use(const ListSection& list, const BlockGoal& goal) {
  for (size_t i = field_row(list.names).slots; i > 0; --i) {
    if (!zero_slot(goal.target, list.names, i - 1) || !zero_slot(goal.target, list.values, i - 1)) {
      return i;
    }
  }
  return 0;
}

// An earlier occurrence for the slots beyond the count, then the one that
// leaves the count.
std::vector<Occurrence> with_earlier(const Values& entries, size_t in_use, size_t count) {
  std::vector<Occurrence> occurrences;
  if (in_use > count) occurrences.push_back(entries);
  occurrences.push_back(Values(entries.begin(), entries.begin() + static_cast<long>(count)));
  return occurrences;
}

// Whether `line` is taken by one read of the section reader.
bool fits(const ListSection& list, std::string_view line) { return line.size() <= list.read_bytes; }

}  // namespace

// A built-in kind by its name, clearing the definition; any other line as
// a label and its definition.
bool store_index_entry(const ListSection& list, std::string_view line, size_t n, ConfigBlock& block,
                       Diagnostics& diagnostics) {
  for (const std::string_view kind : kIndexKinds) {
    if (!matches_key(line, kind)) continue;
    clear_slot(block, SlotClearing::kAllButLastByte, list.values, n);
    store_name(list, kind, n, block);
    return true;
  }
  return store_labelled_text(list, line, n, block, diagnostics);
}

// The index list: a definition is written without clearing its slot, so
// its earlier, longer texts come in earlier occurrences; a built-in kind
// clears it. A definition too long to go with its label in one read comes
// behind an empty label, and the label follows later with no definition.
std::vector<Occurrence> plan_index_entry(const ListSection& list, const BlockGoal& goal) {
  const size_t slots = field_row(list.names).slots;
  const size_t count = count_of(list, goal);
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
    slot.label = text_at(goal.target, list.names, i);
    const bool no_definition = zero_slot(goal.target, list.values, i);
    slot.kind = no_definition && !slot.label.empty() && reads_as(list, slot.label, slot.label);
    std::vector<TextLayer> layers;
    if (!same_slot(goal.target, goal.now, list.values, i) &&
        text_layers({goal.change(list.values, i)}, list.read_bytes - 1u, 'x', &layers)) {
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
  if (load_number(goal.target, list.set) != 0 && !any_definition) {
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

// A label (or extension) and its text: an empty text leaves the value slot
// and the set flag as they were.
bool store_labelled_text(const ListSection& list, std::string_view line, size_t n,
                         ConfigBlock& block, Diagnostics& diagnostics) {
  EntryLine entry;
  if (!split_entry_line(line, list.label_limit, &entry)) return false;
  if (list.dotted_label) {
    char dotted[kMostReadBytes + 1] = {'.'};
    std::copy(entry.label.begin(), entry.label.end(), dotted + 1);
    store_name(list, std::string_view(dotted, 1 + entry.label.size()), n, block);
  } else {
    store_name(list, entry.label, n, block);
  }
  if (!entry.value.empty()) {
    set_int16(block, list.set, 1);
    clear_slot(block, list.values_cleared, list.values, n);
    diagnostics.note_text_cut(list.values, entry.value);
    set_text(block, list.values, entry.value, n);  // cut to the slot's width less one
  }
  return true;
}

// Command lists and the auto-extent command list: each entry writes its
// name and, when it has one, its text, both cleared first. A text kept
// from an earlier entry (the later one had no text) may be too long to go
// with its label in one read: it then comes first behind an empty label.
std::vector<Occurrence> plan_labelled_text(const ListSection& list, const BlockGoal& goal) {
  const size_t count = count_of(list, goal);
  const size_t in_use = std::max(slots_in_use(list, goal), count);
  Values whole, text_first, label_after;
  bool split = false, split_beyond_count = false;
  for (size_t i = 0; i < in_use; ++i) {
    const std::string name = text_at(goal.target, list.names, i);
    std::string label = name;
    if (list.dotted_label && !label.empty()) label.erase(0, 1);
    const std::string text = text_at(goal.target, list.values, i);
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

// An extension and its number.
bool store_auto_extent_entry(const ListSection& list, std::string_view line, size_t n,
                             ConfigBlock& block, Diagnostics& diagnostics) {
  EntryLine entry;
  if (!split_entry_line(line, list.label_limit, &entry)) return false;
  store_name(list, entry.label, n, block);
  int16_t number = 0;
  const bool has_number = read_number(entry.value, &number);
  const bool in_range = has_number && number >= kAutoExtentLow && number <= kAutoExtentHigh;
  if (has_number) set_int16(block, list.set, 1);
  set_int16(block, list.values, in_range ? static_cast<int16_t>(number - 1) : int16_t{0}, n);
  // The 0 stored for any other value is the one the lowest number gives.
  if (!in_range) diagnostics.note(FindingKind::kFallback, read_word(entry.value), kAutoExtentLow);
  return true;
}

// The auto-extent list: a value without a number stores 0 and leaves the
// set flag; a number n of 1 to 10 stores n - 1.
std::vector<Occurrence> plan_auto_extent_entry(const ListSection& list, const BlockGoal& goal) {
  const size_t count = count_of(list, goal);
  const bool set = load_number(goal.target, list.set) != 0;
  const size_t in_use = std::max(slots_in_use(list, goal), count);
  Values entries;
  for (size_t i = 0; i < in_use; ++i) {
    const std::string name = text_at(goal.target, list.names, i);
    const std::string number =
        set ? decimal_text(load_number(goal.target, list.values, i) + 1) : "";
    entries.push_back(guarded(list, name + "=" + number, name));
  }
  if (set && in_use == 0) return {{"=1"}, {}};  // the flag without an entry left
  return with_earlier(entries, in_use, count);
}

// A pattern, no "=": every line is an entry.
bool store_wildcard_entry(const ListSection& list, std::string_view line, size_t n,
                          ConfigBlock& block, Diagnostics& diagnostics) {
  const std::string_view pattern = wildcard_pattern(line);
  if (diagnostics.checking()) {
    const std::string_view text = rest_of_line(line);
    const std::string_view written = text.substr(std::min(skip_blanks(line), text.size()));
    diagnostics.note_text_cut_at(written, pattern.size());
  }
  if (n == 0 && list.first_name) set_text(block, *list.first_name, pattern);
  store_name(list, pattern, n, block);
  set_int16(block, list.values, static_cast<int16_t>(n), n);
  set_int16(block, list.set, 1);
  return true;
}

// The wildcard list: every line is an entry and writes its pattern without
// clearing the slot (the first one also into default_wildcard), so a slot
// gets its earlier, longer patterns in earlier occurrences.
std::vector<Occurrence> plan_wildcard_entry(const ListSection& list, const BlockGoal& goal) {
  const size_t slots = field_row(list.names).slots;
  const size_t count = count_of(list, goal);
  // Written slots: the first one once anything was, the others by order.
  size_t touched = load_number(goal.target, list.set) != 0 ? 1 : 0;
  for (size_t i = 1; i < slots; ++i) {
    if (load_number(goal.target, list.values, i) != 0 || !zero_slot(goal.target, list.names, i)) {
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
                  ? text_layers({goal.change(list.names, 0), goal.change(*list.first_name)},
                                longest, 'x', &layers)
                  : text_layers({goal.change(list.names, i)}, longest, 'x', &layers);
    patterns[i] = ok ? texts_of(layers) : Values{text_at(goal.target, list.names, i)};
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

}  // namespace customizer
