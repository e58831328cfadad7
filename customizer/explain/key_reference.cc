// The key reference. Each rule of key_rules.h has its row of kRuleReferences
// below: the values it takes (walked from the key row's range, or the rule's
// own choices) and the phrases that tell them and what the rule does with any
// other value, filled from the row. The built-in value is found by trying
// each value the key takes on the built-in block; a text key tries the text
// its field holds. List sections are told from their rows of kListSections.
#include "customizer/explain/key_reference.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>

#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/config/key_rules.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"
#include "customizer/explain/key_hints.h"

namespace customizer {
namespace {

constexpr std::string_view kKeyPrefix = "ROX@";
constexpr std::string_view kIndent = "    ";

// The values a rule takes as written, beyond a row's range.
enum class Candidates : uint8_t {
  kRange,               // low..high
  kRangeButEighths,     // low..high but for the multiples of 8 (no colour)
  kTabWidths,           // the widths of kTabShifts
  kOneOrTwo,            // 1, 2
  kZero,                // 0
  kChoiceYesNo,         // the words YES, NO
  kChoiceBlinkReverse,  // the words BLINK, REVERSE
  kChoiceButtons,       // the first characters 1, 2, 3
  kFieldText,           // a text: the one its field holds is tried
  kListPieces,          // a comma list: the pieces its slots hold are tried
};

constexpr int16_t kOneOrTwoNumbers[] = {1, 2};
constexpr std::string_view kYesNoWords[] = {"YES", "NO"};
constexpr std::string_view kBlinkReverseWords[] = {"BLINK", "REVERSE"};
constexpr std::string_view kButtonWords[] = {"1", "2", "3"};

// What fills a phrase's next "%s".
enum class Fill : uint8_t {
  kEnd,              // no more
  kValues,           // the values taken, as the reference lists them
  kFirstValue,       // the first of them
  kLow,              // the row's low..high
  kHigh,             //
  kFallback,         // the row's fallback, which a number stands for
  kFallbackPlusOne,  // the number that stores the fallback, for a rule that stores less one
  kTextBytes,        // what the first field keeps: its width less one
  kFieldWidth,       // the first field's width
  kProgramBytes,     // what the second field keeps: its width less one
  kSlots,            // the first field's slots
  kPieceBytes,       // the longest piece of a comma list
  kSwitchedKey,      // the key the third field is named for
};

struct RuleReference {
  KeyRule rule;  // must equal the row's index in kRuleReferences
  Candidates candidates;
  Words values;  // tells the values taken
  Fill values_fills[3];
  Words otherwise;  // tells what any other value does
  Fill otherwise_fills[5];
  Fill least_bytes;  // a text's least and most bytes (a comma list's: of a piece)
  Fill most_bytes;
};

// The rows are written in a lambda so that the enumerators can be named bare.
inline constexpr auto kRuleReferences = [] {
  using enum Candidates;
  using enum Words;
  using enum Fill;
  // clang-format off
  return std::to_array<RuleReference>({
      // rule, values taken, their phrase and fills, the phrase for any other value and its fills, a text's bytes
      {KeyRule::kRange,             kRange,              kNumbers,        {kValues},                   kTakenAs,          {kFallback},                                       kEnd,  kEnd},
      {KeyRule::kRangeLessOne,      kRange,              kNumbers,        {kValues},                   kTakenAs,          {kFallbackPlusOne},                                kEnd,  kEnd},
      {KeyRule::kRangePlus0x20,     kRange,              kNumbers,        {kValues},                   kTakenAs,          {kFallback},                                       kEnd,  kEnd},
      {KeyRule::kKilobytes,         kRange,              kKilobytes,      {kValues},                   kTakenAs,          {kFallback},                                       kEnd,  kEnd},
      {KeyRule::kSignedChoice,      kOneOrTwo,           kNumbers,        {kValues},                   kTakenAs,          {kFirstValue},                                     kEnd,  kEnd},
      {KeyRule::kZeroStoresOne,     kZero,               kTurnsOn,        {kValues},                   kNothingElse,      {},                                                kEnd,  kEnd},
      {KeyRule::kScrollSpeed,       kRange,              kNumbers,        {kValues},                   kTakenAs,          {kFallback},                                       kEnd,  kEnd},
      {KeyRule::kTabWidth,          kTabWidths,          kNumbers,        {kValues},                   kTakenAs,          {kFallback},                                       kEnd,  kEnd},
      {KeyRule::kTabMode,           kRange,              kTabModeNumbers, {kValues},                   kTakenAs,          {kFallback},                                       kEnd,  kEnd},
      {KeyRule::kColourGroup,       kRangeButEighths,    kColourGroups,   {kValues},                   kTakenAsGroupKept, {kFallbackPlusOne},                                kEnd,  kEnd},
      {KeyRule::kMouseSpeed,        kRange,              kNumbers,        {kValues},                   kTakenAs,          {kFallback},                                       kEnd,  kEnd},
      {KeyRule::kYesNo,             kChoiceYesNo,        kYesNo,          {kValues},                   kNoOtherWord,      {},                                                kEnd,  kEnd},
      {KeyRule::kBlinkReverse,      kChoiceBlinkReverse, kBlinkReverse,   {kValues},                   kNoOtherWord,      {},                                                kEnd,  kEnd},
      {KeyRule::kRightButton,       kChoiceButtons,      kFirstCharacter, {kValues},                   kStoresZero,       {},                                                kEnd,  kEnd},
      {KeyRule::kCommandAndProgram, kFieldText,          kCommandLine,    {kTextBytes, kProgramBytes}, kCutCommand,       {},                                                kEnd,  kTextBytes},
      {KeyRule::kTreeCommand,       kFieldText,          kCommandText,    {kTextBytes},                kCut,              {},                                                kEnd,  kTextBytes},
      {KeyRule::kBinaryEditor,      kFieldText,          kTwoWords,       {kTextBytes},                kCutTwoWords,      {},                                                kEnd,  kTextBytes},
      {KeyRule::kEditTopLine,       kFieldText,          kWord,           {kTextBytes},                kCutWord,          {},                                                kEnd,  kTextBytes},
      {KeyRule::kAcceptedText,      kFieldText,          kTextOfLengths,  {kLow, kHigh},               kSwitchedOff,      {},                                                kLow,  kHigh},
      {KeyRule::kCutFileName,       kFieldText,          kText,           {kTextBytes},                kCutAnywhere,      {kTextBytes},                                      kEnd,  kTextBytes},
      {KeyRule::kCutFileChar,       kFieldText,          kWord,           {kFieldWidth},               kLongWordIgnored,  {},                                                kEnd,  kFieldWidth},
      {KeyRule::kExtentList,        kListPieces,         kExtensions,     {kSlots, kPieceBytes},       kPiecesSkipped,    {kSlots},                                          kEnd,  kPieceBytes},
      {KeyRule::kPositionList,      kListPieces,         kPositions,      {kSlots, kLow, kHigh},       kPositionsSkipped, {kLow, kHigh, kSwitchedKey, kPieceBytes, kSlots},kEnd,  kPieceBytes},
      {KeyRule::kListSection,       kListPieces,         kNone,           {},                          kNone,             {},                                                kEnd,  kEnd},
  });
  // clang-format on
}();

constexpr bool rule_references_in_order() {
  for (size_t i = 0; i < std::size(kRuleReferences); ++i) {
    if (static_cast<size_t>(kRuleReferences[i].rule) != i) return false;
  }
  return std::size(kRuleReferences) == std::size(kRuleShapes);
}
static_assert(rule_references_in_order());

constexpr const RuleReference& rule_reference(KeyRule rule) {
  return kRuleReferences[static_cast<size_t>(rule)];
}

// Each "%s" of `pattern` replaced, in order, by the next of `args`.
std::string fill(std::string_view pattern, std::span<const std::string> args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      if (next < args.size()) out += args[next];
      ++next;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string fill(Words code, ReferenceForm form, std::initializer_list<std::string> args) {
  return fill(in_form(code, form), std::span(args.begin(), args.size()));
}

std::string decimal(size_t number) { return decimal_text(static_cast<int32_t>(number)); }

// Block bytes as the form can show them: the Shift-JIS form shows them as
// they are; the others show printable ASCII and each other byte as \xNN.
std::string shown_bytes(std::string_view bytes, ReferenceForm form) {
  if (!form.english && form.encoding == platform::MessageEncoding::kShiftJis) {
    return std::string(bytes);
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown;
}

// --- the values a key takes ---------------------------------------------------

// The numbers a number rule takes, ascending; none for other rules.
std::vector<int16_t> numbers_taken(const KeyRow& row) {
  std::vector<int16_t> numbers;
  switch (rule_reference(row.rule).candidates) {
    case Candidates::kRange:
    case Candidates::kRangeButEighths:
      for (int32_t n = row.low; n <= row.high; ++n) {
        if (rule_reference(row.rule).candidates == Candidates::kRangeButEighths && n % 8 == 0) {
          continue;
        }
        numbers.push_back(static_cast<int16_t>(n));
      }
      break;
    case Candidates::kTabWidths:
      for (const TabShift& entry : kTabShifts) numbers.push_back(entry.width);
      std::sort(numbers.begin(), numbers.end());
      break;
    case Candidates::kOneOrTwo:
      numbers.assign(std::begin(kOneOrTwoNumbers), std::end(kOneOrTwoNumbers));
      break;
    case Candidates::kZero:
      numbers.push_back(0);
      break;
    default:
      break;
  }
  return numbers;
}

std::span<const std::string_view> words_taken(const KeyRow& row) {
  switch (rule_reference(row.rule).candidates) {
    case Candidates::kChoiceYesNo:
      return kYesNoWords;
    case Candidates::kChoiceBlinkReverse:
      return kBlinkReverseWords;
    case Candidates::kChoiceButtons:
      return kButtonWords;
    default:
      return {};
  }
}

// The numbers as runs: three or more in a row as "low to high", the others
// one by one, all separated by ", ".
std::string runs_text(const std::vector<int16_t>& numbers, ReferenceForm form) {
  std::string text;
  for (size_t i = 0; i < numbers.size();) {
    size_t end = i + 1;
    while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1) ++end;
    if (!text.empty()) text += ", ";
    if (end - i >= 3) {
      text += fill(Words::kRun, form, {decimal_text(numbers[i]), decimal_text(numbers[end - 1])});
      i = end;
    } else {
      text += decimal_text(numbers[i]);
      ++i;
    }
  }
  return text;
}

std::string values_text(const KeyRow& row, ReferenceForm form) {
  const std::vector<int16_t> numbers = numbers_taken(row);
  if (!numbers.empty()) return runs_text(numbers, form);
  std::string text;
  for (const std::string_view word : words_taken(row)) {
    if (!text.empty()) text += ", ";
    text += word;
  }
  return text;
}

std::string first_value(const KeyRow& row) {
  const std::vector<int16_t> numbers = numbers_taken(row);
  if (!numbers.empty()) return decimal_text(numbers[0]);
  const std::span<const std::string_view> words = words_taken(row);
  return words.empty() ? std::string() : std::string(words[0]);
}

// The number a fill stands for, for the fills that are numbers.
size_t fill_number(Fill what, const KeyRow& row) {
  switch (what) {
    case Fill::kLow:
      return static_cast<size_t>(row.low);
    case Fill::kHigh:
      return static_cast<size_t>(row.high);
    case Fill::kTextBytes:
      return field_row(row.fields[0]).width - 1u;
    case Fill::kFieldWidth:
      return field_row(row.fields[0]).width;
    case Fill::kProgramBytes:
      return field_row(row.fields[1]).width - 1u;
    case Fill::kSlots:
      return field_row(row.fields[0]).slots;
    case Fill::kPieceBytes:
      return row.piece_bytes;
    default:
      return 0;
  }
}

std::string fill_value(Fill what, const KeyRow& row, ReferenceForm form) {
  switch (what) {
    case Fill::kEnd:
      break;
    case Fill::kValues:
      return values_text(row, form);
    case Fill::kFirstValue:
      return first_value(row);
    case Fill::kLow:
      return decimal_text(row.low);
    case Fill::kHigh:
      return decimal_text(row.high);
    case Fill::kFallback:
      return decimal_text(row.fallback);
    case Fill::kFallbackPlusOne:
      return decimal_text(row.fallback + 1);
    case Fill::kTextBytes:
    case Fill::kFieldWidth:
    case Fill::kProgramBytes:
    case Fill::kSlots:
    case Fill::kPieceBytes:
      return decimal(fill_number(what, row));
    case Fill::kSwitchedKey:
      return std::string(key_named_for(row.fields[2]));
  }
  return {};
}

template <size_t N>
std::string phrase(Words code, const Fill (&fills)[N], const KeyRow& row, ReferenceForm form) {
  std::vector<std::string> args;
  for (const Fill what : fills) {
    if (what == Fill::kEnd) break;
    args.push_back(fill_value(what, row, form));
  }
  return fill(in_form(code, form), args);
}

// --- the built-in value -------------------------------------------------------

// True when the line `row.key` `value` leaves every field of the row as
// the built-in block holds it.
bool keeps_builtin(const KeyRow& row, std::string_view value) {
  ConfigBlock block = kBuiltinBlock;
  compile(ConfigSource::of_line(std::string(row.key) + std::string(value) + "\n"), block);
  for (const Field field : row.fields) {
    for (size_t slot = 0; slot < field_row(field).slots; ++slot) {
      if (!same_slot(block, kBuiltinBlock, field, slot)) return false;
    }
  }
  return true;
}

// The value a comma list's slots in use hold, as a line writes it.
std::string list_value(const KeyRow& row) {
  const Field list = row.fields[0];
  const int32_t count = load_number(kBuiltinBlock, row.fields[1]);
  std::string value;
  for (int32_t i = 0; i < count && static_cast<size_t>(i) < field_row(list).slots; ++i) {
    if (i > 0) value += ',';
    const size_t slot = static_cast<size_t>(i);
    value += is_number_field(list) ? decimal_text(load_number(kBuiltinBlock, list, slot) + 1)
                                   : std::string(get_text(kBuiltinBlock, list, slot));
  }
  return value;
}

// The built-in value: the first value the key takes whose line leaves its
// fields as the built-in block holds them (written), or else what the first
// field holds, which no line writes.
struct BuiltinValue {
  bool written = false;
  std::string value;
};

BuiltinValue builtin_value(const KeyRow& row) {
  const Field first = row.fields[0];
  const Candidates candidates = rule_reference(row.rule).candidates;
  std::vector<std::string> values;
  for (const int16_t n : numbers_taken(row)) values.push_back(decimal_text(n));
  for (const std::string_view word : words_taken(row)) values.emplace_back(word);
  if (candidates == Candidates::kFieldText) values.emplace_back(get_text(kBuiltinBlock, first));
  if (candidates == Candidates::kListPieces) values.push_back(list_value(row));
  for (std::string& value : values) {
    if (keeps_builtin(row, value)) return {true, std::move(value)};
  }
  return {false, is_number_field(first) ? decimal_text(load_number(kBuiltinBlock, first))
                                        : std::string(get_text(kBuiltinBlock, first))};
}

std::string builtin_text(const KeyRow& row, ReferenceForm form) {
  if (rule_reference(row.rule).candidates == Candidates::kListPieces &&
      load_number(kBuiltinBlock, row.fields[1]) == 0) {
    return std::string(in_form(Words::kNone, form));
  }
  const BuiltinValue builtin = builtin_value(row);
  if (!builtin.written) return fill(Words::kOnlyBuiltIn, form, {shown_bytes(builtin.value, form)});
  if (builtin.value.empty()) return std::string(in_form(Words::kEmptyText, form));
  return shown_bytes(builtin.value, form);
}

// --- entries -------------------------------------------------------------------

const KeyRow* key_row(std::string_view key) {
  const KeyRow* found = nullptr;
  for_each_setting_key([&](const KeyRow& row) {
    if (found == nullptr && row.key == key) found = &row;
  });
  return found;
}

std::string summary(const KeyDescription& description, const KeyRow& row, ReferenceForm form) {
  const std::string_view own = in_form(description.ja, description.en, form);
  if (!own.empty()) return std::string(own);
  return fill(Words::kFieldOnly, form, {field_row(row.fields[0]).name});
}

void add_line(KeyReference& reference, Words label, std::string text) {
  reference.lines.push_back({label, std::move(text)});
}

void describe_key(const KeyRow& row, ReferenceForm form, KeyReference& reference) {
  const RuleReference& rule = rule_reference(row.rule);
  add_line(reference, Words::kValuesLabel, phrase(rule.values, rule.values_fills, row, form));
  add_line(reference, Words::kOtherwiseLabel,
           phrase(rule.otherwise, rule.otherwise_fills, row, form));
  add_line(reference, Words::kBuiltInLabel, builtin_text(row, form));
}

std::string index_kinds(ReferenceForm form) {
  std::string kinds;
  for (const JapaneseText& kind : kIndexKindNames) {
    if (!kinds.empty()) kinds += ", ";
    kinds += kind.in(form.encoding);
  }
  return kinds;
}

std::string entry_text(const ListSection& list, ReferenceForm form) {
  const std::string label = decimal(list.label_limit);
  switch (list.entry) {
    case EntryForm::kIndex:
      return fill(Words::kIndexEntry, form, {label, index_kinds(form)});
    case EntryForm::kLabelledText:
      if (list.dotted_label) {
        return fill(Words::kExtensionCommandEntry, form,
                    {label, decimal(field_row(list.values).width - 1u)});
      }
      return fill(Words::kLabelledEntry, form, {label});
    case EntryForm::kAutoExtent:
      return fill(Words::kAutoExtentEntry, form,
                  {label, decimal_text(kAutoExtentLow), decimal_text(kAutoExtentHigh),
                   decimal_text(kAutoExtentLow)});
    case EntryForm::kWildcard:
      return fill(Words::kWildcardEntry, form, {decimal(kPatternEnd)});
  }
  return {};
}

void describe_list(const ListSection& list, ReferenceForm form, KeyReference& reference) {
  add_line(reference, Words::kEntryLabel, entry_text(list, form));
  const size_t slots = field_row(list.names).slots;
  const std::string read = decimal(list.read_bytes);
  if (slots < list.line_maximum) {
    add_line(reference, Words::kHoldsLabel,
             fill(Words::kHoldsSkipped, form,
                  {decimal(slots), read, decimal(list.line_maximum), decimal(slots)}));
  } else {
    add_line(
        reference, Words::kHoldsLabel,
        fill(Words::kHolds, form, {decimal(std::min<size_t>(slots, list.line_maximum)), read}));
  }
  const int32_t count = load_number(kBuiltinBlock, list.count);
  std::string builtin;
  if (count != 0) {
    builtin = decimal_text(count);
  } else if (list.first_name) {
    builtin = fill(Words::kNoEntriesDefault, form,
                   {shown_bytes(get_text(kBuiltinBlock, *list.first_name), form)});
  } else {
    builtin = in_form(Words::kNoEntries, form);
  }
  add_line(reference, Words::kBuiltInLabel, builtin);
}

void put_entry(const KeyReference& reference, ReferenceForm form, std::string* out) {
  *out += reference.title;
  *out += '\n';
  *out += kIndent;
  *out += reference.summary;
  *out += '\n';
  for (const ReferenceLine& line : reference.lines) {
    *out += kIndent;
    *out += in_form(line.label, form);
    *out += ": ";
    *out += line.text;
    *out += '\n';
  }
}

// --- names ---------------------------------------------------------------------

bool same_folded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && matches_key(a, b);
}

bool is_section(std::string_view key) { return key.starts_with('['); }

// A key or start line without its "ROX@" and "=", or its brackets.
std::string_view bare_name(std::string_view key) {
  if (is_section(key)) return key.substr(1, key.size() - 2);
  return key.substr(kKeyPrefix.size(), key.size() - kKeyPrefix.size() - 1);
}

struct Name {
  std::string_view bare;
  bool as_key = false;      // written with "ROX@" or "="
  bool as_section = false;  // written with a bracket
};

Name parse_name(std::string_view name) {
  Name parsed;
  if (name.size() >= kKeyPrefix.size() &&
      same_folded(name.substr(0, kKeyPrefix.size()), kKeyPrefix)) {
    name.remove_prefix(kKeyPrefix.size());
    parsed.as_key = true;
  }
  if (name.ends_with('=')) {
    name.remove_suffix(1);
    parsed.as_key = true;
  }
  if (name.starts_with('[')) {
    name.remove_prefix(1);
    parsed.as_section = true;
  }
  if (name.ends_with(']')) {
    name.remove_suffix(1);
    parsed.as_section = true;
  }
  parsed.bare = name;
  return parsed;
}

const KeyDescription* find_description(const Name& name) {
  if (name.as_key && name.as_section) return nullptr;
  for (const KeyDescription& description : kKeyDescriptions) {
    const bool section = is_section(description.key);
    if ((section && name.as_key) || (!section && name.as_section)) continue;
    if (same_folded(bare_name(description.key), name.bare)) return &description;
  }
  return nullptr;
}

// The nearest key or start line, as --check hints it for the line that the
// name would be: a key line first, unless the name has brackets, then the
// other.
std::string_view nearest_name(const Name& name) {
  const std::string bare(name.bare);
  const std::string key_line = std::string(kKeyPrefix) + bare + "=";
  const std::string section_line = "[" + bare + "]";
  const std::string_view lines[] = {name.as_section ? section_line : key_line,
                                    name.as_section ? key_line : section_line};
  for (const std::string_view line : lines) {
    const KeyHint hint = find_key_hint(line);
    if (hint.kind != HintKind::kNone) return hint.key;
  }
  return {};
}

}  // namespace

KeyReference key_reference(const KeyDescription& description, ReferenceForm form) {
  KeyReference reference;
  const KeyRow* row = key_row(description.key);
  if (row == nullptr) return reference;
  reference.title = row->key;
  if (row->list) {
    const ListSection& list = list_section(*row->list);
    reference.title += " ... ";
    reference.title += list.end_line;
    reference.summary = in_form(description.ja, description.en, form);
    describe_list(list, form, reference);
  } else {
    reference.summary = summary(description, *row, form);
    describe_key(*row, form, reference);
  }
  return reference;
}

FormValues form_values(const KeyDescription& description) {
  FormValues values;
  const KeyRow* row = key_row(description.key);
  if (row == nullptr) return values;
  if (row->list) {
    values.list = row->list;
    return values;
  }
  const RuleReference& rule = rule_reference(row->rule);
  values.numbers = numbers_taken(*row);
  values.words = words_taken(*row);
  values.least_bytes = fill_number(rule.least_bytes, *row);
  values.most_bytes = fill_number(rule.most_bytes, *row);
  if (!values.numbers.empty()) {
    values.kind = ValueKind::kNumbers;
  } else if (!values.words.empty()) {
    values.kind = ValueKind::kChoices;
  } else if (rule.candidates == Candidates::kListPieces) {
    values.kind = ValueKind::kPieces;
    values.slots = fill_number(Fill::kSlots, *row);
  } else {
    values.kind = ValueKind::kText;
  }
  BuiltinValue builtin = builtin_value(*row);
  values.builtin_written = builtin.written;
  values.builtin = std::move(builtin.value);
  return values;
}

KeySelection select_keys(std::span<const std::string_view> names) {
  KeySelection selection;
  for (size_t i = 0; i < names.size(); ++i) {
    const Name name = parse_name(names[i]);
    const KeyDescription* description = find_description(name);
    if (description == nullptr) {
      selection.ok = false;
      selection.unknown = i;
      selection.nearest = nearest_name(name);
      selection.keys.clear();
      return selection;
    }
    selection.keys.push_back(description);
  }
  return selection;
}

std::string print_key_reference(ReferenceForm form) {
  std::string out;
  for (const KeyTopicRow& topic : kKeyTopics) {
    out += "---- ";
    out += in_form(topic.ja, topic.en, form);
    out += " ----\n";
    for (const KeyDescription& description : kKeyDescriptions) {
      if (description.topic != topic.topic) continue;
      out += '\n';
      put_entry(key_reference(description, form), form, &out);
    }
    out += '\n';
  }
  out.pop_back();
  return out;
}

std::string print_key_reference(std::span<const KeyDescription* const> keys, ReferenceForm form) {
  std::string out;
  for (const KeyDescription* description : keys) {
    if (!out.empty()) out += '\n';
    put_entry(key_reference(*description, form), form, &out);
  }
  return out;
}

}  // namespace customizer
