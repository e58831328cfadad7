// Reading a configuration's lines for the key groups and list readers, and
// numbering them as they are read, so that each finding gets its line.
#include "customizer/config/config_compiler.h"

#include <algorithm>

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

ConfigCompiler::ConfigCompiler(platform::DosTextReader& file, ConfigBlock& block, FindingSink sink)
    : own_source_(file),
      source_(&own_source_),
      block_(block),
      findings_(sink),
      checking_(findings_.wanted()) {}

ConfigCompiler::ConfigCompiler(ConfigLineSource& source, ConfigBlock& block, FindingSink sink)
    : source_(&source), block_(block), findings_(sink), checking_(findings_.wanted()) {}

ConfigCompiler::ConfigCompiler(ConfigBlock& block, FindingSink sink)
    : source_(&own_source_), block_(block), findings_(sink), checking_(findings_.wanted()) {}

// Reads the next line, at most buffer.size() - 1 bytes, into `buffer`, which
// is cleared first so that zero bytes follow whatever was read. Returns the
// number of bytes read: 0 at the end of the input or on a read error.
// `*text` is the line's text (line_text of the bytes read).
size_t ConfigCompiler::read_line(std::span<char> buffer, std::string_view* text) {
  std::fill(buffer.begin(), buffer.end(), '\0');
  const size_t length = source_->read_line(buffer.data(), buffer.size() - 1);
  *text = line_text(std::string_view(buffer.data(), length));
  return length;
}

bool ConfigCompiler::next_setting_line(std::string_view* line) {
  if (!source_->has_file()) return false;
  if (handed_line_) {
    handed_line_ = false;
    if (source_->failed() || source_->at_end()) return false;  // a list reader may have read on
  }
  for (;;) {
    std::string_view text;
    const size_t length = read_line(line_, &text);
    if (source_->failed() || length == 0) return false;  // a read error, or the end of the input
    line_read({line_, length}, kMaxLineChars, LineReader::kMain);
    if (!text.starts_with(';')) {
      handed_line_ = true;
      *line = text;
      return true;
    }
    if (source_->at_end()) return false;
  }
}

void ConfigCompiler::take_line(std::string_view line) {
  line_read(line, kMaxLineChars, LineReader::kMain);
}

size_t ConfigCompiler::next_list_line(std::span<char> buffer, std::string_view* text) {
  if (!source_->has_file()) return 0;
  const size_t length = read_line(buffer, text);
  if (length > 0) line_read({buffer.data(), length}, buffer.size() - 1, LineReader::kList);
  return length;
}

void ConfigCompiler::line_read(std::string_view piece, size_t read_limit, LineReader reader) {
  if (!checking_) return;
  if (reader == LineReader::kMain) complete_main_line();
  if (line_ended_) {
    ++line_number_;
    continued_ = false;
    line_too_long_told_ = false;
    unconvertible_told_ = false;
    physical_encoding_ = {};
    physical_comment_ = piece.starts_with(';');
    if (line_number_ == 1 && source_->converts_utf8()) add(1, FindingKind::kReadAsUtf8);
  } else {
    continued_ = true;
    // A lone line feed left over from a full read loses nothing, and a rest
    // that begins with ';' is read as a comment, harmless. (So the lines a
    // section does not count, comments, never have findings held for them.)
    if (!line_too_long_told_ && piece != "\n" && !piece.starts_with(';')) {
      add(line_number_, FindingKind::kLineTooLong, {}, static_cast<int>(last_read_limit_));
      line_too_long_told_ = true;
    }
  }
  last_read_limit_ = read_limit;
  last_reader_ = reader;

  if (reader == LineReader::kMain) {
    main_pending_ = piece.empty() || piece[0] != ';';  // a comment goes to no key
    main_line_ = line_number_;
    if (main_pending_) findings_.hold_after(main_line_);
    main_text_ = line_text(piece);
    main_continued_ = continued_;
    main_key_ = {};
    main_changed_nothing_ = false;
    main_explained_ = false;
    if (lines_back_ > 0) {
      add(line_number_, FindingKind::kListLinesBack, lines_back_key_, lines_back_);
      main_explained_ = true;
      lines_back_ = 0;
    }
  }
  const UnconvertibleCharacter& left_out = source_->last_unconvertible();
  if (left_out.line != 0 && !unconvertible_told_) {
    add(line_number_, FindingKind::kUnconvertible, left_out.code_point());
    unconvertible_told_ = true;
  }
  std::string_view text = piece;
  if (line_number_ == 1 && !continued_ && piece.starts_with(kUtf8ByteOrderMark)) {
    add(line_number_, FindingKind::kByteOrderMark);
    main_explained_ = true;
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }

  if (!physical_comment_) physical_encoding_.add(text);
  line_ended_ = !piece.empty() && piece.back() == '\n';
  if (line_ended_) complete_physical_line();
}

void ConfigCompiler::key_matched(std::string_view key) {
  if (last_reader_ == LineReader::kMain) main_key_ = key;
}

void ConfigCompiler::note(FindingKind kind, std::string_view text, int number, int other,
                          std::string_view choices) {
  if (!checking_) return;
  // A piece of a line too long for one read is told once, as such.
  if (continued_ && kind == FindingKind::kEntryNotTaken) return;
  const FindingRow& row = finding_row(kind);
  if (last_reader_ == LineReader::kMain && row.changes_nothing) main_changed_nothing_ = true;
  add(line_number_, kind, row.names_key ? main_key_ : text, number, other, choices);
}

void ConfigCompiler::note_text_cut(Field field, std::string_view text, FindingKind kind) {
  if (!checking_) return;
  const size_t capacity = field_row(field).width - 1u;
  if (text.size() <= capacity) return;
  note(kind, {}, static_cast<int>(platform::sjis_cut_length(text, capacity)));
}

void ConfigCompiler::note_text_cut_at(std::string_view text, size_t kept) {
  if (!checking_ || text.size() <= kept) return;
  const bool split = platform::sjis_cut_length(text, kept) != kept;
  note(split ? FindingKind::kTextCutSplit : FindingKind::kTextCut, {}, static_cast<int>(kept));
}

void ConfigCompiler::list_ended(ListEnd how, std::string_view end_line, int line_maximum) {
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

void ConfigCompiler::finish() {
  if (!checking_) return;
  complete_main_line();
  if (!line_ended_ && line_number_ > 0) complete_physical_line();
  line_ended_ = true;
  lines_back_ = 0;
}

void ConfigCompiler::complete_main_line() {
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

void ConfigCompiler::complete_physical_line() {
  if (physical_comment_) return;  // comments never reach the viewer
  switch (physical_encoding_.result()) {
    case LineEncoding::kShiftJis:
      break;
    case LineEncoding::kUtf8:
      add(line_number_, FindingKind::kUtf8Text);
      break;
    case LineEncoding::kNeither:
      add(line_number_, FindingKind::kNotShiftJis);
      break;
  }
}

void ConfigCompiler::add(uint32_t line, FindingKind kind, std::string_view text, int number,
                         int other, std::string_view choices) {
  findings_.add({line, kind, std::string(text), number, other, std::string(choices)});
}

}  // namespace customizer
