// What a step of patching the viewer executable gives back: reading it
// (executable_reader.h) and writing its block (executable_writer.h) share one
// set of result codes; a failed step returns its message, and what the steps
// say on the way goes through the reporter below.
#ifndef CUSTOMIZER_PATCH_STATUS_H_
#define CUSTOMIZER_PATCH_STATUS_H_

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "customizer/messages.h"
#include "platform/message_fields.h"

namespace customizer {

enum class PatchStatus : uint8_t {
  kOk,               // the step did its work
  kNotFound,         // a bare executable name found neither here nor along PATH
  kAmbiguous,        // a folder holds two names that differ from it only in letter case
  kNoReadMemory,     // no memory for the transfer buffer
  kOpenFailed,       // the executable cannot be opened
  kNotRegularFile,   // it is a directory, a FIFO, a device: nothing to patch
  kLockFailed,       // another run holds it, or it cannot be locked
  kStatFailed,       // its size or time cannot be had
  kNoImageMemory,    // no memory for the label-search buffer
  kReadFailed,       // a read error
  kLabelNotFound,    // no block label in the file (an empty file has none)
  kDiskImage,        // a disk image: the executable lies inside it
  kNotAnExecutable,  // a file with the label that is no DOS executable
  kJournalInTheWay,  // something that is not a regular file has the journal's name
  kJournalForeign,   // a whole journal that was not made for the executable as it is
  kRecoveryFailed,   // the patch of a run that died cannot be undone or finished
  kJournalFailed,    // the journal cannot be written: nothing was changed
  kUpdateFailed,     // the block could not be written whole
  kStampSetFailed,   // the executable's date and time cannot be set
  kFlushFailed,      // the written file cannot be flushed to stable storage
};

// What a step gives back: on failure its code, the error number and the one
// message that says it, with its fields, which the run prints.
struct PatchResult {
  PatchStatus status = PatchStatus::kOk;
  int error_number = 0;  // errno of the failed file operation, or 0
  Message message = {};  // of a failed step
  platform::MessageFields fields;

  bool ok() const { return status == PatchStatus::kOk; }
  static PatchResult failed(PatchStatus status, int error_number, Message message,
                            std::initializer_list<MessageArg> args) {
    return {status, error_number, message, platform::MessageFields(args)};
  }
};

// Where a patch says what it does while it goes, in the order it does it:
// its notices (a roll-back, the success lines) on `out`, its warnings and
// the wait for the lock on `err`, all in `encoding`. A failure is not said here: the step
// returns it, and the run prints it (print_failure).
struct PatchReporter {
  std::FILE* out;
  std::FILE* err;
  platform::MessageEncoding encoding;  // of every message printed

  void notice(Message code, std::initializer_list<MessageArg> args = {}) const {
    print_message(out, encoding, code, args);
  }
  void warning(Message code, std::initializer_list<MessageArg> args = {}) const {
    print_message(err, encoding, code, args);
  }
  // The one message of the failed `result`, on `out`.
  void print_failure(const PatchResult& result) const {
    print_message(out, encoding, result.message, result.fields);
  }
};

}  // namespace customizer

#endif  // CUSTOMIZER_PATCH_STATUS_H_
