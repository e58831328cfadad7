// The six list sections of the configuration file. A reader is called right
// after its start line has been recognised, takes the section's lines itself
// from the open configuration file, and leaves the file just after the last
// line it took, so that the main reader goes on from there. What tells the
// lists apart (end line, read size, line maximum, fields) is the table
// kListSections; how an entry line is stored is the one thing each list does
// in its own way.
#ifndef CUSTOMIZER_LIST_SECTIONS_H_
#define CUSTOMIZER_LIST_SECTIONS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "customizer/config_block.h"
#include "customizer/field_list.h"
#include "platform/dos_text_reader.h"

namespace customizer {

enum class CommandListKind : uint8_t { kCommand = 1, kCutAfterCommand = 2 };
enum class ExtentListKind : uint8_t { kAutoExtent = 1, kWildcard = 2, kAutoExtentCommand = 3 };

// Each reads from `config_file` up to the section's end line, its line
// maximum or the end of the file. The list's count is set to 0 first; a null
// `config_file` (a start line given as the direct line) then ends the section
// at once. Lines that are not taken stay in the file for the main reader.
void read_index_section(platform::DosTextReader* config_file, ConfigBlock& block);
void read_command_section(CommandListKind kind, platform::DosTextReader* config_file,
                          ConfigBlock& block);
void read_extent_section(ExtentListKind kind, platform::DosTextReader* config_file,
                         ConfigBlock& block);

// No key or list writes the label, so it marks a list that has no field of
// some role.
inline constexpr Field kNoField = Field::label;

// How an entry line of a list is read and stored.
enum class EntryForm : uint8_t {
  kIndex,              // built-in kind name, or label "=" definition
  kCommand,            // label "=" command text
  kAutoExtent,         // extension "=" number
  kWildcard,           // pattern, no "="
  kAutoExtentCommand,  // extension "=" command text
};

struct ListSection {
  std::string_view end_line;  // a line that begins with it ends the section
  uint8_t read_bytes;         // most bytes that one read takes
  uint8_t line_maximum;       // counted lines after which the section ends
  uint8_t label_limit;        // most bytes of a label or extension before its "="
  EntryForm entry;            // how an entry line is stored
  Field count;                // entries in use, from slot 0
  Field set;                  // becomes 1 once an entry with a value is stored
  Field names;                // label, extension or pattern of each entry
  Field values;               // definition, command text, number or order of each entry
  Field first_name;           // also takes the first entry's name, or kNoField
};

// The six lists, in the order: index, command, cut-after command, auto-extent,
// wildcard, auto-extent command.
inline constexpr ListSection kListSections[] = {
    {.end_line = "[ENDINDEX]",
     .read_bytes = 179,
     .line_maximum = 20,
     .label_limit = 24,
     .entry = EntryForm::kIndex,
     .count = Field::index_count,
     .set = Field::index_set,
     .names = Field::index_label,
     .values = Field::index_definition,
     .first_name = kNoField},
    {.end_line = "[ENDCOMMAND]",
     .read_bytes = 79,
     .line_maximum = 15,
     .label_limit = 24,
     .entry = EntryForm::kCommand,
     .count = Field::command_count,
     .set = Field::command_set,
     .names = Field::command_label,
     .values = Field::command_text,
     .first_name = kNoField},
    {.end_line = "[EndCutAfterCommand]",
     .read_bytes = 79,
     .line_maximum = 15,  // over 10 slots: entries after the tenth are skipped
     .label_limit = 24,
     .entry = EntryForm::kCommand,
     .count = Field::cut_after_command_count,
     .set = Field::cut_after_command_set,
     .names = Field::cut_after_command_label,
     .values = Field::cut_after_command_text,
     .first_name = kNoField},
    {.end_line = "[ENDAUTOEXTENT]",
     .read_bytes = 79,
     .line_maximum = 10,
     .label_limit = 3,
     .entry = EntryForm::kAutoExtent,
     .count = Field::auto_extent_count,
     .set = Field::auto_extent_set,
     .names = Field::auto_extent_ext,
     .values = Field::auto_extent_number,
     .first_name = kNoField},
    {.end_line = "[ENDWILDCARD]",
     .read_bytes = 79,
     .line_maximum = 20,
     .label_limit = 0,  // no label: the pattern is limited to the line's first 12 bytes
     .entry = EntryForm::kWildcard,
     .count = Field::wildcard_count,
     .set = Field::wildcard_set,
     .names = Field::wildcard_pattern,
     .values = Field::wildcard_order,
     .first_name = Field::default_wildcard},
    {.end_line = "[ENDAUTOEXTENTCOMMAND]",
     .read_bytes = 79,
     .line_maximum = 10,
     .label_limit = 3,
     .entry = EntryForm::kAutoExtentCommand,
     .count = Field::auto_extent_command_count,
     .set = Field::auto_extent_command_set,
     .names = Field::auto_extent_command_ext,
     .values = Field::auto_extent_command_text,
     .first_name = kNoField},
};

inline constexpr size_t kMostReadBytes = 179;

constexpr bool list_sections_fit() {
  for (const ListSection& section : kListSections) {
    if (section.read_bytes > kMostReadBytes || section.line_maximum == 0) return false;
  }
  return true;
}
static_assert(list_sections_fit());

constexpr const ListSection& index_section() { return kListSections[0]; }
constexpr const ListSection& command_section(CommandListKind kind) {
  return kListSections[kind == CommandListKind::kCommand ? 1 : 2];
}
constexpr const ListSection& extent_section(ExtentListKind kind) {
  return kListSections[kind == ExtentListKind::kAutoExtent ? 3
                       : kind == ExtentListKind::kWildcard ? 4
                                                           : 5];
}
static_assert(index_section().entry == EntryForm::kIndex);
static_assert(command_section(CommandListKind::kCutAfterCommand).count ==
              Field::cut_after_command_count);
static_assert(extent_section(ExtentListKind::kAutoExtent).entry == EntryForm::kAutoExtent);
static_assert(extent_section(ExtentListKind::kWildcard).entry == EntryForm::kWildcard);
static_assert(extent_section(ExtentListKind::kAutoExtentCommand).entry ==
              EntryForm::kAutoExtentCommand);

// Reads the section of `list`: the loop that all three readers above run.
void read_list_section(const ListSection& list, platform::DosTextReader* config_file,
                       ConfigBlock& block);

// The fields that a list section may write.
constexpr FieldList fields_written(const ListSection& section) {
  return section.first_name != kNoField
             ? writes(section.count, section.set, section.names, section.values, section.first_name)
             : writes(section.count, section.set, section.names, section.values);
}

}  // namespace customizer

#endif  // CUSTOMIZER_LIST_SECTIONS_H_
