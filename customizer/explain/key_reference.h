// The reference of the configuration language: for every key of both key
// groups and every list section, what it is for (key_descriptions.h), the
// values it takes, what any other value does and its built-in value, all
// worked out from the key and list tables, the block layout and the rules
// themselves, never kept by hand. The values come from each row's rule,
// range and fields; the built-in value is the value among them whose line,
// applied to the built-in block, leaves the key's fields as they are.
// Printed as text, or handed over as entries for a page to lay out, beside
// the values each key takes as data (form_values), for a form's controls.
#ifndef CUSTOMIZER_KEY_REFERENCE_H_
#define CUSTOMIZER_KEY_REFERENCE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/list_sections.h"
#include "customizer/explain/japanese_text.h"
#include "customizer/explain/key_descriptions.h"
#include "customizer/explain/key_reference_words.h"

namespace customizer {

// A phrase of the reference in `form`.
constexpr std::string_view in_form(Words code, ReferenceForm form) {
  return in_form(words_row(code).ja, words_row(code).en, form);
}

struct ReferenceLine {
  Words label;       // kValuesLabel, kOtherwiseLabel, kBuiltInLabel, kEntryLabel, kHoldsLabel
  std::string text;  // in the form asked for
};

// One key or list section of the reference.
struct KeyReference {
  std::string title;                 // the key as written; a section's start and end lines
  std::string summary;               // what it is for, one line
  std::vector<ReferenceLine> lines;  // its values, other values, built-in value
};

// The reference of the key or section that `description` names.
KeyReference key_reference(const KeyDescription& description, ReferenceForm form);

// What a key takes, as data: the kind of value, the numbers or words it
// takes, the bytes a text may have, and its built-in value as a line writes
// it.
enum class ValueKind : uint8_t {
  kNumbers,  // one of `numbers`
  kChoices,  // one of `words`
  kText,     // a text of least_bytes..most_bytes bytes
  kPieces,   // a comma list: up to `slots` pieces of up to most_bytes bytes
  kSection,  // a list section's start line: `list` tells its entries
};

struct FormValues {
  ValueKind kind = ValueKind::kSection;
  std::vector<int16_t> numbers;             // ascending
  std::span<const std::string_view> words;  // as the reference lists them
  size_t least_bytes = 0;
  size_t most_bytes = 0;
  size_t slots = 0;
  std::optional<List> list;
  // The built-in value: when `builtin_written`, the value (Shift-JIS bytes)
  // whose line leaves the key's fields as the built-in block holds them;
  // otherwise no line writes it, and `builtin` is what the first field holds
  // (a number in decimal, or the text's bytes). Empty for a section.
  bool builtin_written = false;
  std::string builtin;
};

// The values of the key or section that `description` names.
FormValues form_values(const KeyDescription& description);

// The keys and sections that names pick, in the order given. A name is a
// key in any letter case, with or without its "ROX@" and its "=" (TAB,
// rox@tab=), or a section by its start line, with or without the brackets
// (STARTCOMMAND, [startcommand]).
struct KeySelection {
  bool ok = true;
  size_t unknown = 0;        // when not ok: the first name that picks nothing
  std::string_view nearest;  // ... and the key or start line nearest to it, as --check
                             // hints it; empty when none is near
  std::vector<const KeyDescription*> keys;
};
KeySelection select_keys(std::span<const std::string_view> names);

// Text with LF line ends: every key and section under the headings of the
// example ROX.CFG, each entry behind a blank line.
std::string print_key_reference(ReferenceForm form);
// Text of the entries of `keys` alone, in their order, each behind a blank
// line but the first.
std::string print_key_reference(std::span<const KeyDescription* const> keys, ReferenceForm form);

}  // namespace customizer

#endif  // CUSTOMIZER_KEY_REFERENCE_H_
