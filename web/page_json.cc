// The JSON writer: commas between values, a string's escapes.
#include "web/page_json.h"

#include <charconv>

namespace web {

void JsonText::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (first_.empty()) return;
  if (!first_.back()) text_ += ',';
  first_.back() = false;
}

void JsonText::open(char bracket) {
  separate();
  text_ += bracket;
  first_.push_back(true);
}

void JsonText::close(char bracket) {
  text_ += bracket;
  first_.pop_back();
}

void JsonText::key(std::string_view name) {
  string(name);
  text_ += ':';
  after_key_ = true;
}

void JsonText::string(std::string_view utf8) {
  separate();
  static constexpr char kHex[] = "0123456789abcdef";
  text_ += '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (byte < 0x20) {
      text_ += "\\u00";
      text_ += kHex[byte >> 4];
      text_ += kHex[byte & 0xF];
    } else {
      text_ += c;
    }
  }
  text_ += '"';
}

void JsonText::number(int64_t value) {
  separate();
  char digits[24];
  const std::to_chars_result done = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, static_cast<size_t>(done.ptr - digits));
}

void JsonText::boolean(bool value) {
  separate();
  text_ += value ? "true" : "false";
}

void JsonText::null() {
  separate();
  text_ += "null";
}

}  // namespace web
