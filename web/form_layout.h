// The page's form, as data: every key and list section under its heading,
// in the order of the key descriptions, with what the key reference says of
// it in Japanese and in English, the values it takes (form_values) and, for
// a section, its end line and limits from the list table. The page lays out
// its controls from this alone, so a key the tables gain is a control the
// page gains.
#ifndef WEB_FORM_LAYOUT_H_
#define WEB_FORM_LAYOUT_H_

#include <string>

#include "platform/code_page_932.h"

namespace web {

// The layout as JSON text:
//   {"topics": [{"ja", "en"}...],
//    "keys": [{"key", "topic", "summary": [ja, en], "lines": [[ja label, ja, en label, en]...],
//              "kind": "numbers"|"choices"|"text"|"pieces"|"section", ...}...]}
// A key's further members follow its kind: "runs" ([[low, high]...]), "words",
// "least" and "most" (bytes), "slots", and "builtin" (the built-in value as a
// line writes it, UTF-8; null when no line writes it). A section's: "end",
// "entry" ("index"|"labelled"|"extent"|"wildcard"), "slots", "maximum" (its
// line maximum), "read" (bytes of one read), "label" and "value" (bytes).
// Then "declarations": {"shiftJis", "utf8"}, the line that declares each
// encoding as --show writes it, which the page puts first in a file it
// saves in the other encoding.
std::string form_layout_json(platform::CodePage932& converter);

}  // namespace web

#endif  // WEB_FORM_LAYOUT_H_
