// What the page shows of a configuration file's bytes, as JSON text: its
// lines for the text pane, and the outline that ties the form's controls to
// the lines of the keys and sections.
#ifndef WEB_CONFIG_VIEW_H_
#define WEB_CONFIG_VIEW_H_

#include <cstdint>
#include <span>
#include <string>

#include "platform/code_page_932.h"

namespace web {

// The file's lines, each the bytes up to and including a line feed, the
// last one the bytes after the last line feed (maybe none):
//   {"utf8": bool, "bom": bytes of a UTF-8 byte-order mark in front (0 or 3),
//    "lineEnd": "\r\n" or "\n" (for lines the page adds),
//    "lines": [[text, mark]...]}
// read as the command line reads the file (UTF-8 or Shift-JIS; a file
// declared UTF-8 as UTF-8), "bom" 3 where the command line passes the mark
// over (before UTF-8, or before a Shift-JIS declaration); a mark is 0 or the
// LineMark of page_text.h.
std::string config_lines_json(std::span<const uint8_t> bytes, platform::CodePage932& converter);

// The lines of the keys and sections (outline_config), lines counted from 0:
//   {"open": start line of a section the input ends in, or -1,
//    "read": the lines read (a Ctrl-Z ends them),
//    "keys": [[key, line, taken]...], for each key its last setting line,
//    "lists": [[key, start, end or -1, [entry line...]]...], each list's last section}
// A key is its index in the key descriptions (the layout's "keys"); `taken` is
// the number or the choice word the line's value stands for, or null.
std::string config_outline_json(std::span<const uint8_t> bytes, platform::CodePage932& converter);

}  // namespace web

#endif  // WEB_CONFIG_VIEW_H_
