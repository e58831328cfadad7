// The printer's plan for the lists: for each list section, the occurrences
// of the section (one start line, entry lines, the end line each) whose
// entries, read in order after the lines printed before them, give the
// target block's slots, earlier occurrences first where slots beyond the
// count hold entries or texts keep bytes of earlier, longer ones.
#ifndef CUSTOMIZER_LIST_ENTRY_PLAN_H_
#define CUSTOMIZER_LIST_ENTRY_PLAN_H_

#include <string>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/config/list_sections.h"

namespace customizer {

// The entry lines of one occurrence of a section, in order, each as the
// section reader is to read it (the printer cuts it to one read).
using ListOccurrence = std::vector<std::string>;

// The occurrences of `list` that turn the slots as `printed` holds them (the
// block that the lines printed so far make) into those of `target`.
std::vector<ListOccurrence> plan_list_entries(const ListSection& list, const ConfigBlock& target,
                                              const ConfigBlock& printed);

}  // namespace customizer

#endif  // CUSTOMIZER_LIST_ENTRY_PLAN_H_
