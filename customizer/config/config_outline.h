// What each line of a configuration file is to the compiler: a comment, a
// setting line of a key, a list section's start, entry or end line, or a
// line that no key takes. The file is read as the compiler reads it (the
// same line source, so the same encoding rule and line ends, the same read
// sizes for the main reader and each list, the key tables and the list
// rows), so that a front that edits a file line by line, such as the
// browser page, finds the line a key stands on and the lines of a section.
#ifndef CUSTOMIZER_CONFIG_OUTLINE_H_
#define CUSTOMIZER_CONFIG_OUTLINE_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "customizer/config/coding_declaration.h"
#include "customizer/config/key_rules.h"
#include "platform/shift_jis_converter.h"

namespace customizer {

enum class LineRole : uint8_t {
  kOther,         // no key takes it (a blank line too)
  kComment,       // begins with ';'
  kKey,           // a setting line of `row`
  kSectionStart,  // the start line of the list of `row`
  kEntry,         // a line that the section starting on line `section` counts
  kSectionEnd,    // the end line of that section
};

// A physical line, told by its first read: the later pieces of a line too
// long for one read play no part here.
struct OutlineLine {
  LineRole role = LineRole::kOther;
  const KeyRow* row = nullptr;  // the key, or the section's start row
  uint32_t section = 0;         // an entry's or end line's section start line
  std::string text;             // a key line's first piece as read (Shift-JIS), line feed cut
};

struct ConfigOutline {
  std::vector<OutlineLine> lines;  // the lines read, line 1 at [0]; a Ctrl-Z ends them
  bool utf8 = false;               // read as UTF-8, converted to Shift-JIS
  DeclaredCoding declared = DeclaredCoding::kNone;  // what line 1 declares
  bool byte_order_mark = false;  // a byte-order mark in front, passed over as the compiler does
  uint32_t open_section = 0;     // start line of a section the input ends in; 0: none
};

// The outline of a configuration's bytes. With a converter, UTF-8 is read
// as file mode reads it.
ConfigOutline outline_config(std::span<const uint8_t> bytes,
                             const platform::ShiftJisConverter* converter = nullptr);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_OUTLINE_H_
