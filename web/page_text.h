// Between a configuration file's bytes and the text the page shows: Shift-JIS
// to UTF-8 and back through the command line's converter, and the text of
// one line as the text pane shows it, with the reason, if any, why its bytes
// would not come back from that text. Such a line is kept as its bytes until
// the user rewrites it.
#ifndef WEB_PAGE_TEXT_H_
#define WEB_PAGE_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/code_page_932.h"

namespace web {

// `sjis` as UTF-8; each byte that is no Shift-JIS text shows as U+FFFD and
// is counted in *not_text (when given).
std::string shift_jis_to_utf8(platform::CodePage932& converter, std::string_view sjis,
                              size_t* not_text = nullptr);

// `utf8` as Shift-JIS, each character that has no code (or bytes that are
// no UTF-8) left out: `left_out` of them, the first at byte `first_left_out`
// of the input.
struct Encoded {
  std::string bytes;
  size_t left_out = 0;
  size_t first_left_out = 0;
};
Encoded utf8_to_shift_jis(platform::CodePage932& converter, std::string_view utf8);

// Why a line's bytes do not come back from the text shown of them.
enum class LineMark : uint8_t {
  kNone,
  kNotText,    // bytes that are no text in the file's encoding (shown as U+FFFD)
  kHeldTwice,  // a code that the code page holds twice: the text writes the other one
  kControl,    // a control character (a lone CR, a Ctrl-Z, ...), shown as its picture
};

struct ShownLine {
  std::string text;  // UTF-8
  LineMark mark = LineMark::kNone;
};

// The text of one line's bytes, its line end (LF, or CR LF) left off, read as
// UTF-8 or as Shift-JIS. Control characters but the tab show as their
// pictures (U+2400 and on), which a textarea keeps as they are.
ShownLine shown_line(platform::CodePage932& converter, std::string_view bytes, bool utf8);

}  // namespace web

#endif  // WEB_PAGE_TEXT_H_
