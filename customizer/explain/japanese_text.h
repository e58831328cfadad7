// The words that explain a configuration (the key reference, the report of
// a dry run): each Japanese text readable (UTF-8) beside its Shift-JIS bytes,
// as the messages keep theirs, with its English beside it, and the form a
// reader gets them in.
#ifndef CUSTOMIZER_JAPANESE_TEXT_H_
#define CUSTOMIZER_JAPANESE_TEXT_H_

#include <string_view>

#include "platform/message_encoding.h"

namespace customizer {

struct JapaneseText {
  std::string_view text;   // UTF-8
  std::string_view bytes;  // the same text in Shift-JIS

  constexpr std::string_view in(platform::MessageEncoding encoding) const {
    return encoding == platform::MessageEncoding::kUtf8 ? text : bytes;
  }
};

// Which words are told: Japanese in the encoding of the user's messages, or
// English (ASCII; the encoding plays no part).
struct ReferenceForm {
  bool english = false;
  platform::MessageEncoding encoding = platform::MessageEncoding::kUtf8;
};

// `ja` or `en`, as `form` tells.
constexpr std::string_view in_form(const JapaneseText& ja, std::string_view en,
                                   ReferenceForm form) {
  return form.english ? en : ja.in(form.encoding);
}

}  // namespace customizer

#endif  // CUSTOMIZER_JAPANESE_TEXT_H_
