// The outline: the compiler's main loop and section loop, with the line
// source's pieces numbered as the compiler numbers them (a piece that ends
// in a line feed ends its physical line) and nothing applied to a block.
#include "customizer/config/config_outline.h"

#include <algorithm>
#include <string_view>

#include "customizer/config/config_line_source.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"
#include "platform/byte_pieces.h"

namespace customizer {
namespace {

// The source's reads, each a piece of at most the size asked for.
class Pieces {
 public:
  Pieces(ConfigLineSource& source, ConfigOutline& outline) : source_(source), outline_(outline) {}

  // Reads the next piece into *text (up to its first NUL); false at the end.
  // *line is the piece's physical line, or null for a later piece of one.
  bool read(size_t max_chars, std::string_view* text, OutlineLine** line) {
    std::fill(std::begin(buffer_), std::end(buffer_), '\0');
    const size_t length = source_.read_line(buffer_, max_chars);
    if (length == 0) return false;
    *line = nullptr;
    if (line_ended_) {
      outline_.lines.emplace_back();
      *line = &outline_.lines.back();
    }
    line_ended_ = buffer_[length - 1] == '\n';
    *text = line_text(std::string_view(buffer_, length));
    return true;
  }
  uint32_t line_number() const { return static_cast<uint32_t>(outline_.lines.size()); }

 private:
  ConfigLineSource& source_;
  ConfigOutline& outline_;
  bool line_ended_ = true;
  char buffer_[kMaxLineChars + 1];
};

const KeyRow* find_row(std::string_view line) {
  for (const std::span<const KeyRow> group : kSettingKeyGroups) {
    if (const KeyRow* row = find_key(group, line)) return row;
  }
  return nullptr;
}

// The lines of the section that starts on `start`, as read_list_section
// reads them.
void read_section(const KeyRow& row, uint32_t start, Pieces& pieces, ConfigOutline& outline) {
  const ListSection& list = list_section(*row.list);
  for (size_t counted = 0; counted < list.line_maximum;) {
    std::string_view text;
    OutlineLine* line = nullptr;
    if (!pieces.read(list.read_bytes, &text, &line)) {
      outline.open_section = start;
      return;
    }
    const bool comment = text.starts_with(';');
    const bool end = !comment && matches_key(text, list.end_line);
    if (!comment && !end) ++counted;
    if (line == nullptr) continue;
    line->role = comment ? LineRole::kComment : end ? LineRole::kSectionEnd : LineRole::kEntry;
    line->row = comment ? nullptr : &row;
    line->section = comment ? 0 : start;
    if (end) return;
  }
}

}  // namespace

ConfigOutline outline_config(std::span<const uint8_t> bytes,
                             const platform::ShiftJisConverter* converter) {
  ConfigOutline outline;
  platform::MemoryPieces memory(bytes);
  ConfigLineSource source(memory.pieces());
  if (converter != nullptr) source.decide_encoding(*converter);  // memory cannot fail
  outline.utf8 = source.converts_utf8();
  outline.declared = source.declared();
  outline.byte_order_mark = source.passed_byte_order_mark();
  Pieces pieces(source, outline);
  std::string_view text;
  OutlineLine* line = nullptr;
  while (pieces.read(kMaxLineChars, &text, &line)) {
    const uint32_t number = pieces.line_number();
    if (text.starts_with(';')) {
      if (line != nullptr) line->role = LineRole::kComment;
      continue;
    }
    const KeyRow* row = find_row(text);
    if (row == nullptr) continue;
    if (line != nullptr) {
      line->role = row->list ? LineRole::kSectionStart : LineRole::kKey;
      line->row = row;
      if (!row->list) line->text = rest_of_line(text);
    }
    if (row->list) read_section(*row, number, pieces, outline);
  }
  return outline;
}

}  // namespace customizer
