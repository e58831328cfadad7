// Lines applied through the line cursor and the diagnostics as compile()
// applies them.
#include "testing/config_lines.h"

#include "customizer/config/setting_keys.h"

namespace customizer {

// Feeds single lines to the key rules and list readers through one shared cursor, so that a
// section start reads its entries from the bytes given here. A null file leaves the cursor without
// a source. The members build on one another, in the order the class declares them: memory,
// source, diagnostics, cursor.
ConfigLines::ConfigLines(const std::string_view* file, FindingSink sink)
    : memory_(file == nullptr ? std::span<const uint8_t>()
                              : std::span<const uint8_t>(
                                    reinterpret_cast<const uint8_t*>(file->data()), file->size())),
      source_(memory_.pieces()),
      diagnostics_(sink),
      cursor_(file == nullptr ? nullptr : &source_, diagnostics_) {}

void ConfigLines::apply(std::string_view line, ConfigBlock& block) {
  cursor_.take_line(line);
  apply_setting_line(line, block, diagnostics_, cursor_);
}

void ConfigLines::apply(std::span<const KeyRow> keys, std::string_view line, ConfigBlock& block) {
  cursor_.take_line(line);
  apply_key_line(keys, line, block, diagnostics_, cursor_);
}

void ConfigLines::read_section(List list, ConfigBlock& block) {
  read_list_section(list, block, diagnostics_, cursor_);
}

// Drains the same source the section readers use, so call it after them.
std::string ConfigLines::rest() {
  std::string rest;
  char piece[256];
  while (const size_t got = source_.read_line(piece, sizeof piece)) rest.append(piece, got);
  return rest;
}

}  // namespace customizer
