// The section loop shared by the six lists: lines up to the end line, the
// line maximum or the end of the input, each stored by its list's entry form
// (list_entries.h).
#include "customizer/config/list_sections.h"

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/line_cursor.h"
#include "customizer/config/list_entries.h"
#include "customizer/config/setting_values.h"

namespace customizer {

void read_list_section(List which, ConfigBlock& block, Diagnostics& diagnostics,
                       LineCursor& cursor) {
  const ListSection& list = list_section(which);
  set_int16(block, list.count, 0);
  if (!cursor.lines_follow()) return;
  const size_t slots = field_row(list.names).slots;
  size_t entries = 0;
  char buffer[kMostReadBytes + 1];
  for (size_t counted = 0; counted < list.line_maximum;) {
    std::string_view line;
    if (cursor.next_list_line(std::span(buffer, list.read_bytes + 1u), &line) == 0) {
      diagnostics.list_ended(ListEnd::kEndOfInput, list.end_line, 0);  // the end, or a read error
      return;
    }
    if (line.starts_with(';')) continue;  // a comment: not counted
    if (matches_key(line, list.end_line)) {
      diagnostics.list_ended(ListEnd::kEndLine, list.end_line, 0);
      return;
    }
    ++counted;
    // A list with fewer slots than lines skips the entries that do not fit.
    if (entries >= slots) {
      diagnostics.note(FindingKind::kListFull, {}, static_cast<int>(slots));
    } else if (entry_form(list.entry).store(list, line, entries, block, diagnostics)) {
      ++entries;
      set_int16(block, list.count, static_cast<int16_t>(entries));
    } else {
      diagnostics.note(FindingKind::kEntryNotTaken, {}, list.label_limit);
    }
  }
  diagnostics.list_ended(ListEnd::kLineMaximum, list.end_line, list.line_maximum);
}

}  // namespace customizer
