// Reading a configuration's lines for the key groups and list readers, and
// numbering them as they are read, so that each finding gets its line.
#include "customizer/config/line_cursor.h"

#include <algorithm>

#include "customizer/config/setting_values.h"

namespace customizer {
namespace {

// Whether a piece whose first left-out character is `left_out` reaches no
// block, with or without that character: a comment (its ';' first in the
// file, not behind the character), or for the main reader a line of blanks,
// which no key takes. A list reader counts even an empty line.
bool reaches_nothing(std::string_view piece, LineReader reader,
                     const UnconvertibleCharacter& left_out) {
  if (piece.starts_with(';') && left_out.offset > 0) return true;
  return reader == LineReader::kMain &&
         piece.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// Reads the next line, at most buffer.size() - 1 bytes, into `buffer`, which
// is cleared first so that zero bytes follow whatever was read. Returns the
// number of bytes read: 0 at the end of the input or on a read error.
// `*text` is the line's text (line_text of the bytes read).
size_t LineCursor::read_line(std::span<char> buffer, std::string_view* text) {
  std::fill(buffer.begin(), buffer.end(), '\0');
  const size_t length = source_->read_line(buffer.data(), buffer.size() - 1);
  *text = line_text(std::string_view(buffer.data(), length));
  return length;
}

bool LineCursor::next_setting_line(std::string_view* line) {
  if (source_ == nullptr) return false;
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

void LineCursor::take_line(std::string_view line) {
  line_read(line, kMaxLineChars, LineReader::kMain);
}

size_t LineCursor::next_list_line(std::span<char> buffer, std::string_view* text) {
  if (source_ == nullptr) return 0;
  const size_t length = read_line(buffer, text);
  if (length > 0) line_read({buffer.data(), length}, buffer.size() - 1, LineReader::kList);
  return length;
}

void LineCursor::line_read(std::string_view piece, size_t read_limit, LineReader reader) {
  const UnconvertibleCharacter* left_out = nullptr;
  if (source_ != nullptr && source_->last_unconvertible().line != 0) {
    left_out = &source_->last_unconvertible();
  }
  const bool ignored = left_out != nullptr && reaches_nothing(piece, reader, *left_out);
  if (left_out != nullptr && !ignored && refused_.line == 0) refused_ = *left_out;
  if (!diagnostics_.checking()) return;
  if (reader == LineReader::kMain) diagnostics_.complete_main_line();
  if (line_ended_) {
    ++line_number_;
    continued_ = false;
    line_too_long_told_ = false;
    unconvertible_told_ = false;
    ignored_told_ = false;
    carriage_return_told_ = false;
    physical_encoding_ = {};
    physical_comment_ = piece.starts_with(';');
    if (line_number_ == 1 && source_ != nullptr) {
      if (source_->declared() == DeclaredCoding::kUnknown) {
        diagnostics_.add(1, FindingKind::kUnknownCoding, source_->declared_name());
      }
      if (source_->converts_utf8()) diagnostics_.add(1, FindingKind::kReadAsUtf8);
    }
  } else {
    continued_ = true;
    // A lone line feed left over from a full read loses nothing, and a rest
    // that begins with ';' is read as a comment, harmless. (So the lines a
    // section does not count, comments, never have findings held for them.)
    if (!line_too_long_told_ && piece != "\n" && !piece.starts_with(';')) {
      diagnostics_.add(line_number_, FindingKind::kLineTooLong, {},
                       static_cast<int>(last_read_limit_));
      line_too_long_told_ = true;
    }
  }
  last_read_limit_ = read_limit;
  diagnostics_.line_read(reader, line_number_, continued_, piece);
  if (left_out != nullptr) {
    bool& told = ignored ? ignored_told_ : unconvertible_told_;
    if (!told) {
      diagnostics_.add(line_number_,
                       ignored ? FindingKind::kUnconvertibleIgnored : FindingKind::kUnconvertible,
                       left_out->utf8(), 0, 0, left_out->code_point());
      told = true;
    }
  }
  // (A CR before a LF is read with it as the line's end.)
  if (!carriage_return_told_ && piece.find('\r') != std::string_view::npos) {
    diagnostics_.add(line_number_, FindingKind::kCarriageReturn);
    carriage_return_told_ = true;
  }
  std::string_view text = piece;
  if (line_number_ == 1 && !continued_ && piece.starts_with(kUtf8ByteOrderMark)) {
    diagnostics_.add(line_number_, FindingKind::kByteOrderMark);
    diagnostics_.main_line_explained();
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }

  if (!physical_comment_) physical_encoding_.add(text);
  line_ended_ = !piece.empty() && piece.back() == '\n';
  if (line_ended_) complete_physical_line();
}

void LineCursor::finish() {
  if (!diagnostics_.checking()) return;
  diagnostics_.finish();
  if (!line_ended_ && line_number_ > 0) complete_physical_line();
  line_ended_ = true;
}

void LineCursor::complete_physical_line() {
  if (physical_comment_) return;  // comments never reach the viewer
  switch (physical_encoding_.result()) {
    case LineEncoding::kShiftJis:
      break;
    case LineEncoding::kUtf8:
      diagnostics_.add(line_number_, FindingKind::kUtf8Text);
      break;
    case LineEncoding::kNeither:
      diagnostics_.add(line_number_, FindingKind::kNotShiftJis);
      break;
  }
}

}  // namespace customizer
