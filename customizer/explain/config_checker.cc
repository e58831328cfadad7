// Reading a configuration file for --check: the file mode reader with a sink
// of findings, into a block that nothing writes anywhere, and the report
// printed as the findings come, unknown lines with their hints.
#include "customizer/explain/config_checker.h"

#include <cerrno>
#include <charconv>
#include <string>

#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/explain/key_hints.h"
#include "customizer/messages.h"
#include "platform/file.h"

namespace customizer {
namespace {

// The report as it is printed.
struct Report {
  platform::MessageEncoding encoding;
  std::FILE* out;
  std::string file_shown;  // the located file, as messages show it
  CheckResult* result;
  int write_error = 0;  // errno of the first write of the report that failed; 0: none did
};

void write_report(Report& report, const std::string& text) {
  if (report.write_error != 0) return;  // nothing more after a failed write
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), report.out) != text.size()) {
    report.write_error = platform::failed_stream_write_error();
    // A reader that has gone ends the run here, as the signal does on
    // POSIX, rather than after the rest of the file is read for nothing.
    platform::end_if_reader_gone(report.write_error);
  }
}

void print_finding(void* context, const Finding& finding) {
  Report& report = *static_cast<Report*>(context);
  const bool notice = is_notice(finding.kind);
  if (!notice && ++report.result->findings > kMostFindingsShown) return;  // counted only
  Finding shown = finding;
  give_key_hint(shown);
  write_report(report, format_finding(report.encoding, report.file_shown, shown));
}

void collect_finding(void* context, const Finding& finding) {
  std::vector<Finding>& all = *static_cast<std::vector<Finding>*>(context);
  all.push_back(finding);
  give_key_hint(all.back());
}

}  // namespace

CheckResult check_config_file(const diskimage::NamedFile& file, platform::MessageEncoding encoding,
                              std::FILE* out, platform::CodePage932* converter) {
  CheckResult result;
  ConfigReadResult read;
  locate_config_file(file, &read);
  if (!read.failure.ok()) {
    result.failure = read.failure;
    return result;
  }
  // A file inside an image is named IMAGE::PATH, its readable form UTF-8 already.
  std::string shown = platform::file_name_for_message(file.host.path, encoding);
  if (file.in_image)
    shown = encoding == platform::MessageEncoding::kUtf8 ? file.readable : file.shown;
  Report report{encoding, out, shown, &result};
  ConfigBlock scratch = kBuiltinBlock;
  read_located_config_file(file, &read, scratch, {print_finding, &report}, converter);
  // A character left out, or bytes that are no UTF-8 where line 1 declares
  // it, are told as a finding of their line.
  if (!read.failure.ok() && read.failure.what != Failed::kUnconvertible &&
      read.failure.what != Failed::kNotUtf8) {
    result.failure = read.failure;
    return result;
  }
  if (result.findings > kMostFindingsShown) {
    char digits[24];
    const std::to_chars_result more =
        std::to_chars(digits, digits + sizeof digits, result.findings - kMostFindingsShown);
    write_report(
        report, format_message(encoding, Message::kCheckMoreFindings,
                               {static_cast<int>(kMostFindingsShown),
                                std::string_view(digits, static_cast<size_t>(more.ptr - digits))}));
  }
  errno = 0;
  if (std::fflush(out) != 0 && report.write_error == 0) {
    report.write_error = platform::failed_stream_write_error();
  }
  if (report.write_error != 0) {
    result.failure = {.what = Failed::kStandardOutput, .error_number = report.write_error};
  }
  return result;
}

FindingSink finding_collector(std::vector<Finding>* all) { return {collect_finding, all}; }

std::vector<Finding> check_config_bytes(std::span<const uint8_t> bytes,
                                        platform::CodePage932* converter) {
  std::vector<Finding> all;
  compile_bytes(bytes, finding_collector(&all),
                converter != nullptr ? &converter->converter() : nullptr);
  return all;
}

}  // namespace customizer
