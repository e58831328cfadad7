// Test support: lines applied below compile(), for the tests of the key
// rules and list readers and of what they tell. A line is given alone, as
// the direct line is (a section start then reads an empty section), or with
// the bytes of a file after it, which a section start reads its list from
// and whose unread rest the test can look at.
#ifndef TESTING_CONFIG_LINES_H_
#define TESTING_CONFIG_LINES_H_

#include <span>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/config_diagnostics.h"
#include "customizer/config/config_findings.h"
#include "customizer/config/config_line_source.h"
#include "customizer/config/key_rules.h"
#include "customizer/config/line_cursor.h"
#include "customizer/config/list_sections.h"
#include "platform/byte_pieces.h"

namespace customizer {

class ConfigLines {
 public:
  // Lines given alone; `sink` gets their findings.
  static ConfigLines alone(FindingSink sink = {}) { return ConfigLines(nullptr, sink); }
  // Lines followed by `file`'s bytes (kept by the caller).
  static ConfigLines before(std::string_view file, FindingSink sink = {}) {
    return ConfigLines(&file, sink);
  }
  ConfigLines(const ConfigLines&) = delete;
  ConfigLines& operator=(const ConfigLines&) = delete;

  Diagnostics& diagnostics() { return diagnostics_; }
  LineCursor& cursor() { return cursor_; }

  // `line` taken as the next line and applied by both key groups, by
  // `keys` alone, or read as the start line of `list`'s section.
  void apply(std::string_view line, ConfigBlock& block);
  void apply(std::span<const KeyRow> keys, std::string_view line, ConfigBlock& block);
  void read_section(List list, ConfigBlock& block);

  // What no reader took of the bytes that follow.
  std::string rest();

 private:
  ConfigLines(const std::string_view* file, FindingSink sink);

  platform::MemoryPieces memory_;
  ConfigLineSource source_;
  Diagnostics diagnostics_;
  LineCursor cursor_;
};

}  // namespace customizer

#endif  // TESTING_CONFIG_LINES_H_
