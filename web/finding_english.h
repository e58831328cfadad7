// The page's English beside each finding of --check: the message table holds
// its words in Japanese alone (as the command line prints them), so the page
// says each in English too, from this table of patterns with the same fields
// in the same order as the Japanese, filled from the finding the same way.
// A kind of finding without a row here is shown in Japanese alone.
#ifndef WEB_FINDING_ENGLISH_H_
#define WEB_FINDING_ENGLISH_H_

#include <string_view>

#include "customizer/messages.h"

namespace web {

struct FindingEnglish {
  customizer::Message message;
  std::string_view english;
};

// clang-format off
inline constexpr FindingEnglish kFindingEnglish[] = {
    {customizer::Message::kCheckUnknownLine,      "a line that no key takes"},
    {customizer::Message::kCheckLeadingBlank,     "blanks begin the line, so it is no %s line"},
    {customizer::Message::kCheckWithoutPrefix,    "ROX@ is missing, so it is no %s line"},
    {customizer::Message::kCheckNearKey,          "a line that no key takes (did you mean %s?)"},
    {customizer::Message::kCheckFallback,         "\"%s\" is no value it takes: taken as %d"},
    {customizer::Message::kCheckValueIgnored,     "\"%s\" changes nothing"},
    {customizer::Message::kCheckNotAChoice,       "\"%s\" is none of %s: nothing changes"},
    {customizer::Message::kCheckNotAChoiceStored, "\"%s\" is none of %s: taken as %d"},
    {customizer::Message::kCheckTextCut,          "the value of %s is too long: ROX gets its first %d bytes"},
    {customizer::Message::kCheckTextCutSplit,     "the value of %s is too long: ROX gets its first %d bytes (cut inside a two-byte character)"},
    {customizer::Message::kCheckProgramCut,       "the program name of %s is too long: ROX gets its first %d bytes"},
    {customizer::Message::kCheckTextRefused,      "the value of %s is too long (%d bytes at most): the setting is switched off, not cut"},
    {customizer::Message::kCheckTextIgnored,      "the value of %s is too long (%d bytes at most): nothing changes"},
    {customizer::Message::kCheckPieceSkipped,     "\"%s\" is too long and was skipped (%d bytes at most)"},
    {customizer::Message::kCheckPiecesIgnored,    "pieces beyond %d are not used"},
    {customizer::Message::kCheckPositionOff,      "\"%s\" lies outside %d to %d: %s becomes NO"},
    {customizer::Message::kCheckKeyRepeated,      "replaces the value of line %d"},
    {customizer::Message::kCheckEntryNotTaken,    "no = within %d bytes, so it is no entry"},
    {customizer::Message::kCheckListFull,         "%s holds %d entries at most: this line does not reach ROX"},
    {customizer::Message::kCheckListLinesBack,    "%s reads %d lines at most: from this line on, lines are read as settings"},
    {customizer::Message::kCheckSectionNotEnded,  "the file ends without %s"},
    {customizer::Message::kCheckLineTooLong,      "the line is too long: what follows its first %d bytes is read as another line"},
    {customizer::Message::kCheckNotShiftJis,      "bytes that are no Shift-JIS characters"},
    {customizer::Message::kCheckUtf8Text,         "saved as UTF-8: ROX shows it garbled"},
    {customizer::Message::kCheckByteOrderMark,    "a UTF-8 byte-order mark begins the file: line 1 is taken by no key"},
    {customizer::Message::kCheckReadAsUtf8,       "read as a UTF-8 file and converted to Shift-JIS"},
    {customizer::Message::kCheckUnconvertible,    "%s (%s) is a character that Shift-JIS lacks: nothing is patched"},
    {customizer::Message::kCheckUnconvertibleIgnored, "%s (%s) is a character that Shift-JIS lacks: the line reaches no setting, so it is read without it"},
    {customizer::Message::kCheckUnknownCoding,    "\"%s\" is no encoding name known here: the file is read as its bytes suggest"},
    {customizer::Message::kCheckNotUtf8AsDeclared, "line 1 declares UTF-8, but bytes that are no UTF-8 follow: nothing is patched"},
    {customizer::Message::kCheckValueReadInPart,  "of \"%s\", only \"%s\" is read"},
    {customizer::Message::kCheckCarriageReturn,   "a CR inside the line: a CR alone ends no line, so what follows is read as the same line"},
};
// clang-format on

// The "%s" and "%d" fields of a pattern, in order ('s' and 'd').
constexpr bool same_fields(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  for (;;) {
    while (i + 1 < a.size() && !(a[i] == '%' && (a[i + 1] == 's' || a[i + 1] == 'd'))) ++i;
    while (j + 1 < b.size() && !(b[j] == '%' && (b[j + 1] == 's' || b[j + 1] == 'd'))) ++j;
    const bool a_ended = i + 1 >= a.size();
    const bool b_ended = j + 1 >= b.size();
    if (a_ended || b_ended) return a_ended && b_ended;
    if (a[i + 1] != b[j + 1]) return false;
    i += 2;
    j += 2;
  }
}

constexpr bool english_fields_match() {
  for (const FindingEnglish& row : kFindingEnglish) {
    if (!same_fields(customizer::message_text(row.message), row.english)) return false;
  }
  return true;
}
static_assert(english_fields_match(), "an English pattern's fields differ from its message's");

// The English pattern of `message`, or empty when the table has none.
constexpr std::string_view finding_english(customizer::Message message) {
  for (const FindingEnglish& row : kFindingEnglish) {
    if (row.message == message) return row.english;
  }
  return {};
}

}  // namespace web

#endif  // WEB_FINDING_ENGLISH_H_
