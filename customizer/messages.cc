// Filling and printing the customizer's messages.
#include "customizer/messages.h"

#include <charconv>

namespace customizer {

std::string format_message(Message code, std::initializer_list<MessageArg> args) {
  const std::string_view pattern = message_bytes(code);
  const MessageArg* next = args.begin();
  std::string out;
  out.reserve(pattern.size() + 64);
  for (size_t i = 0; i < pattern.size(); ++i) {
    // '%' is never the second byte of a two-byte Shift-JIS character, so a
    // byte-wise scan finds the fields.
    const bool field = pattern[i] == '%' && i + 1 < pattern.size() &&
                       (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
    if (!field) {
      out += pattern[i];
      continue;
    }
    ++i;
    if (next == args.end()) continue;
    if (next->is_number) {
      char digits[16];
      const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, next->number);
      out.append(digits, r.ptr);
    } else {
      out += next->text;
    }
    ++next;
  }
  return out;
}

void print_message(std::FILE* out, Message code, std::initializer_list<MessageArg> args) {
  const std::string text = format_message(code, args);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

void print_usage(std::FILE* err) {
  for (const Message line : kUsageLines) {
    const std::string_view bytes = message_bytes(line);
    std::fwrite(bytes.data(), 1, bytes.size(), err);
  }
  std::fflush(err);
}

}  // namespace customizer
