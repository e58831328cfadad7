// Planning the entry lines of the list sections for the printer: each kind
// of list writes its slots in its own way, so each has its own plan.
#include "customizer/explain/list_entry_plan.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/line_cursor.h"
#include "customizer/config/setting_values.h"
#include "customizer/explain/text_layers.h"
#include "platform/byte_pieces.h"

namespace customizer {
namespace {

using Values = std::vector<std::string>;
using Occurrence = ListOccurrence;

std::string text_at(const ConfigBlock& block, Field field, size_t slot = 0) {
  return std::string(get_text(block, field, slot));
}

class ListPlanner {
 public:
  ListPlanner(const ConfigBlock& target, const ConfigBlock& printed)
      : target_(target), printed_(printed) {}

  std::vector<Occurrence> plan(const ListSection& list) const {
    switch (list.entry) {
      case EntryForm::kIndex:
        return index_occurrences(list);
      case EntryForm::kLabelledText:
        return plain_occurrences(list);
      case EntryForm::kAutoExtent:
        return auto_extent_occurrences(list);
      case EntryForm::kWildcard:
        return wildcard_occurrences(list);
    }
    return {};
  }

 private:
  SlotChange change(Field field, size_t slot = 0) const {
    return {field_bytes(target_, field, slot), field_bytes(printed_, field, slot)};
  }

  // True when `line`, alone in its section, makes an entry named `name`.
  static bool reads_as(const ListSection& list, std::string_view line, std::string_view name) {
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
      const std::string number = set ? decimal_text(load_number(target_, list.values, i) + 1) : "";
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
      if (!same_slot(target_, printed_, list.values, i) &&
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

  const ConfigBlock& target_;
  const ConfigBlock& printed_;  // what the lines printed so far make
};

}  // namespace

std::vector<ListOccurrence> plan_list_entries(const ListSection& list, const ConfigBlock& target,
                                              const ConfigBlock& printed) {
  return ListPlanner(target, printed).plan(list);
}

}  // namespace customizer
