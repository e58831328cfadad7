// Filling and printing the customizer's messages in the run's form.
#include "customizer/messages.h"

namespace customizer {
namespace {

using platform::MessageEncoding;

// Chosen once, at the start of the run.
MessageEncoding g_encoding = MessageEncoding::kShiftJis;

// Chooses the table column. Any encoding other than kUtf8 gets the Shift-JIS bytes. The view
// points into the constant table, so it stays valid for the whole run.
std::string_view pattern_of(MessageEncoding encoding, Message code) {
  return encoding == MessageEncoding::kUtf8 ? message_text(code) : message_bytes(code);
}

}  // namespace

void set_message_encoding(MessageEncoding encoding) { g_encoding = encoding; }

MessageEncoding message_encoding() { return g_encoding; }

std::string format_message(MessageEncoding encoding, Message code,
                           std::initializer_list<MessageArg> args) {
  // The same encoding picks the pattern and goes to the filling, so the arguments are put into a
  // pattern of their own form.
  return platform::fill_message(pattern_of(encoding, code), encoding, args);
}

std::string format_message(Message code, std::initializer_list<MessageArg> args) {
  return format_message(g_encoding, code, args);
}

void print_message(std::FILE* out, Message code, std::initializer_list<MessageArg> args) {
  const std::string text = format_message(g_encoding, code, args);
  // Written by length and not through printf, so a '%' that came in with an argument is not read
  // as a field again.
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

void print_message(std::FILE* out, Message code, const platform::MessageFields& fields) {
  const std::string text = platform::fill_message(pattern_of(g_encoding, code), g_encoding, fields);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

void print_usage(std::FILE* err) {
  for (const Message line : kUsageLines) {
    // The rows go out as they stand, without fill_message, so each needs its own "\n" in the
    // table.
    const std::string_view text = pattern_of(g_encoding, line);
    std::fwrite(text.data(), 1, text.size(), err);
  }
  std::fflush(err);
}

}  // namespace customizer
