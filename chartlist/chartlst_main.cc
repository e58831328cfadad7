// chartlst DUMP LISTING [MODE]: converts a chart dump into its listing.
// Silent on success; a failure prints one line on standard error. The exit
// status is 0 after a conversion, the usage text or the version, 1 after a
// failure.
#include <cstdio>

#include "chartlist/chartlst_run.h"
#include "platform/file.h"
#include "platform/message_encoding.h"
#include "platform/version.h"

int main(int argc, char** argv) {
  platform::report_oversized_writes_as_errors();
  // Chosen once: every message of the run is in the form the terminal reads.
  const platform::MessageEncoding encoding = platform::detect_message_encoding();
  switch (chartlist::run_chartlst(argc, argv, platform::kToolsVersion, encoding, stdout, stderr)) {
    case chartlist::ChartlstStatus::kConverted:
    case chartlist::ChartlstStatus::kUsageShown:
    case chartlist::ChartlstStatus::kVersionShown:
      return 0;
    case chartlist::ChartlstStatus::kFailed:
      return 1;
  }
  return 1;
}
