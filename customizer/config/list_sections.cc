// The section loop shared by the six lists, and how each kind of list stores
// an entry line. Lines are byte strings: labels, extensions and patterns are
// limited in bytes, and their letter case is kept.
#include "customizer/config/list_sections.h"

#include <algorithm>

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/line_cursor.h"
#include "customizer/config/setting_values.h"

namespace customizer {
namespace {

// The built-in index kinds, stored by their name as written here whatever
// the letter case of the line.
constexpr std::string_view kIndexKinds[] = {
    "ROX\x8E\xAF\x95\xCA\xB2\xDD\xC3\xDE\xAF\xB8\xBD",            // ROX識別ｲﾝﾃﾞｯｸｽ
    "NIFTY\x89\xEF\x8B\x63\x8E\xBA\xB2\xDD\xC3\xDE\xAF\xB8\xBD",  // NIFTY会議室ｲﾝﾃﾞｯｸｽ
    "NIFTY-HP\xB2\xDD\xC3\xDE\xAF\xB8\xBD",                       // NIFTY-HPｲﾝﾃﾞｯｸｽ
};
static_assert(kIndexKinds[0].size() == 14 && kIndexKinds[1].size() == 18 &&
              kIndexKinds[2].size() == 15);

constexpr size_t kPatternEnd = 12;  // a wildcard pattern ends at the line's 12th byte

// An auto-extent number 1..10 is stored less one; any other number as 0.
constexpr int16_t kAutoExtentLow = 1;
constexpr int16_t kAutoExtentHigh = 10;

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

// Each stores what `line` yields into slot `n` of its list and returns true,
// or returns false when the line yields no entry.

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

bool store_entry(const ListSection& list, std::string_view line, size_t n, ConfigBlock& block,
                 Diagnostics& diagnostics) {
  switch (list.entry) {
    case EntryForm::kIndex:
      return store_index_entry(list, line, n, block, diagnostics);
    case EntryForm::kLabelledText:
      return store_labelled_text(list, line, n, block, diagnostics);
    case EntryForm::kAutoExtent:
      return store_auto_extent_entry(list, line, n, block, diagnostics);
    case EntryForm::kWildcard:
      return store_wildcard_entry(list, line, n, block, diagnostics);
  }
  return false;
}

}  // namespace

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
    } else if (store_entry(list, line, entries, block, diagnostics)) {
      ++entries;
      set_int16(block, list.count, static_cast<int16_t>(entries));
    } else {
      diagnostics.note(FindingKind::kEntryNotTaken, {}, list.label_limit);
    }
  }
  diagnostics.list_ended(ListEnd::kLineMaximum, list.end_line, list.line_maximum);
}

}  // namespace customizer
