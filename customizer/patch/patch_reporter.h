// Where a step of patching the viewer executable says what it does on the
// way: reading it (executable_reader.h), settling its journal
// (executable_lock.h) and writing its block (executable_writer.h). A failed
// step is not said here: it returns its Failure (customizer/failure.h), and
// the run tells it.
#ifndef CUSTOMIZER_PATCH_REPORTER_H_
#define CUSTOMIZER_PATCH_REPORTER_H_

#include <cstdio>
#include <initializer_list>

#include "customizer/messages.h"

namespace customizer {

// Its notices (a roll-back, the success lines) on `out`, its warnings and
// the wait for the lock on `err`, all in `encoding`, in the order the steps
// go.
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
};

}  // namespace customizer

#endif  // CUSTOMIZER_PATCH_REPORTER_H_
