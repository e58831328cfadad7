// Filling and printing chartlst's messages.
#include "chartlist/chartlst_messages.h"

#include <charconv>

namespace chartlist {
namespace {

// The enum value is the row index, which holds because one list makes both the enum and the rows.
// Every encoding other than UTF-8 gets the Shift-JIS bytes.
std::string_view pattern_of(platform::MessageEncoding encoding, Message code) {
  const MessageRow& row = kMessages[static_cast<size_t>(code)];
  return encoding == platform::MessageEncoding::kUtf8 ? row.text : row.bytes;
}

}  // namespace

std::string format_message(platform::MessageEncoding encoding, Message code,
                           std::initializer_list<MessageArg> args) {
  const std::string_view pattern = pattern_of(encoding, code);
  const MessageArg* next = args.begin();
  std::string out;
  out.reserve(pattern.size() + 64);
  for (size_t i = 0; i < pattern.size(); ++i) {
    // '%' is never a byte of a multi-byte character in UTF-8 nor in
    // Shift-JIS, so a byte-wise scan finds the fields.
    const bool field = pattern[i] == '%' && i + 1 < pattern.size() &&
                       (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
    // A '%' at the end of the pattern or before another letter is copied as ordinary text.
    if (!field) {
      out += pattern[i];
      continue;
    }
    ++i;
    // With no argument left the field vanishes from the output, and the text after it still
    // follows.
    if (next == args.end()) continue;
    // The argument's own type picks the branch; the letter in the pattern is not consulted.
    if (next->is_number) {
      char digits[16];
      const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, next->number);
      // to_chars writes no terminating zero, so r.ptr marks where the digits end.
      out.append(digits, r.ptr);
    } else {
      // Only the pattern is scanned, so a "%d" inside a file name stays as text.
      out += platform::file_name_for_message(next->text, encoding);
    }
    ++next;
  }
  return out;
}

void print_message(std::FILE* out, platform::MessageEncoding encoding, Message code,
                   std::initializer_list<MessageArg> args) {
  const std::string text = format_message(encoding, code, args);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

void print_usage(std::FILE* err, platform::MessageEncoding encoding) {
  for (const Message line : kUsageLines) {
    const std::string_view text = pattern_of(encoding, line);
    std::fwrite(text.data(), 1, text.size(), err);
  }
  std::fflush(err);
}

}  // namespace chartlist
