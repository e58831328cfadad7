// JSON text for the page: what the C++ side hands the page's script as one
// compact text (the form's layout, a file's lines, their outline, the
// findings), built by walking the tables, so that the page cannot drift
// from them. Strings go in as UTF-8 and are escaped as JSON wants; the
// caller opens and closes objects and arrays in order.
#ifndef WEB_PAGE_JSON_H_
#define WEB_PAGE_JSON_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace web {

class JsonText {
 public:
  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  // The name of the next member of an object.
  void key(std::string_view name);
  void string(std::string_view utf8);
  void number(int64_t value);
  void boolean(bool value);
  void null();

  // A member in one call.
  template <typename Value>
  void member(std::string_view name, const Value& value) {
    key(name);
    put(value);
  }

  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }

 private:
  void put(std::string_view value) { string(value); }
  void put(const std::string& value) { string(value); }
  void put(const char* value) { string(value); }
  void put(bool value) { boolean(value); }
  void put(int64_t value) { number(value); }
  void put(int32_t value) { number(value); }
  void put(uint32_t value) { number(value); }
  void put(size_t value) { number(static_cast<int64_t>(value)); }
  void put(int16_t value) { number(value); }
  void put(uint8_t value) { number(value); }

  void open(char bracket);
  void close(char bracket);
  void separate();  // a comma before every value of an array or object but the first

  std::string text_;
  std::vector<bool> first_;  // per open array or object: nothing in it yet
  bool after_key_ = false;
};

}  // namespace web

#endif  // WEB_PAGE_JSON_H_
