// What --check finds in a configuration file. The reader, the two key groups
// and the list readers tell a ConfigFindings what each line matched and what
// its rule did, through a pointer that is null in every other mode, so file
// mode pays one test of a pointer per line and rule. The ConfigFindings
// numbers the lines as they are read (physical lines of the file, counted
// from 1, comments and list lines included), adds what only the whole file
// shows (unknown lines with their hints, keys given again, sections without
// an end line, the text's encoding) and hands each finding on as soon as no
// earlier line can get one, so that they come in line order and only the
// findings of one list section are ever held.
#ifndef CUSTOMIZER_CONFIG_FINDINGS_H_
#define CUSTOMIZER_CONFIG_FINDINGS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config_layout.h"
#include "customizer/messages.h"
#include "customizer/text_encoding.h"

namespace customizer {

// One kind of finding; kFindingRows below says how each is told.
enum class FindingKind : uint8_t {
  kUnknownLine,       // no key, section start or list takes the line
  kLeadingBlank,      // ... and it is a key behind blanks (text: the key)
  kWithoutPrefix,     // ... it is a key without its "ROX@" (text: the key)
  kNearKey,           // ... it is a letter or two away from a key (text: the key)
  kFallback,          // a value the rule does not take: as if `number` were written
  kValueIgnored,      // a value that changes nothing
  kNotAChoice,        // a word outside the choices (`choices`); nothing changes
  kNotAChoiceStored,  // a word outside the choices; as if `number` were written
  kTextCut,           // a text cut to its field, at `number` bytes
  kTextCutSplit,      // ... and the cut halves a two-byte character
  kProgramCut,        // a command's program name cut to its field, at `number` bytes
  kTextRefused,       // a text longer than `number` bytes: the setting is switched off
  kTextIgnored,       // a text longer than `number` bytes; nothing changes
  kPieceSkipped,      // a piece of a comma list longer than `number` bytes
  kPiecesIgnored,     // pieces past the `number` slots of a comma list
  kPositionOff,       // a position outside number..other; the YES/NO key `choices` becomes NO
  kKeyRepeated,       // the key was given before, and took effect, on line `number`
  kEntryNotTaken,     // a list line without "=" within `number` bytes
  kListFull,          // a list line past the list's `number` slots
  kListLinesBack,     // the section read its `number` lines; this line is a setting line
  kSectionNotEnded,   // the file ends inside the section (text: its end line)
  kLineTooLong,       // the line is read in pieces of `number` bytes
  kNotShiftJis,       // bytes that no Shift-JIS text holds
  kUtf8Text,          // the line is UTF-8 text
  kByteOrderMark,     // the file starts with a UTF-8 byte-order mark
};

struct FindingRow {
  FindingKind kind;      // must equal the row's index
  Message message;       // how it is told
  bool changes_nothing;  // the line leaves the block as it was
  bool names_key;        // its text is the key or section start that the line belongs to
};

inline constexpr FindingRow kFindingRows[] = {
    {FindingKind::kUnknownLine, Message::kCheckUnknownLine, true, false},
    {FindingKind::kLeadingBlank, Message::kCheckLeadingBlank, true, false},
    {FindingKind::kWithoutPrefix, Message::kCheckWithoutPrefix, true, false},
    {FindingKind::kNearKey, Message::kCheckNearKey, true, false},
    {FindingKind::kFallback, Message::kCheckFallback, false, false},
    {FindingKind::kValueIgnored, Message::kCheckValueIgnored, true, false},
    {FindingKind::kNotAChoice, Message::kCheckNotAChoice, true, false},
    {FindingKind::kNotAChoiceStored, Message::kCheckNotAChoiceStored, false, false},
    {FindingKind::kTextCut, Message::kCheckTextCut, false, true},
    {FindingKind::kTextCutSplit, Message::kCheckTextCutSplit, false, true},
    {FindingKind::kProgramCut, Message::kCheckProgramCut, false, true},
    {FindingKind::kTextRefused, Message::kCheckTextRefused, false, true},
    {FindingKind::kTextIgnored, Message::kCheckTextIgnored, true, true},
    {FindingKind::kPieceSkipped, Message::kCheckPieceSkipped, false, false},
    {FindingKind::kPiecesIgnored, Message::kCheckPiecesIgnored, false, false},
    {FindingKind::kPositionOff, Message::kCheckPositionOff, false, false},
    {FindingKind::kKeyRepeated, Message::kCheckKeyRepeated, false, false},
    {FindingKind::kEntryNotTaken, Message::kCheckEntryNotTaken, true, false},
    {FindingKind::kListFull, Message::kCheckListFull, true, true},
    {FindingKind::kListLinesBack, Message::kCheckListLinesBack, false, true},
    {FindingKind::kSectionNotEnded, Message::kCheckSectionNotEnded, false, false},
    {FindingKind::kLineTooLong, Message::kCheckLineTooLong, false, false},
    {FindingKind::kNotShiftJis, Message::kCheckNotShiftJis, false, false},
    {FindingKind::kUtf8Text, Message::kCheckUtf8Text, false, false},
    {FindingKind::kByteOrderMark, Message::kCheckByteOrderMark, true, false},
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

struct Finding {
  uint32_t line = 0;  // physical line of the file, from 1
  FindingKind kind = FindingKind::kUnknownLine;
  std::string text;     // a word, key, field or end line, as bytes
  int number = 0;       // a value, a byte count, a line number
  int other = 0;        // the upper bound of a range
  std::string choices;  // the choices of a word, or a field the rule clears
};

// Where the findings go, one call each, in line order. `take` returns false
// once a finding's line and kind are all it needs (it only counts): later
// lines that no key takes then come without the hint, the one finding that
// takes long to make.
struct FindingSink {
  bool (*take)(void* context, const Finding& finding) = nullptr;
  void* context = nullptr;
};

// Who read a line: the main reader hands it to the key groups, a list
// reader takes it as an entry line of its section.
enum class LineReader : uint8_t { kMain, kList };

// How a list section ended.
enum class ListEnd : uint8_t { kEndLine, kLineMaximum, kEndOfInput };

class ConfigFindings {
 public:
  explicit ConfigFindings(FindingSink sink) : sink_(sink) {}

  // Every read of the file, comments included: the bytes that one read
  // gave, of at most `read_limit`.
  void line_read(std::string_view piece, size_t read_limit, LineReader reader);
  // The main line read last matched `key` of a key group (a section start
  // included).
  void key_matched(std::string_view key);
  // What a rule or a list reader did with the line read last. A kind that
  // names its key is given the key (or section start) here: `text` is
  // then not used.
  void note(FindingKind kind, std::string_view text = {}, int number = 0, int other = 0,
            std::string_view choices = {});
  // A list reader is done with its section.
  void list_ended(ListEnd how, std::string_view end_line, int line_maximum);
  // After the end of the input: completes the last line and hands on every
  // finding still held.
  void finish();

 private:
  // Hands the finding on, or holds it while an earlier line may still get one.
  void add(uint32_t line, FindingKind kind, std::string_view text = {}, int number = 0,
           int other = 0, std::string_view choices = {});
  void complete_main_line();
  void complete_physical_line();

  void hand_on(const Finding& finding);

  FindingSink sink_;
  bool hints_wanted_ = true;
  // The findings of a section's lines, held until its start line is complete
  // (at most a section's lines' worth).
  std::vector<Finding> held_;
  uint32_t line_ = 0;       // the physical line of the piece read last
  bool line_ended_ = true;  // the piece read last ended its line
  bool continued_ = false;  // the piece read last goes on a longer line
  bool line_too_long_told_ = false;
  size_t last_read_limit_ = 0;
  LineReader last_reader_ = LineReader::kMain;
  LineEncodingScan physical_encoding_;  // of the line being read
  bool physical_comment_ = false;       // the line being read is a comment
  // The main line being handled.
  bool main_pending_ = false;
  uint32_t main_line_ = 0;
  std::string main_text_;  // up to its first NUL
  bool main_continued_ = false;
  std::string_view main_key_;  // the key it matched, if any
  bool main_changed_nothing_ = false;
  bool main_explained_ = false;      // a finding already tells why no key takes it
  int lines_back_ = 0;               // a section that hit its line maximum
  std::string_view lines_back_key_;  // that section's start line
  struct KeySeen {
    std::string_view key;
    uint32_t line;
  };
  std::vector<KeySeen> keys_seen_;  // the last line on which each key took effect
};

// The finding's message in `encoding`, its fields filled.
std::string finding_message(platform::MessageEncoding encoding, const Finding& finding);

// One line of the report, "FILE:LINE: message", the message in `encoding`;
// `file_shown` is the file's name as platform::file_name_for_message gives it.
std::string format_finding(platform::MessageEncoding encoding, std::string_view file_shown,
                           const Finding& finding);

// For the rules and list readers: notes a finding on the line read last; a
// null `findings` (every mode but --check) notes nothing.
inline void note(ConfigFindings* findings, FindingKind kind, std::string_view text = {},
                 int number = 0, int other = 0, std::string_view choices = {}) {
  if (findings != nullptr) findings->note(kind, text, number, other, choices);
}

// For the rules: notes a text that set_text cuts to `field` (without halving
// a character) as `kind`, kTextCut or kProgramCut; a null `findings` notes
// nothing.
void note_text_cut_to(ConfigFindings& findings, Field field, std::string_view text,
                      FindingKind kind);
inline void note_text_cut(ConfigFindings* findings, Field field, std::string_view text,
                          FindingKind kind = FindingKind::kTextCut) {
  if (findings != nullptr) note_text_cut_to(*findings, field, text, kind);
}

// Notes a text cut to its first `kept` bytes, whatever character the cut
// falls in.
void note_text_kept(ConfigFindings& findings, std::string_view text, size_t kept);
inline void note_text_cut_at(ConfigFindings* findings, std::string_view text, size_t kept) {
  if (findings != nullptr) note_text_kept(*findings, text, kept);
}

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_FINDINGS_H_
