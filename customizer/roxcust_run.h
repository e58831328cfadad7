// The customizer's run from its arguments to its end: the command line, the
// choice of mode, the configuration file, the reading of the executable, the
// direct line, the writing of the block. It returns what happened; only main
// turns that into an exit status.
#ifndef CUSTOMIZER_ROXCUST_RUN_H_
#define CUSTOMIZER_ROXCUST_RUN_H_

#include <cstdint>
#include <cstdio>

#include "platform/message_encoding.h"

namespace customizer {

enum class RunStatus : uint8_t {
  kPatched,           // the block is in the executable with its date and time
  kUsageShown,        // -h, -?, --help
  kVersionShown,      // --version
  kCheckedClean,      // --check found nothing to report
  kCheckedFindings,   // --check reported what it found
  kArgumentRefused,   // an unknown option or an unusable direct line; nothing located
  kSameFileRefused,   // -e and -i, or --show's -e and -o, name one file; nothing written
  kStampNotGiven,     // reset mode without -d or -t
  kStampInvalid,      // reset mode with words that name no real date or time
  kConfigFileFailed,  // the configuration file could not be located, opened, read or closed,
                      // or its date and time could not be had
  kPatchFailed,       // the patcher met a failure and said which
  kConfigShown,       // --show printed the executable's configuration
  kShownFileKept,     // --show's -o names a file that is there, without --force; nothing written
  kDataWriteFailed,   // --show, --check, --keys, --diff, --version or the usage text could not
                      // be written
  kKeysShown,         // --keys printed the reference
  kKeyUnknown,        // --keys was given a name that picks no key or list section
  kStamped,           // --stamp: the executable has its new date and time, its block as it was
  kDryRunSame,        // --diff: the patch would change nothing
  kDryRunChanges,     // --diff: the patch would change the block or the time stamp
  kDryRunFailed,      // a command line with --diff met trouble of any kind, refusals included
};

// Runs the customizer on argv[1] .. argv[argc - 1]. Messages go to `out`,
// the usage text and warnings to `err`, all in `encoding`; a command whose
// output is data keeps `out` for it and says everything on `err`. Whatever
// stops a command line that holds --diff, but for the usage text and the
// version, is kDryRunFailed.
RunStatus run_roxcust(int argc, const char* const* argv, platform::MessageEncoding encoding,
                      std::FILE* out, std::FILE* err);

}  // namespace customizer

#endif  // CUSTOMIZER_ROXCUST_RUN_H_
