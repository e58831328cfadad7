// How each kind of finding is told: the kind's message in the message table,
// its fields filled from the finding, and the report line "FILE:LINE:
// message". The findings themselves are data (config/config_findings.h);
// only here do they become words.
#ifndef CUSTOMIZER_FINDING_WORDS_H_
#define CUSTOMIZER_FINDING_WORDS_H_

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "customizer/config/config_findings.h"
#include "customizer/messages.h"
#include "platform/message_encoding.h"

namespace customizer {

struct FindingWords {
  FindingKind kind;  // must equal the row's index
  Message message;   // how it is told
  // Its text is a character of a UTF-8 file, which has no Shift-JIS form:
  // shown in the UTF-8 form of the message only.
  bool text_is_character = false;
};

inline constexpr FindingWords kFindingWords[] = {
    {FindingKind::kUnknownLine, Message::kCheckUnknownLine},
    {FindingKind::kLeadingBlank, Message::kCheckLeadingBlank},
    {FindingKind::kWithoutPrefix, Message::kCheckWithoutPrefix},
    {FindingKind::kNearKey, Message::kCheckNearKey},
    {FindingKind::kFallback, Message::kCheckFallback},
    {FindingKind::kValueIgnored, Message::kCheckValueIgnored},
    {FindingKind::kNotAChoice, Message::kCheckNotAChoice},
    {FindingKind::kNotAChoiceStored, Message::kCheckNotAChoiceStored},
    {FindingKind::kTextCut, Message::kCheckTextCut},
    {FindingKind::kTextCutSplit, Message::kCheckTextCutSplit},
    {FindingKind::kProgramCut, Message::kCheckProgramCut},
    {FindingKind::kTextRefused, Message::kCheckTextRefused},
    {FindingKind::kTextIgnored, Message::kCheckTextIgnored},
    {FindingKind::kPieceSkipped, Message::kCheckPieceSkipped},
    {FindingKind::kPiecesIgnored, Message::kCheckPiecesIgnored},
    {FindingKind::kPositionOff, Message::kCheckPositionOff},
    {FindingKind::kKeyRepeated, Message::kCheckKeyRepeated},
    {FindingKind::kEntryNotTaken, Message::kCheckEntryNotTaken},
    {FindingKind::kListFull, Message::kCheckListFull},
    {FindingKind::kListLinesBack, Message::kCheckListLinesBack},
    {FindingKind::kSectionNotEnded, Message::kCheckSectionNotEnded},
    {FindingKind::kLineTooLong, Message::kCheckLineTooLong},
    {FindingKind::kNotShiftJis, Message::kCheckNotShiftJis},
    {FindingKind::kUtf8Text, Message::kCheckUtf8Text},
    {FindingKind::kByteOrderMark, Message::kCheckByteOrderMark},
    {FindingKind::kReadAsUtf8, Message::kCheckReadAsUtf8},
    {FindingKind::kUnconvertible, Message::kCheckUnconvertible, true},
    {FindingKind::kUnconvertibleIgnored, Message::kCheckUnconvertibleIgnored, true},
    {FindingKind::kUnknownCoding, Message::kCheckUnknownCoding},
    {FindingKind::kNotUtf8AsDeclared, Message::kCheckNotUtf8AsDeclared},
    {FindingKind::kValueReadInPart, Message::kCheckValueReadInPart},
    {FindingKind::kCarriageReturn, Message::kCheckCarriageReturn},
};

constexpr bool finding_words_in_order() {
  for (size_t i = 0; i < std::size(kFindingWords); ++i) {
    if (static_cast<size_t>(kFindingWords[i].kind) != i) return false;
  }
  return std::size(kFindingWords) == std::size(kFindingRows);
}
static_assert(finding_words_in_order());

// The message that tells a finding of `kind`.
constexpr Message finding_message_code(FindingKind kind) {
  return kFindingWords[static_cast<size_t>(kind)].message;
}

// The finding's message in `encoding`, its fields filled.
std::string finding_message(platform::MessageEncoding encoding, const Finding& finding);

// The finding's fields put into `pattern`, a form of its message with the
// same fields in the same order (its words in another language).
std::string fill_finding(std::string_view pattern, platform::MessageEncoding encoding,
                         const Finding& finding);

// One line of the report, "FILE:LINE: message", the message in `encoding`;
// `file_shown` is the file's name as platform::file_name_for_message gives it.
std::string format_finding(platform::MessageEncoding encoding, std::string_view file_shown,
                           const Finding& finding);

}  // namespace customizer

#endif  // CUSTOMIZER_FINDING_WORDS_H_
