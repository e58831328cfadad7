// What --check finds in a configuration file, as data: the kinds of finding,
// the findings in line order, and where they go. The compiler makes them,
// each with its physical line (counted from 1, comments and list lines
// included); a ConfigFindings hands each on as soon as no earlier line can
// get one, so that only the findings of one list section are ever held.
#ifndef CUSTOMIZER_CONFIG_FINDINGS_H_
#define CUSTOMIZER_CONFIG_FINDINGS_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace customizer {

// One kind of finding; kFindingRows below says what each means for its
// line. (How each is told, in words, is explain/finding_words.h.)
enum class FindingKind : uint8_t {
  kUnknownLine,           // no key, section start or list takes the line (text: the line,
                          // until give_key_hint turns it into a hint)
  kLeadingBlank,          // ... and it is a key behind blanks (text: the key)
  kWithoutPrefix,         // ... it is a key without its "ROX@" (text: the key)
  kNearKey,               // ... it is a letter or two away from a key (text: the key)
  kFallback,              // a value the rule does not take: as if `number` were written
  kValueIgnored,          // a value that changes nothing
  kNotAChoice,            // a word outside the choices (`choices`); nothing changes
  kNotAChoiceStored,      // a word outside the choices; as if `number` were written
  kTextCut,               // a text cut to its field, at `number` bytes
  kTextCutSplit,          // ... and the cut halves a two-byte character
  kProgramCut,            // a command's program name cut to its field, at `number` bytes
  kTextRefused,           // a text longer than `number` bytes: the setting is switched off
  kTextIgnored,           // a text longer than `number` bytes; nothing changes
  kPieceSkipped,          // a piece of a comma list longer than `number` bytes
  kPiecesIgnored,         // pieces past the `number` slots of a comma list
  kPositionOff,           // a position outside number..other; the YES/NO key `choices` becomes NO
  kKeyRepeated,           // the key was given before, and took effect, on line `number`
  kEntryNotTaken,         // a list line without "=" within `number` bytes
  kListFull,              // a list line past the list's `number` slots
  kListLinesBack,         // the section read its `number` lines; this line is a setting line
  kSectionNotEnded,       // the file ends inside the section (text: its end line)
  kLineTooLong,           // the line is read in pieces of `number` bytes
  kNotShiftJis,           // bytes that no Shift-JIS text holds
  kUtf8Text,              // the line is UTF-8 text
  kByteOrderMark,         // the file starts with a UTF-8 byte-order mark
  kReadAsUtf8,            // the file is read as UTF-8 and converted (a notice, not counted)
  kUnconvertible,         // a character without a Shift-JIS code: nothing is patched (text: the
                          // character in UTF-8, choices: its code point)
  kUnconvertibleIgnored,  // ... in a line that reaches no block: left out (a notice, not
                          // counted)
  kUnknownCoding,         // line 1 declares a coding of no known name (text: the name)
  kNotUtf8AsDeclared,     // declared UTF-8, the file holds bytes that are no UTF-8 here:
                          // nothing is patched, and nothing more is read
  kValueReadInPart,       // the key reads the value up to some bytes that are no blank or
                          // tab (text: the value, choices: what it reads)
  kCarriageReturn,        // a CR inside the line: no line end (a file saved with CR alone)
};

struct FindingRow {
  FindingKind kind;      // must equal the row's index
  bool changes_nothing;  // the line leaves the block as it was
  bool names_key;        // its text is the key or section start that the line belongs to
};

inline constexpr FindingRow kFindingRows[] = {
    {FindingKind::kUnknownLine, true, false},
    {FindingKind::kLeadingBlank, true, false},
    {FindingKind::kWithoutPrefix, true, false},
    {FindingKind::kNearKey, true, false},
    {FindingKind::kFallback, false, false},
    {FindingKind::kValueIgnored, true, false},
    {FindingKind::kNotAChoice, true, false},
    {FindingKind::kNotAChoiceStored, false, false},
    {FindingKind::kTextCut, false, true},
    {FindingKind::kTextCutSplit, false, true},
    {FindingKind::kProgramCut, false, true},
    {FindingKind::kTextRefused, false, true},
    {FindingKind::kTextIgnored, true, true},
    {FindingKind::kPieceSkipped, false, false},
    {FindingKind::kPiecesIgnored, false, false},
    {FindingKind::kPositionOff, false, false},
    {FindingKind::kKeyRepeated, false, false},
    {FindingKind::kEntryNotTaken, true, false},
    {FindingKind::kListFull, true, true},
    {FindingKind::kListLinesBack, false, true},
    {FindingKind::kSectionNotEnded, false, false},
    {FindingKind::kLineTooLong, false, false},
    {FindingKind::kNotShiftJis, false, false},
    {FindingKind::kUtf8Text, false, false},
    {FindingKind::kByteOrderMark, true, false},
    {FindingKind::kReadAsUtf8, false, false},
    {FindingKind::kUnconvertible, false, false},
    {FindingKind::kUnconvertibleIgnored, false, false},
    {FindingKind::kUnknownCoding, false, false},
    {FindingKind::kNotUtf8AsDeclared, false, false},
    {FindingKind::kValueReadInPart, false, false},
    {FindingKind::kCarriageReturn, false, false},
};

constexpr bool finding_rows_in_order() {
  for (size_t i = 0; i < std::size(kFindingRows); ++i) {
    if (static_cast<size_t>(kFindingRows[i].kind) != i) return false;
  }
  return true;
}
static_assert(finding_rows_in_order());

constexpr const FindingRow& finding_row(FindingKind kind) {
  return kFindingRows[static_cast<size_t>(kind)];
}

// A notice says how the file was read; it is no mistake, so no count of
// findings includes it.
constexpr bool is_notice(FindingKind kind) {
  return kind == FindingKind::kReadAsUtf8 || kind == FindingKind::kUnconvertibleIgnored;
}

struct Finding {
  uint32_t line = 0;  // physical line of the file, from 1
  FindingKind kind = FindingKind::kUnknownLine;
  std::string text;     // a word, key, field or end line, as bytes
  int number = 0;       // a value, a byte count, a line number
  int other = 0;        // the upper bound of a range
  std::string choices;  // the choices of a word, or a field the rule clears
};

// Where the findings go, one call each, in line order. The default sink
// takes nothing: findings are then not even made.
void ignore_finding(void* context, const Finding& finding);
struct FindingSink {
  void (*take)(void* context, const Finding& finding) = ignore_finding;
  void* context = nullptr;
};

// Counts what --check would find (notices aside) while a configuration is
// read: a sink that adds each finding to *count.
FindingSink finding_counter(uint64_t* count);

// The findings of a configuration, handed on to its sink in line order.
// Those of a section's lines are held while its start line may still get
// one (at most a section's lines' worth).
class ConfigFindings {
 public:
  explicit ConfigFindings(FindingSink sink) : sink_(sink) {}

  // True unless the sink is the default one.
  bool wanted() const { return sink_.take != ignore_finding; }
  // Holds the findings of lines after `line` until release().
  void hold_after(uint32_t line);
  // Hands `finding` on, or holds it.
  void add(Finding finding);
  // Hands on the findings held, and holds no more.
  void release();

 private:
  FindingSink sink_;
  bool holding_ = false;
  uint32_t held_after_ = 0;
  std::vector<Finding> held_;
};

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_FINDINGS_H_
