// roxcust: writes the viewer's configuration into the viewer executable.
// Messages go to standard output, the usage text and warnings to standard
// error, in Shift-JIS or, for a UTF-8 terminal, UTF-8; the exit status is 0
// after a patch, the usage text or the version, 1 after every failure; a
// dry run exits as diff(1) does: 0 for no change, 1 for changes, 2 for
// trouble. A
// patch is never stopped by its output, so SIGPIPE is ignored here; a
// command that only prints takes it back and ends by it when its reader
// goes (roxcust_run.cc).
#include <cstdio>

#include "customizer/roxcust_run.h"
#include "platform/file.h"
#include "platform/message_encoding.h"

int main(int argc, char** argv) {
  platform::keep_standard_streams_open();
  platform::report_oversized_writes_as_errors();
  platform::report_closed_pipes_as_errors();
  // Once, before anything is printed: the form the user's terminal reads.
  const platform::MessageEncoding encoding = platform::detect_message_encoding();
  switch (customizer::run_roxcust(argc, argv, encoding, stdout, stderr)) {
    case customizer::RunStatus::kPatched:
    case customizer::RunStatus::kUsageShown:
    case customizer::RunStatus::kVersionShown:
    case customizer::RunStatus::kCheckedClean:
    case customizer::RunStatus::kConfigShown:
    case customizer::RunStatus::kKeysShown:
    case customizer::RunStatus::kStamped:
    case customizer::RunStatus::kDryRunSame:
      return 0;
    case customizer::RunStatus::kDryRunChanges:
    case customizer::RunStatus::kKeyUnknown:
    case customizer::RunStatus::kCheckedFindings:  // as linters do
    case customizer::RunStatus::kArgumentRefused:
    case customizer::RunStatus::kSameFileRefused:
    case customizer::RunStatus::kStampNotGiven:
    case customizer::RunStatus::kStampInvalid:
    case customizer::RunStatus::kConfigFileFailed:
    case customizer::RunStatus::kPatchFailed:
    case customizer::RunStatus::kDataWriteFailed:
    case customizer::RunStatus::kShownFileKept:
      return 1;
    case customizer::RunStatus::kDryRunFailed:
      return 2;
  }
  return 1;
}
