// The four kinds of list entry line (EntryForm), each with how it stores a
// line into a slot of its list and, beside that, the entry lines it offers
// the printer: the occurrences of its section (one start line, entry lines,
// the end line each) whose entries, read in order after the lines printed
// before them, give a block's slots, earlier occurrences first where slots
// beyond the count hold entries or texts keep bytes of earlier, longer ones.
#ifndef CUSTOMIZER_LIST_ENTRIES_H_
#define CUSTOMIZER_LIST_ENTRIES_H_

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/text_layers.h"

namespace customizer {

class Diagnostics;

// The entry lines of one occurrence of a section, in order, each as the
// section reader is to read it (the printer cuts it to one read).
using ListOccurrence = std::vector<std::string>;

// Stores what `line` yields into slot `n` of `list` and returns true, or
// returns false when the line yields no entry; the diagnostics are told what
// the store did not take as written.
using StoreEntry = bool (*)(const ListSection& list, std::string_view line, size_t n,
                            ConfigBlock& block, Diagnostics& diagnostics);
// The occurrences of `list` that turn its slots as `goal.now` holds them
// into those of `goal.target`.
using PlanEntries = std::vector<ListOccurrence> (*)(const ListSection& list, const BlockGoal& goal);

// Each form of EntryForm by its name: store_* stores, plan_* inverts.
bool store_index_entry(const ListSection& list, std::string_view line, size_t n, ConfigBlock& block,
                       Diagnostics& diagnostics);
std::vector<ListOccurrence> plan_index_entry(const ListSection& list, const BlockGoal& goal);
bool store_labelled_text(const ListSection& list, std::string_view line, size_t n,
                         ConfigBlock& block, Diagnostics& diagnostics);
std::vector<ListOccurrence> plan_labelled_text(const ListSection& list, const BlockGoal& goal);
bool store_auto_extent_entry(const ListSection& list, std::string_view line, size_t n,
                             ConfigBlock& block, Diagnostics& diagnostics);
std::vector<ListOccurrence> plan_auto_extent_entry(const ListSection& list, const BlockGoal& goal);
bool store_wildcard_entry(const ListSection& list, std::string_view line, size_t n,
                          ConfigBlock& block, Diagnostics& diagnostics);
std::vector<ListOccurrence> plan_wildcard_entry(const ListSection& list, const BlockGoal& goal);

struct EntryFormRow {
  EntryForm form;    // must equal the row's index
  StoreEntry store;  // how a line is stored
  PlanEntries plan;  // the lines that store a block's slots
};

inline constexpr EntryFormRow kEntryForms[] = {
    {EntryForm::kIndex, store_index_entry, plan_index_entry},
    {EntryForm::kLabelledText, store_labelled_text, plan_labelled_text},
    {EntryForm::kAutoExtent, store_auto_extent_entry, plan_auto_extent_entry},
    {EntryForm::kWildcard, store_wildcard_entry, plan_wildcard_entry},
};

constexpr bool entry_forms_in_order() {
  for (size_t i = 0; i < std::size(kEntryForms); ++i) {
    if (static_cast<size_t>(kEntryForms[i].form) != i) return false;
  }
  return std::size(kEntryForms) == static_cast<size_t>(EntryForm::kWildcard) + 1;
}
static_assert(entry_forms_in_order());

constexpr const EntryFormRow& entry_form(EntryForm form) {
  return kEntryForms[static_cast<size_t>(form)];
}

}  // namespace customizer

#endif  // CUSTOMIZER_LIST_ENTRIES_H_
