// Telling a failure: its row's message with the failure's parts in its fields.
#include "customizer/failure_message.h"

#include <algorithm>
#include <iterator>

#include "customizer/config/config_line_source.h"

namespace customizer {
namespace {

MessageArg file_arg(const FailedFile& file) {
  return MessageArg::file(file.printed, file.readable);
}

}  // namespace

std::string format_failure(platform::MessageEncoding encoding, const Failure& failure) {
  const FailureRow& row = kFailureMessages[static_cast<size_t>(failure.what)];
  const MessageArg file = file_arg(failure.file);
  switch (row.fields) {
    case FailureFields::kNone:
      return format_message(encoding, row.message);
    case FailureFields::kFile:
      return format_message(encoding, row.message, {file});
    case FailureFields::kFileError:
      return format_message(encoding, row.message, {file, failure.error_number});
    case FailureFields::kFileOther:
      return format_message(encoding, row.message, {file, file_arg(failure.other)});
    case FailureFields::kFileTwice:
      return format_message(encoding, row.message, {file, file});
    case FailureFields::kError:
      return format_message(encoding, row.message, {failure.error_number});
    case FailureFields::kFileCharacter: {
      // The character itself only where the message is UTF-8 too.
      UnconvertibleCharacter character;
      character.length =
          static_cast<uint8_t>(std::min(failure.character.size(), std::size(character.bytes)));
      std::copy_n(failure.character.data(), character.length, character.bytes);
      const std::string code_point = character.code_point();
      return format_message(encoding, row.message,
                            {file, static_cast<int>(failure.line),
                             MessageArg::utf8_text({}, failure.character), code_point});
    }
  }
  return {};
}

void tell_failure(std::FILE* out, platform::MessageEncoding encoding, const Failure& failure) {
  platform::write_message(out, format_failure(encoding, failure));
}

}  // namespace customizer
