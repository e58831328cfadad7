// Telling a failure: its row's message with the failure's parts in its fields.
#include "customizer/failure_message.h"

#include <algorithm>
#include <span>

#include "customizer/config/config_line_source.h"

namespace customizer {
namespace {

MessageArg file_arg(const FailedFile& file) {
  return MessageArg::file(file.printed, file.readable);
}

// "U+1F600" for the failure's character (config_line_source.h).
std::string code_point_of(const Failure& failure) {
  UnconvertibleCharacter character;
  character.length =
      static_cast<uint8_t>(std::min(failure.character.size(), std::size(character.bytes)));
  std::copy_n(failure.character.data(), character.length, character.bytes);
  return character.code_point();
}

}  // namespace

std::string format_failure(platform::MessageEncoding encoding, const Failure& failure) {
  const FailureRow& row = kFailureMessages[static_cast<size_t>(failure.what)];
  std::string code_point;
  MessageArg args[std::tuple_size_v<decltype(row.parts)>] = {0, 0, 0, 0};
  size_t count = 0;
  for (const FailurePart part : row.parts) {
    switch (part) {
      case FailurePart::kEnd:
        break;
      case FailurePart::kFile:
        args[count++] = file_arg(failure.file);
        break;
      case FailurePart::kOther:
        args[count++] = file_arg(failure.other);
        break;
      case FailurePart::kOwner:
        args[count++] = MessageArg(failure.owner);
        break;
      case FailurePart::kError:
        args[count++] = MessageArg(failure.error_number);
        break;
      case FailurePart::kLine:
        args[count++] = MessageArg(static_cast<int>(failure.line));
        break;
      case FailurePart::kCharacter:  // itself only where the message is UTF-8 too
        args[count++] = MessageArg::utf8_text({}, failure.character);
        break;
      case FailurePart::kCodePoint:
        code_point = code_point_of(failure);
        args[count++] = MessageArg(code_point);
        break;
    }
  }
  return platform::fill_message(message_row(row.message).pattern(encoding), encoding,
                                std::span<const MessageArg>(args, count));
}

void tell_failure(std::FILE* out, platform::MessageEncoding encoding, const Failure& failure) {
  platform::write_message(out, format_failure(encoding, failure));
}

}  // namespace customizer
