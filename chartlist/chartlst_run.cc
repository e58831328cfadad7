// The arguments, the conversion, and the message for each way it can fail.
#include "chartlist/chartlst_run.h"

#include <errno.h>

#include <optional>

#include "chartlist/chart_listing.h"
#include "chartlist/chartlst_messages.h"
#include "diskimage/image_file_name.h"
#include "diskimage/image_messages.h"
#include "diskimage/image_name.h"
#include "platform/code_page_932.h"
#include "platform/file.h"

namespace chartlist {
namespace {

// Matches the whole argument only. The caller asks only when it is the sole argument, so `chartlst
// -h out.lst` takes "-h" as a dump name and looks for -h.YAC.
bool is_usage_request(std::string_view arg) {
  return arg == "-h" || arg == "-?" || arg == "--help";
}

// The dump as the messages name it: a dump inside an image has its readable
// form apart.
MessageArg dump_arg(const ListingRun& run) {
  // An empty dump_readable means the name has no separate readable form, so its bytes serve for
  // both message forms.
  return run.dump_readable.empty() ? MessageArg(run.dump_name)
                                   : MessageArg::utf8_text(run.dump_name, run.dump_readable);
}

// Why the dump inside an image cannot be read; with several DOS partitions
// and none chosen, a line for each of them after it.
void report_image_failure(const ListingRun& run, platform::MessageEncoding encoding,
                          platform::CodePage932* converter, std::FILE* err) {
  const diskimage::ImageStatus status = run.image_result.status;
  const Message message = diskimage::image_message<Message>(status);
  // One call serves all the other statuses: a message without a "%d" field leaves the error number
  // unused, as format_message drops surplus arguments.
  if (status != diskimage::ImageStatus::kPartitionNeeded) {
    print_message(err, encoding, message, {dump_arg(run), run.image_result.error_number});
    return;
  }
  // The second field is the image name, because this message shows the form to type instead, such
  // as DISK.HDI::number:path.
  print_message(err, encoding, message, {dump_arg(run), run.image_name});
  for (uint32_t i = 0; i < run.partitions.count; ++i) {
    const diskimage::Partition& partition = run.partitions.entries[i];
    // The number printed is the partition's own, not the loop index, so skipping a non-DOS entry
    // leaves a gap and the numbers shown stay the ones to type.
    if (!partition.dos) continue;
    // The view is bounded by name_size, so the name needs no terminating zero.
    const std::string_view name(reinterpret_cast<const char*>(partition.name), partition.name_size);
    const std::string readable = diskimage::readable_dos_text(name, converter);
    print_message(err, encoding, Message::kImagePartitionLine,
                  {static_cast<int>(partition.number), MessageArg::utf8_text(name, readable),
                   diskimage::partition_megabytes(partition)});
  }
}

// The one line that says why the run in `run` ended with `result`.
void report_failure(ListingResult result, const ListingRun& run, const char* listing,
                    platform::MessageEncoding encoding, platform::CodePage932* converter,
                    std::FILE* err) {
  // There is no default, so a compiler that checks enum switches can point out a ListingResult
  // added without a message; at run time such a value would print nothing.
  switch (result) {
    // run_chartlst returns before reporting a success; this case only completes the switch.
    case ListingResult::kOk:
      return;
    // `listing` can be null here, as with `chartlst WORKED`, so this case must not use it as a
    // field.
    case ListingResult::kMissingArgument:
      print_message(err, encoding, Message::kMissingArgument);
      print_usage(err, encoding);
      return;
    case ListingResult::kInputNotOpened:
      // ENOTDIR means that a part of the path used as a folder is not one, so the dump is just as
      // absent as with ENOENT. Other errors, such as a refused permission, keep their number in
      // the message.
      if (run.error_number == ENOENT || run.error_number == ENOTDIR) {
        print_message(err, encoding, Message::kDumpNotFound, {dump_arg(run)});
      } else {
        print_message(err, encoding, Message::kDumpNotRead, {dump_arg(run), run.error_number});
      }
      return;
    case ListingResult::kDumpNotRegular:
      print_message(err, encoding, Message::kDumpNotRegular, {run.dump_name});
      return;
    case ListingResult::kAmbiguousDump:
      print_message(err, encoding, Message::kDumpAmbiguous, {run.dump_name, run.another_name});
      return;
    case ListingResult::kAmbiguousImage:
      print_message(err, encoding, Message::kImageAmbiguous, {run.image_name, run.another_name});
      return;
    case ListingResult::kImageFailed:
      report_image_failure(run, encoding, converter, err);
      return;
    case ListingResult::kSameFile:
      print_message(err, encoding, Message::kSameFile, {listing, run.dump_name});
      return;
    case ListingResult::kImageHoldsDump:
      print_message(err, encoding, Message::kImageHoldsDump, {listing, dump_arg(run)});
      return;
    case ListingResult::kOutputNotOpened:
      // Standard output is tested first because "-" names no file to create; next comes a failure
      // on a made-up file, whose message gives both names.
      if (names_standard_output(listing)) {
        print_message(err, encoding, Message::kStandardOutputFailed, {run.error_number});
      } else if (!run.made_up_file.empty()) {
        print_message(err, encoding, Message::kWorkFileNotCreated,
                      {listing, run.made_up_file, run.error_number});
      } else {
        print_message(err, encoding, Message::kListingNotCreated, {listing, run.error_number});
      }
      return;
    case ListingResult::kBadHeader:
      print_message(err, encoding, Message::kNotAChartDump, {dump_arg(run)});
      return;
    case ListingResult::kReadFailed:
      print_message(err, encoding, Message::kDumpNotRead, {dump_arg(run), run.error_number});
      return;
    case ListingResult::kWriteFailed:
      // Must precede the messages: when the error says the reader has gone, the run ends here,
      // silently, as in `chartlst BIG - | head -n 1`. For other errors it returns and the failure
      // is reported below.
      platform::end_if_reader_gone(run.error_number);  // a pipe or a FIFO
      if (names_standard_output(listing)) {
        print_message(err, encoding, Message::kStandardOutputFailed, {run.error_number});
      } else if (run.listing_kept) {
        // The finished listing survives in made_up_file, so the user has to be told that name to
        // recover it.
        print_message(err, encoding, Message::kListingKeptAside,
                      {listing, run.error_number, run.made_up_file});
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
    // Unlike the usage text, the version goes to `out`, so a failed write can still be reported on
    // `err`.
    if (const int error =
            platform::write_data(out, format_message(encoding, Message::kVersion, {version}))) {
      platform::end_if_reader_gone(error);
      print_message(err, encoding, Message::kStandardOutputFailed, {error});
      return ChartlstStatus::kFailed;
    }
    return ChartlstStatus::kVersionShown;
  }
  // Absent arguments become null and are left to run_chart_listing to refuse with
  // kMissingArgument. Arguments after the third are ignored.
  const char* base = argc > 1 ? argv[1] : nullptr;
  const char* listing = argc > 2 ? argv[2] : nullptr;
  const char* mode = argc > 3 ? argv[3] : nullptr;
  // A dump's path inside a disk image, typed in UTF-8 where the messages
  // are, is converted to Shift-JIS; its names are shown back in UTF-8.
  std::optional<platform::CodePage932> converter;
  if (encoding == platform::MessageEncoding::kUtf8) converter.emplace();
  // Null unless messages are UTF-8. The optional owns the converter, which has to outlive both the
  // conversion and the report that use this pointer.
  platform::CodePage932* const utf8 = converter ? &*converter : nullptr;
  ListingRun run;
  // Fills `run` on failure too, with the names and error number that report_failure reads. The
  // mode goes in as typed: "10" reads CHART.TMP, while "01" reads CHART.YAC.
  const ListingResult result = run_chart_listing(base, listing, mode, &run, utf8);
  if (result == ListingResult::kOk) return ChartlstStatus::kConverted;
  report_failure(result, run, listing, encoding, utf8, err);
  return ChartlstStatus::kFailed;
}

}  // namespace chartlist
