// Filling and printing the customizer's messages in the run's form.
#include "customizer/messages.h"

#include <charconv>

namespace customizer {
namespace {

using platform::MessageEncoding;

// Chosen once, at the start of the run.
MessageEncoding g_encoding = MessageEncoding::kShiftJis;

std::string_view pattern_of(MessageEncoding encoding, Message code) {
  return encoding == MessageEncoding::kUtf8 ? message_text(code) : message_bytes(code);
}

}  // namespace

void set_message_encoding(MessageEncoding encoding) { g_encoding = encoding; }

MessageEncoding message_encoding() { return g_encoding; }

std::string format_message(MessageEncoding encoding, Message code,
                           std::initializer_list<MessageArg> args) {
  const std::string_view pattern = pattern_of(encoding, code);
  const MessageArg* next = args.begin();
  std::string out;
  out.reserve(pattern.size() + 64);
  for (size_t i = 0; i < pattern.size(); ++i) {
    // '%' is never the second byte of a two-byte Shift-JIS character nor any
    // byte of a UTF-8 sequence, so a byte-wise scan finds the fields.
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
      out += platform::file_name_for_message(next->text, encoding);
    }
    ++next;
  }
  // A readable message is a whole line, so a terminal's prompt starts on the
  // next one.
  if (encoding == MessageEncoding::kUtf8 && !pattern.ends_with('\n')) out += '\n';
  return out;
}

std::string format_message(Message code, std::initializer_list<MessageArg> args) {
  return format_message(g_encoding, code, args);
}

void print_message(std::FILE* out, Message code, std::initializer_list<MessageArg> args) {
  const std::string text = format_message(g_encoding, code, args);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

void print_usage(std::FILE* err) {
  for (const Message line : kUsageLines) {
    const std::string_view text = pattern_of(g_encoding, line);
    std::fwrite(text.data(), 1, text.size(), err);
  }
  std::fflush(err);
}

}  // namespace customizer
