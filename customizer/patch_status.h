// What a step of patching the viewer executable gives back: reading it
// (executable_reader.h) and writing its block (executable_writer.h) share one
// set of result codes, and a failed step reports itself the one way below.
#ifndef CUSTOMIZER_PATCH_STATUS_H_
#define CUSTOMIZER_PATCH_STATUS_H_

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "customizer/messages.h"

namespace customizer {

enum class PatchStatus : uint8_t {
  kOk,               // the step did its work
  kNotFound,         // a bare executable name found neither here nor along PATH
  kNoReadMemory,     // no memory for the transfer buffer
  kOpenFailed,       // the executable cannot be opened
  kNotRegularFile,   // it is a directory, a FIFO, a device: nothing to patch
  kLockFailed,       // another run holds it, or it cannot be locked
  kStatFailed,       // its size or time cannot be had
  kNoImageMemory,    // no memory for the label-search buffer
  kReadFailed,       // a read error
  kLabelNotFound,    // no block label in the file (an empty file has none)
  kJournalInTheWay,  // something that is not a regular file has the journal's name
  kJournalForeign,   // a whole journal that was not made for the executable as it is
  kRecoveryFailed,   // the patch of a run that died cannot be undone or finished
  kJournalFailed,    // the journal cannot be written: nothing was changed
  kUpdateFailed,     // the block could not be written whole
  kStampSetFailed,   // the executable's date and time cannot be set
  kFlushFailed,      // the written file cannot be flushed to stable storage
};

struct PatchResult {
  PatchStatus status = PatchStatus::kOk;
  int error_number = 0;  // errno of the failed file operation, or 0
};

// Prints the one message of a failed step and gives its result.
inline PatchResult patch_failure(std::FILE* out, PatchStatus status, int error_number,
                                 Message message, std::initializer_list<MessageArg> args) {
  print_message(out, message, args);
  return {status, error_number};
}

}  // namespace customizer

#endif  // CUSTOMIZER_PATCH_STATUS_H_
