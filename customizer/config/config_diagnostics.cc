// Turning what was read and done into findings with their line numbers.
#include "customizer/config/config_diagnostics.h"

#include "customizer/config/setting_values.h"
#include "platform/shift_jis.h"

namespace customizer {
namespace {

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

}  // namespace

void Diagnostics::line_read(LineReader reader, uint32_t line, bool continued,
                            std::string_view text) {
  line_ = line;
  continued_ = continued;
  last_reader_ = reader;
  if (reader != LineReader::kMain) return;
  main_pending_ = text.empty() || text[0] != ';';  // a comment goes to no key
  main_line_ = line;
  if (main_pending_) findings_.hold_after(main_line_);
  main_text_ = line_text(text);
  main_continued_ = continued;
  main_key_ = {};
  main_changed_nothing_ = false;
  main_explained_ = false;
  if (lines_back_ > 0) {
    add(line, FindingKind::kListLinesBack, lines_back_key_, lines_back_);
    main_explained_ = true;
    lines_back_ = 0;
  }
}

void Diagnostics::key_matched(std::string_view key) {
  if (last_reader_ == LineReader::kMain) main_key_ = key;
}

void Diagnostics::note(FindingKind kind, std::string_view text, int number, int other,
                       std::string_view choices) {
  if (!checking_) return;
  // A piece of a line too long for one read is told once, as such.
  if (continued_ && kind == FindingKind::kEntryNotTaken) return;
  const FindingRow& row = finding_row(kind);
  if (last_reader_ == LineReader::kMain && row.changes_nothing) main_changed_nothing_ = true;
  add(line_, kind, row.names_key ? main_key_ : text, number, other, choices);
}

void Diagnostics::note_text_cut(Field field, std::string_view text, FindingKind kind) {
  if (!checking_) return;
  const size_t capacity = field_row(field).width - 1u;
  if (text.size() <= capacity) return;
  note(kind, {}, static_cast<int>(platform::sjis_cut_length(text, capacity)));
}

void Diagnostics::note_text_cut_at(std::string_view text, size_t kept) {
  if (!checking_ || text.size() <= kept) return;
  const bool split = platform::sjis_cut_length(text, kept) != kept;
  note(split ? FindingKind::kTextCutSplit : FindingKind::kTextCut, {}, static_cast<int>(kept));
}

void Diagnostics::list_ended(ListEnd how, std::string_view end_line, int line_maximum) {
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

void Diagnostics::finish() {
  if (!checking_) return;
  complete_main_line();
  lines_back_ = 0;
}

void Diagnostics::complete_main_line() {
  if (!main_pending_) return;
  if (main_key_.empty()) {
    // The sink gives the hint (give_key_hint): the line is its text.
    if (!main_explained_ && !main_continued_ && !is_blank(main_text_)) {
      add(main_line_, FindingKind::kUnknownLine, main_text_);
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
  findings_.release();
}

void Diagnostics::add(uint32_t line, FindingKind kind, std::string_view text, int number, int other,
                      std::string_view choices) {
  findings_.add({line, kind, std::string(text), number, other, std::string(choices)});
}

}  // namespace customizer
