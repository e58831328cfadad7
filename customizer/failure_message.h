// The one message of each failure: a table from what failed to the message
// and the parts of the failure that fill its fields, walked by the run (and
// by the tests, which print a step's failure as the run does).
#ifndef CUSTOMIZER_FAILURE_MESSAGE_H_
#define CUSTOMIZER_FAILURE_MESSAGE_H_

#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "customizer/failure.h"
#include "customizer/messages.h"
#include "platform/message_encoding.h"

namespace customizer {

// A part of a Failure that fills a message's field.
enum class FailurePart : uint8_t {
  kEnd,        // no more fields
  kFile,       // the file it concerns
  kOther,      // the other file
  kOwner,      // the file's owner
  kError,      // the error number
  kLine,       // the character's line
  kCharacter,  // the character itself, in the UTF-8 form only
  kCodePoint,  // the character's code point
};

struct FailureRow {
  Failed what;
  Message message;
  std::array<FailurePart, 4> parts;  // in the order of the message's fields
};

// Row i for the Failed of value i.
inline constexpr FailureRow kFailureMessages[] = {
    {Failed::kNothing, Message::kFileNotFound, {}},  // never told
    {Failed::kNotFound, Message::kFileNotFound, {FailurePart::kFile}},
    {Failed::kAmbiguous, Message::kAmbiguousName, {FailurePart::kFile, FailurePart::kOther}},
    {Failed::kOpen, Message::kOpenFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kNotRegular, Message::kNotRegularFile, {FailurePart::kFile}},
    // The message of what reading the image found (diskimage/image_messages.h).
    {Failed::kImage, Message::kImageReadFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kConfigStamp, Message::kStampReadFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kConfigRead, Message::kConfigReadFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kConfigClose, Message::kCloseFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kUnconvertible,
     Message::kUnconvertibleRefused,
     {FailurePart::kFile, FailurePart::kLine, FailurePart::kCharacter, FailurePart::kCodePoint}},
    {Failed::kNotUtf8, Message::kNotUtf8Refused, {FailurePart::kFile, FailurePart::kLine}},
    {Failed::kReadMemory, Message::kNoReadMemory, {}},
    {Failed::kLock, Message::kLockFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kSize, Message::kStatFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kSearchMemory, Message::kNoImageMemory, {}},
    {Failed::kRead, Message::kReadFailed, {FailurePart::kError}},
    {Failed::kNoLabel, Message::kLabelNotFound, {FailurePart::kFile}},
    {Failed::kDiskImage, Message::kDiskImage, {FailurePart::kFile, FailurePart::kFile}},
    {Failed::kNotDosExecutable, Message::kNotDosExecutable, {FailurePart::kFile}},
    {Failed::kImageReadOnly, Message::kImageReadOnly, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kImageWriteProtected, Message::kImageWriteProtected, {FailurePart::kFile}},
    {Failed::kImageHeldOpen, Message::kImageHeldOpen, {FailurePart::kFile}},
    {Failed::kBlockPastFileEnd, Message::kBlockPastFileEnd, {FailurePart::kFile}},
    {Failed::kJournalInTheWay,
     Message::kJournalInTheWay,
     {FailurePart::kFile, FailurePart::kOwner}},
    {Failed::kJournalForeign,
     Message::kJournalForeign,
     {FailurePart::kFile, FailurePart::kOwner, FailurePart::kOther}},
    {Failed::kJournalUntrusted,
     Message::kJournalUntrusted,
     {FailurePart::kFile, FailurePart::kOwner, FailurePart::kOther}},
    {Failed::kJournalNotExamined,
     Message::kJournalNotExamined,
     {FailurePart::kFile, FailurePart::kError}},
    {Failed::kRecovery, Message::kRecoveryFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kJournal,
     Message::kJournalFailed,
     {FailurePart::kFile, FailurePart::kOther, FailurePart::kError}},
    {Failed::kUpdate, Message::kUpdateFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kStampSet, Message::kStampSetFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kFlush, Message::kFlushFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kSameFile, Message::kSameFile, {FailurePart::kFile, FailurePart::kOther}},
    {Failed::kShownFile, Message::kShowFileFailed, {FailurePart::kFile, FailurePart::kError}},
    {Failed::kShownFileExists, Message::kShowFileExists, {FailurePart::kFile}},
    {Failed::kShownFileKeptAside,
     Message::kShowFileKeptAside,
     {FailurePart::kFile, FailurePart::kError, FailurePart::kOther}},
    {Failed::kShownWorkFile,
     Message::kShowWorkFileNotCreated,
     {FailurePart::kFile, FailurePart::kOther, FailurePart::kError}},
    {Failed::kStandardOutput, Message::kStandardOutputFailed, {FailurePart::kError}},
};

// The table's own rules, checked as it is compiled: row i is the Failed of
// value i, and each row fills exactly as many fields as its message has.
constexpr size_t message_field_count(Message message) {
  const std::string_view text = message_text(message);
  size_t count = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == 'd')) ++count;
  }
  return count;
}
constexpr size_t parts_filled(const FailureRow& row) {
  size_t count = 0;
  while (count < row.parts.size() && row.parts[count] != FailurePart::kEnd) ++count;
  return count;
}
constexpr bool failure_messages_are_whole() {
  for (size_t i = 0; i < std::size(kFailureMessages); ++i) {
    const FailureRow& row = kFailureMessages[i];
    if (static_cast<size_t>(row.what) != i) return false;
    if (row.what != Failed::kNothing && parts_filled(row) != message_field_count(row.message)) {
      return false;
    }
  }
  return std::size(kFailureMessages) == static_cast<size_t>(Failed::kStandardOutput) + 1;
}
static_assert(failure_messages_are_whole());

// The message of `failure` in `encoding`.
// REQUIRES: !failure.ok().
std::string format_failure(platform::MessageEncoding encoding, const Failure& failure);

// format_failure, written to `out` and flushed.
void tell_failure(std::FILE* out, platform::MessageEncoding encoding, const Failure& failure);

}  // namespace customizer

#endif  // CUSTOMIZER_FAILURE_MESSAGE_H_
