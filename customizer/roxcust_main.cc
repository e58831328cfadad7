// roxcust: writes the viewer's configuration into the viewer executable.
// Messages go to standard output, the usage text to standard error; the exit
// status is 0 after a patch or the usage text, 1 after every failure.
#include <cstdio>

#include "customizer/roxcust_run.h"
#include "platform/file.h"

int main(int argc, char** argv) {
  platform::report_oversized_writes_as_errors();
  switch (customizer::run_roxcust(argc, argv, stdout, stderr)) {
    case customizer::RunStatus::kPatched:
    case customizer::RunStatus::kUsageShown:
      return 0;
    case customizer::RunStatus::kDirectLineTooLong:
    case customizer::RunStatus::kStampNotGiven:
    case customizer::RunStatus::kStampInvalid:
    case customizer::RunStatus::kConfigFileFailed:
    case customizer::RunStatus::kPatchFailed:
      return 1;
  }
  return 1;
}
