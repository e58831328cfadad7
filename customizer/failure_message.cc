// Telling a failure: its row's message with the failure's parts in its fields.
#include "customizer/failure_message.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "customizer/config/config_line_source.h"
#include "diskimage/image_messages.h"
#include "diskimage/image_name.h"
#include "platform/code_page_932.h"

namespace customizer {
namespace {

MessageArg file_arg(const FailedFile& file) {
  return file.readable_is_utf8 ? MessageArg::utf8_text(file.printed, file.readable)
                               : MessageArg::file(file.printed, file.readable);
}

// A file inside an image that cannot be reached: the message of what was
// found; with several DOS partitions and none chosen, the image file named
// too and a line for each of them, its name in the UTF-8 form converted.
std::string format_image_failure(platform::MessageEncoding encoding, const Failure& failure) {
  const diskimage::ImageStatus status = failure.image.status;
  const Message message = diskimage::image_message<Message>(status);
  if (status != diskimage::ImageStatus::kPartitionNeeded) {
    return format_message(encoding, message, {file_arg(failure.file), failure.image.error_number});
  }
  std::string text =
      format_message(encoding, message, {file_arg(failure.file), file_arg(failure.other)});
  std::optional<platform::CodePage932> converter;
  if (encoding == platform::MessageEncoding::kUtf8) converter.emplace();
  for (uint32_t i = 0; i < failure.partitions.count; ++i) {
    const diskimage::Partition& partition = failure.partitions.entries[i];
    if (!partition.dos) continue;
    const std::string_view name(reinterpret_cast<const char*>(partition.name), partition.name_size);
    const std::string readable =
        diskimage::readable_dos_text(name, converter ? &*converter : nullptr);
    text +=
        format_message(encoding, Message::kImagePartitionLine,
                       {static_cast<int>(partition.number), MessageArg::utf8_text(name, readable),
                        diskimage::partition_megabytes(partition)});
  }
  return text;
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
  if (failure.what == Failed::kImage) return format_image_failure(encoding, failure);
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
