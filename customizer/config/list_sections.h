// The six list sections of the configuration file. A reader is called right
// after its start line has been recognised, asks the line cursor for the
// section's lines, and stops just after the last line it took, so that the
// main reader goes on from there. What tells the lists apart (end line, read
// size, line maximum, fields, which slot bytes a store clears) is the table
// kListSections, indexed by List; how an entry line is read is the one thing
// each kind of list does in its own way (its EntryForm, list_entries.h).
#ifndef CUSTOMIZER_LIST_SECTIONS_H_
#define CUSTOMIZER_LIST_SECTIONS_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/field_list.h"

namespace customizer {

class Diagnostics;
class LineCursor;

// The six lists; each indexes its row of kListSections, and a section start
// row of either key group names the list its line leads to.
enum class List : uint8_t {
  kIndex,
  kCommand,
  kCutAfterCommand,
  kAutoExtent,
  kWildcard,
  kAutoExtentCommand,
};

// How an entry line of a list is read and stored.
enum class EntryForm : uint8_t {
  kIndex,         // built-in kind name, or label "=" definition text
  kLabelledText,  // label (or extension) "=" text
  kAutoExtent,    // extension "=" number
  kWildcard,      // pattern, no "="
};

// What a store sets to 0 in a slot before it writes its text there.
enum class SlotClearing : uint8_t {
  kNothing,         // the bytes behind the new text's NUL keep what they held
  kAllButLastByte,  // all but the slot's last byte, which keeps what it held
  kWholeSlot,       // every byte of the slot
};

struct ListSection {
  List list;                    // must equal the row's index in kListSections
  std::string_view end_line;    // a line that begins with it ends the section
  uint8_t read_bytes;           // most bytes that one read takes
  uint8_t line_maximum;         // counted lines after which the section ends
  uint8_t label_limit;          // most bytes of a label or extension before its "="
  EntryForm entry;              // how an entry line is stored
  bool dotted_label;            // the label is stored behind a "."
  SlotClearing names_cleared;   // before a label or extension is stored
  SlotClearing values_cleared;  // before a text value is stored
  Field count;                  // entries in use, from slot 0
  Field set;                    // becomes 1 once an entry with a value is stored
  Field names;                  // label, extension or pattern of each entry
  Field values;                 // definition, command text, number or order of each entry
  std::optional<Field> first_name = std::nullopt;  // also takes the first entry's name
};

// The built-in index kinds, stored by their name as written here whatever
// the letter case of the line.
inline constexpr std::string_view kIndexKinds[] = {
    "ROX\x8E\xAF\x95\xCA\xB2\xDD\xC3\xDE\xAF\xB8\xBD",            // ROX識別ｲﾝﾃﾞｯｸｽ
    "NIFTY\x89\xEF\x8B\x63\x8E\xBA\xB2\xDD\xC3\xDE\xAF\xB8\xBD",  // NIFTY会議室ｲﾝﾃﾞｯｸｽ
    "NIFTY-HP\xB2\xDD\xC3\xDE\xAF\xB8\xBD",                       // NIFTY-HPｲﾝﾃﾞｯｸｽ
};
static_assert(kIndexKinds[0].size() == 14 && kIndexKinds[1].size() == 18 &&
              kIndexKinds[2].size() == 15);

inline constexpr size_t kPatternEnd = 12;  // a wildcard pattern ends at the line's 12th byte

// An auto-extent number 1..10 is stored less one; any other number as 0.
inline constexpr int16_t kAutoExtentLow = 1;
inline constexpr int16_t kAutoExtentHigh = 10;

inline constexpr ListSection kListSections[] = {
    {.list = List::kIndex,
     .end_line = "[ENDINDEX]",
     .read_bytes = 179,
     .line_maximum = 20,
     .label_limit = 24,
     .entry = EntryForm::kIndex,
     .dotted_label = false,
     .names_cleared = SlotClearing::kAllButLastByte,
     .values_cleared = SlotClearing::kNothing,
     .count = Field::index_count,
     .set = Field::index_set,
     .names = Field::index_label,
     .values = Field::index_definition},
    {.list = List::kCommand,
     .end_line = "[ENDCOMMAND]",
     .read_bytes = 79,
     .line_maximum = 15,
     .label_limit = 24,
     .entry = EntryForm::kLabelledText,
     .dotted_label = false,
     .names_cleared = SlotClearing::kAllButLastByte,
     .values_cleared = SlotClearing::kAllButLastByte,
     .count = Field::command_count,
     .set = Field::command_set,
     .names = Field::command_label,
     .values = Field::command_text},
    {.list = List::kCutAfterCommand,
     .end_line = "[EndCutAfterCommand]",
     .read_bytes = 79,
     .line_maximum = 15,  // over 10 slots: entries after the tenth are skipped
     .label_limit = 24,
     .entry = EntryForm::kLabelledText,
     .dotted_label = false,
     .names_cleared = SlotClearing::kAllButLastByte,
     .values_cleared = SlotClearing::kAllButLastByte,
     .count = Field::cut_after_command_count,
     .set = Field::cut_after_command_set,
     .names = Field::cut_after_command_label,
     .values = Field::cut_after_command_text},
    {.list = List::kAutoExtent,
     .end_line = "[ENDAUTOEXTENT]",
     .read_bytes = 79,
     .line_maximum = 10,
     .label_limit = 3,
     .entry = EntryForm::kAutoExtent,
     .dotted_label = false,
     .names_cleared = SlotClearing::kWholeSlot,
     .values_cleared = SlotClearing::kNothing,  // a number, not a text
     .count = Field::auto_extent_count,
     .set = Field::auto_extent_set,
     .names = Field::auto_extent_ext,
     .values = Field::auto_extent_number},
    {.list = List::kWildcard,
     .end_line = "[ENDWILDCARD]",
     .read_bytes = 79,
     .line_maximum = 20,
     .label_limit = 0,  // no label: the pattern is limited to the line's first 12 bytes
     .entry = EntryForm::kWildcard,
     .dotted_label = false,
     .names_cleared = SlotClearing::kNothing,
     .values_cleared = SlotClearing::kNothing,  // the order, a number
     .count = Field::wildcard_count,
     .set = Field::wildcard_set,
     .names = Field::wildcard_pattern,
     .values = Field::wildcard_order,
     .first_name = Field::default_wildcard},
    {.list = List::kAutoExtentCommand,
     .end_line = "[ENDAUTOEXTENTCOMMAND]",
     .read_bytes = 79,
     .line_maximum = 10,
     .label_limit = 3,
     .entry = EntryForm::kLabelledText,
     .dotted_label = true,
     .names_cleared = SlotClearing::kWholeSlot,
     .values_cleared = SlotClearing::kWholeSlot,
     .count = Field::auto_extent_command_count,
     .set = Field::auto_extent_command_set,
     .names = Field::auto_extent_command_ext,
     .values = Field::auto_extent_command_text},
};

constexpr const ListSection& list_section(List list) {
  return kListSections[static_cast<size_t>(list)];
}

// The most bytes that one read of any list takes: its line buffer's size less one.
constexpr size_t most_read_bytes() {
  size_t most = 0;
  for (const ListSection& section : kListSections) {
    most = section.read_bytes > most ? section.read_bytes : most;
  }
  return most;
}
inline constexpr size_t kMostReadBytes = most_read_bytes();

// Every row in its List's place, with a line maximum, a label shorter than
// a read, and a dotted label that fits its slot with its NUL.
constexpr bool list_sections_fit() {
  for (size_t i = 0; i < std::size(kListSections); ++i) {
    const ListSection& section = kListSections[i];
    if (static_cast<size_t>(section.list) != i || section.line_maximum == 0) return false;
    if (section.label_limit >= section.read_bytes) return false;
    if (section.dotted_label && 1u + section.label_limit + 1u > field_row(section.names).width) {
      return false;
    }
  }
  return std::size(kListSections) == static_cast<size_t>(List::kAutoExtentCommand) + 1;
}
static_assert(list_sections_fit());

// Reads the section of `list` into `block` from the cursor's next lines, up
// to the section's end line, its line maximum or the end of the input. The
// list's count is set to 0 first; a cursor of lone lines (a start line given
// as the direct line) then ends the section at once. Lines that are not
// taken stay for the main reader. The diagnostics are told what the list did
// not take. (Within config/; compile() is the way in.)
void read_list_section(List list, ConfigBlock& block, Diagnostics& diagnostics, LineCursor& cursor);

// The fields that the section of `list` may write.
constexpr FieldList fields_written(const ListSection& section) {
  FieldList fields = writes(section.count, section.set, section.names, section.values);
  if (section.first_name) fields.fields[fields.size++] = *section.first_name;
  return fields;
}

}  // namespace customizer

#endif  // CUSTOMIZER_LIST_SECTIONS_H_
