// The arguments, the conversion, and the message for each way it can fail.
#include "chartlist/chartlst_run.h"

#include <errno.h>

#include "chartlist/chart_listing.h"
#include "chartlist/chartlst_messages.h"
#include "platform/file.h"

namespace chartlist {
namespace {

bool is_usage_request(std::string_view arg) {
  return arg == "-h" || arg == "-?" || arg == "--help";
}

// The one line that says why the run in `run` ended with `result`.
void report_failure(ListingResult result, const ListingRun& run, const char* listing,
                    platform::MessageEncoding encoding, std::FILE* err) {
  switch (result) {
    case ListingResult::kOk:
      return;
    case ListingResult::kMissingArgument:
      print_message(err, encoding, Message::kMissingArgument);
      print_usage(err, encoding);
      return;
    case ListingResult::kInputNotOpened:
      if (run.error_number == ENOENT || run.error_number == ENOTDIR) {
        print_message(err, encoding, Message::kDumpNotFound, {run.dump_name});
      } else {
        print_message(err, encoding, Message::kDumpNotRead, {run.dump_name, run.error_number});
      }
      return;
    case ListingResult::kDumpNotRegular:
      print_message(err, encoding, Message::kDumpNotRegular, {run.dump_name});
      return;
    case ListingResult::kAmbiguousDump:
      print_message(err, encoding, Message::kDumpAmbiguous, {run.dump_name, run.another_name});
      return;
    case ListingResult::kSameFile:
      print_message(err, encoding, Message::kSameFile, {listing, run.dump_name});
      return;
    case ListingResult::kOutputNotOpened:
      if (names_standard_output(listing)) {
        print_message(err, encoding, Message::kStandardOutputFailed, {run.error_number});
      } else {
        print_message(err, encoding, Message::kListingNotCreated, {listing, run.error_number});
      }
      return;
    case ListingResult::kBadHeader:
      print_message(err, encoding, Message::kNotAChartDump, {run.dump_name});
      return;
    case ListingResult::kReadFailed:
      print_message(err, encoding, Message::kDumpNotRead, {run.dump_name, run.error_number});
      return;
    case ListingResult::kWriteFailed:
      platform::end_if_reader_gone(run.error_number);  // a pipe or a FIFO
      if (names_standard_output(listing)) {
        print_message(err, encoding, Message::kStandardOutputFailed, {run.error_number});
      } else {
        print_message(err, encoding, Message::kListingNotWritten, {listing, run.error_number});
      }
      return;
  }
}

}  // namespace

ChartlstStatus run_chartlst(int argc, const char* const* argv, std::string_view version,
                            platform::MessageEncoding encoding, std::FILE* out, std::FILE* err) {
  if (argc == 2 && is_usage_request(argv[1])) {
    if (const int error = print_usage(err, encoding)) {
      platform::end_if_reader_gone(error);
      return ChartlstStatus::kFailed;  // not to be said where it failed
    }
    return ChartlstStatus::kUsageShown;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    if (const int error =
            platform::write_data(out, format_message(encoding, Message::kVersion, {version}))) {
      platform::end_if_reader_gone(error);
      print_message(err, encoding, Message::kStandardOutputFailed, {error});
      return ChartlstStatus::kFailed;
    }
    return ChartlstStatus::kVersionShown;
  }
  const char* base = argc > 1 ? argv[1] : nullptr;
  const char* listing = argc > 2 ? argv[2] : nullptr;
  const char* mode = argc > 3 ? argv[3] : nullptr;
  ListingRun run;
  const ListingResult result = run_chart_listing(base, listing, mode, &run);
  if (result == ListingResult::kOk) return ChartlstStatus::kConverted;
  report_failure(result, run, listing, encoding, err);
  return ChartlstStatus::kFailed;
}

}  // namespace chartlist
