// The one message of each failure: a table from what failed to the message
// and the fields that fill it, walked by the run (and by the tests, which
// print a step's failure as the run does).
#ifndef CUSTOMIZER_FAILURE_MESSAGE_H_
#define CUSTOMIZER_FAILURE_MESSAGE_H_

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "customizer/failure.h"
#include "customizer/messages.h"
#include "platform/message_encoding.h"

namespace customizer {

// Which parts of a Failure fill a message's fields, in order.
enum class FailureFields : uint8_t {
  kNone,
  kFile,           // the file
  kFileError,      // the file, the error number
  kFileOther,      // the file, the other file
  kFileTwice,      // the file, the file again
  kError,          // the error number
  kFileCharacter,  // the file, the character's line, the character, its code point
};

struct FailureRow {
  Failed what;
  Message message;
  FailureFields fields;
};

// Row i for the Failed of value i.
inline constexpr FailureRow kFailureMessages[] = {
    {Failed::kNothing, Message::kFileNotFound, FailureFields::kNone},  // never told
    {Failed::kNotFound, Message::kFileNotFound, FailureFields::kFile},
    {Failed::kAmbiguous, Message::kAmbiguousName, FailureFields::kFileOther},
    {Failed::kOpen, Message::kOpenFailed, FailureFields::kFileError},
    {Failed::kNotRegular, Message::kNotRegularFile, FailureFields::kFile},
    {Failed::kConfigStamp, Message::kStampReadFailed, FailureFields::kFileError},
    {Failed::kConfigRead, Message::kConfigReadFailed, FailureFields::kFileError},
    {Failed::kConfigClose, Message::kCloseFailed, FailureFields::kFileError},
    {Failed::kUnconvertible, Message::kUnconvertibleRefused, FailureFields::kFileCharacter},
    {Failed::kReadMemory, Message::kNoReadMemory, FailureFields::kNone},
    {Failed::kLock, Message::kLockFailed, FailureFields::kFileError},
    {Failed::kSize, Message::kStatFailed, FailureFields::kFileError},
    {Failed::kSearchMemory, Message::kNoImageMemory, FailureFields::kNone},
    {Failed::kRead, Message::kReadFailed, FailureFields::kError},
    {Failed::kNoLabel, Message::kLabelNotFound, FailureFields::kFile},
    {Failed::kDiskImage, Message::kDiskImage, FailureFields::kFileTwice},
    {Failed::kNotDosExecutable, Message::kNotDosExecutable, FailureFields::kFile},
    {Failed::kJournalInTheWay, Message::kJournalInTheWay, FailureFields::kFile},
    {Failed::kJournalForeign, Message::kJournalForeign, FailureFields::kFileOther},
    {Failed::kRecovery, Message::kRecoveryFailed, FailureFields::kFileError},
    {Failed::kJournal, Message::kJournalFailed, FailureFields::kFileError},
    {Failed::kUpdate, Message::kUpdateFailed, FailureFields::kFileError},
    {Failed::kStampSet, Message::kStampSetFailed, FailureFields::kFileError},
    {Failed::kFlush, Message::kFlushFailed, FailureFields::kFileError},
    {Failed::kSameFile, Message::kSameFile, FailureFields::kFileOther},
    {Failed::kShownFile, Message::kShowFileFailed, FailureFields::kFileError},
    {Failed::kStandardOutput, Message::kStandardOutputFailed, FailureFields::kError},
};
constexpr bool failure_messages_in_order() {
  for (size_t i = 0; i < std::size(kFailureMessages); ++i) {
    if (static_cast<size_t>(kFailureMessages[i].what) != i) return false;
  }
  return std::size(kFailureMessages) == static_cast<size_t>(Failed::kStandardOutput) + 1;
}
static_assert(failure_messages_in_order());

// How many of a message's fields a row fills: exactly as many as its
// message has, checked for every row.
constexpr size_t fields_filled(FailureFields fields) {
  switch (fields) {
    case FailureFields::kNone:
      return 0;
    case FailureFields::kFile:
    case FailureFields::kError:
      return 1;
    case FailureFields::kFileError:
    case FailureFields::kFileOther:
    case FailureFields::kFileTwice:
      return 2;
    case FailureFields::kFileCharacter:
      return 4;
  }
  return 0;
}
constexpr size_t message_field_count(Message message) {
  const std::string_view text = message_text(message);
  size_t count = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == 'd')) ++count;
  }
  return count;
}
constexpr bool failure_rows_fill_their_messages() {
  for (const FailureRow& row : kFailureMessages) {
    if (row.what != Failed::kNothing &&
        message_field_count(row.message) != fields_filled(row.fields)) {
      return false;
    }
  }
  return true;
}
static_assert(failure_rows_fill_their_messages());

// The message of `failure` in `encoding`.
// REQUIRES: !failure.ok().
std::string format_failure(platform::MessageEncoding encoding, const Failure& failure);

// format_failure, written to `out` and flushed.
void tell_failure(std::FILE* out, platform::MessageEncoding encoding, const Failure& failure);

}  // namespace customizer

#endif  // CUSTOMIZER_FAILURE_MESSAGE_H_
