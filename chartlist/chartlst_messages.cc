// Filling and printing chartlst's messages.
#include "chartlist/chartlst_messages.h"

namespace chartlist {
namespace {

std::string_view pattern_of(platform::MessageEncoding encoding, Message code) {
  const MessageRow& row = kMessages[static_cast<size_t>(code)];
  return encoding == platform::MessageEncoding::kUtf8 ? row.text : row.bytes;
}

}  // namespace

std::string format_message(platform::MessageEncoding encoding, Message code,
                           std::initializer_list<MessageArg> args) {
  return platform::fill_message(pattern_of(encoding, code), encoding, args);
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
