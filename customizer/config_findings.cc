// Numbering the lines of a configuration file as its readers take them, and
// turning what the rules report into findings.
#include "customizer/config_findings.h"

#include <charconv>
#include <utility>

#include "customizer/key_hints.h"
#include "customizer/text_encoding.h"
#include "platform/shift_jis.h"

namespace customizer {
namespace {

constexpr FindingKind kHintFindings[] = {
    FindingKind::kUnknownLine,    // HintKind::kNone
    FindingKind::kLeadingBlank,   // HintKind::kLeadingBlank
    FindingKind::kWithoutPrefix,  // HintKind::kWithoutPrefix
    FindingKind::kNearKey,        // HintKind::kNearKey
};
static_assert(std::size(kHintFindings) == static_cast<size_t>(HintKind::kNearKey) + 1);

// Blank lines are no mistake: the key groups take nothing from them.
bool is_blank(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') continue;
    if (line.substr(i, 2) == "\x81\x40") {  // a full-width space
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

std::string_view up_to_nul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

void ConfigFindings::line_read(std::string_view piece, size_t read_limit, LineReader reader) {
  if (reader == LineReader::kMain) complete_main_line();
  if (line_ended_) {
    ++line_;
    continued_ = false;
    line_too_long_told_ = false;
    physical_encoding_ = {};
    physical_comment_ = piece.starts_with(';');
  } else {
    continued_ = true;
    // A lone line feed left over from a full read loses nothing, and a rest
    // that begins with ';' is read as a comment, harmless. (So the lines a
    // section does not count, comments, never have findings held for them.)
    if (!line_too_long_told_ && piece != "\n" && !piece.starts_with(';')) {
      add(line_, FindingKind::kLineTooLong, {}, static_cast<int>(last_read_limit_));
      line_too_long_told_ = true;
    }
  }
  last_read_limit_ = read_limit;
  last_reader_ = reader;

  if (reader == LineReader::kMain) {
    main_pending_ = piece.empty() || piece[0] != ';';  // a comment goes to no key
    main_line_ = line_;
    main_text_ = up_to_nul(piece);
    main_continued_ = continued_;
    main_key_ = {};
    main_changed_nothing_ = false;
    main_explained_ = false;
    if (lines_back_ > 0) {
      add(line_, FindingKind::kListLinesBack, lines_back_key_, lines_back_);
      main_explained_ = true;
      lines_back_ = 0;
    }
  }
  std::string_view text = piece;
  if (line_ == 1 && !continued_ && piece.starts_with(kUtf8ByteOrderMark)) {
    add(line_, FindingKind::kByteOrderMark);
    main_explained_ = true;
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }

  if (!physical_comment_) physical_encoding_.add(text);
  line_ended_ = !piece.empty() && piece.back() == '\n';
  if (line_ended_) complete_physical_line();
}

void ConfigFindings::key_matched(std::string_view key) {
  if (last_reader_ == LineReader::kMain) main_key_ = key;
}

void ConfigFindings::note(FindingKind kind, std::string_view text, int number, int other,
                          std::string_view choices) {
  // A piece of a line too long for one read is told once, as such.
  if (continued_ && kind == FindingKind::kEntryNotTaken) return;
  const FindingRow& row = finding_row(kind);
  if (last_reader_ == LineReader::kMain && row.changes_nothing) main_changed_nothing_ = true;
  add(line_, kind, row.names_key ? main_key_ : text, number, other, choices);
}

void ConfigFindings::list_ended(ListEnd how, std::string_view end_line, int line_maximum) {
  switch (how) {
    case ListEnd::kEndLine:
      break;
    case ListEnd::kLineMaximum:
      lines_back_ = line_maximum;  // told on the line that the main reader takes next
      lines_back_key_ = main_key_;
      break;
    case ListEnd::kEndOfInput:
      add(main_line_, FindingKind::kSectionNotEnded, end_line);
      break;
  }
  last_reader_ = LineReader::kList;  // later notes belong to the section's lines
}

void ConfigFindings::finish() {
  complete_main_line();
  if (!line_ended_ && line_ > 0) complete_physical_line();
  line_ended_ = true;
  lines_back_ = 0;
}

void ConfigFindings::complete_main_line() {
  if (!main_pending_) return;
  if (main_key_.empty()) {
    if (!main_explained_ && !main_continued_ && !is_blank(main_text_)) {
      const KeyHint hint = hints_wanted_ ? find_key_hint(main_text_) : KeyHint{};
      add(main_line_, kHintFindings[static_cast<size_t>(hint.kind)], hint.key);
    }
  } else if (!main_changed_nothing_) {
    KeySeen* seen = nullptr;
    for (KeySeen& each : keys_seen_) {
      if (each.key == main_key_) seen = &each;
    }
    if (seen == nullptr) {
      keys_seen_.push_back({main_key_, main_line_});
    } else {
      add(main_line_, FindingKind::kKeyRepeated, {}, static_cast<int>(seen->line));
      seen->line = main_line_;
    }
  }
  // Its section's lines come after it.
  main_pending_ = false;
  for (const Finding& finding : held_) hand_on(finding);
  held_.clear();
}

void ConfigFindings::complete_physical_line() {
  if (physical_comment_) return;  // comments never reach the viewer
  switch (physical_encoding_.result()) {
    case LineEncoding::kShiftJis:
      break;
    case LineEncoding::kUtf8:
      add(line_, FindingKind::kUtf8Text);
      break;
    case LineEncoding::kNeither:
      add(line_, FindingKind::kNotShiftJis);
      break;
  }
}

void ConfigFindings::add(uint32_t line, FindingKind kind, std::string_view text, int number,
                         int other, std::string_view choices) {
  Finding finding{line, kind, std::string(text), number, other, std::string(choices)};
  if (main_pending_ && line > main_line_) {
    held_.push_back(std::move(finding));
  } else {
    hand_on(finding);
  }
}

void ConfigFindings::hand_on(const Finding& finding) {
  if (!sink_.take(sink_.context, finding)) hints_wanted_ = false;
}

std::string finding_message(platform::MessageEncoding encoding, const Finding& finding) {
  const Message message = finding_row(finding.kind).message;
  // Texts fill the "%s" fields in the order text, choices; numbers the
  // "%d" fields in the order number, other.
  const MessageArg texts[] = {finding.text, finding.choices};
  const MessageArg numbers[] = {finding.number, finding.other};
  MessageArg args[4] = {0, 0, 0, 0};
  size_t used = 0, next_text = 0, next_number = 0;
  const std::string_view pattern = message_text(message);
  for (size_t i = 0; i + 1 < pattern.size() && used < std::size(args); ++i) {
    if (pattern[i] != '%') continue;
    if (pattern[i + 1] == 's' && next_text < std::size(texts)) {
      args[used++] = texts[next_text++];
    } else if (pattern[i + 1] == 'd' && next_number < std::size(numbers)) {
      args[used++] = numbers[next_number++];
    }
  }
  return format_message(encoding, message, {args[0], args[1], args[2], args[3]});
}

std::string format_finding(platform::MessageEncoding encoding, std::string_view file_shown,
                           const Finding& finding) {
  char digits[16];
  const std::to_chars_result line = std::to_chars(digits, digits + sizeof digits, finding.line);
  std::string report(file_shown);
  report += ':';
  report.append(digits, line.ptr);
  report += ": ";
  report += finding_message(encoding, finding);
  return report;
}

void note_text_cut_to(ConfigFindings& findings, Field field, std::string_view text,
                      FindingKind kind) {
  const size_t capacity = field_row(field).width - 1u;
  if (text.size() <= capacity) return;
  findings.note(kind, {}, static_cast<int>(platform::sjis_cut_length(text, capacity)));
}

void note_text_kept(ConfigFindings& findings, std::string_view text, size_t kept) {
  if (text.size() <= kept) return;
  const bool split = platform::sjis_cut_length(text, kept) != kept;
  findings.note(split ? FindingKind::kTextCutSplit : FindingKind::kTextCut, {},
                static_cast<int>(kept));
}

}  // namespace customizer
