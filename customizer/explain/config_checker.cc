// Reading a configuration file for --check: the file mode reader with a sink
// of findings, into a block that nothing writes anywhere, and the report
// printed as the findings come, unknown lines with their hints.
#include "customizer/explain/config_checker.h"

#include <cerrno>
#include <charconv>
#include <string>

#include "customizer/config/config_block.h"
#include "customizer/config/config_compiler.h"
#include "customizer/config/setting_keys.h"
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
};

void write_report(Report& report, const std::string& text) {
  if (report.result->write_error != 0) return;  // nothing more after a failed write
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), report.out) != text.size()) {
    report.result->write_error = platform::failed_stream_write_error();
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

void count_finding(void* context, const Finding& finding) {
  if (!is_notice(finding.kind)) ++*static_cast<uint64_t*>(context);  // no hints needed
}

}  // namespace

CheckResult check_config_file(std::string_view name, platform::MessageEncoding encoding,
                              std::FILE* out, platform::CodePage932* converter) {
  CheckResult result;
  locate_config_file(name, &result.read);
  if (result.read.status != ConfigReadStatus::kOk) return result;
  Report report{encoding, out, platform::file_name_for_message(result.read.config_path, encoding),
                &result};
  ConfigBlock scratch = kBuiltinBlock;
  read_located_config_file(&result.read, scratch, {print_finding, &report}, converter);
  if (result.read.status == ConfigReadStatus::kUnconvertible) {
    result.read.status = ConfigReadStatus::kOk;  // told as a finding of its line
  }
  if (result.read.status != ConfigReadStatus::kOk) return result;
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
  if (std::fflush(out) != 0 && result.write_error == 0) {
    result.write_error = platform::failed_stream_write_error();
  }
  return result;
}

FindingSink finding_counter(uint64_t* count) { return {count_finding, count}; }

std::vector<Finding> apply_direct_line(std::string_view line, ConfigBlock& block) {
  std::vector<Finding> all;
  ConfigCompiler compiler(block, {collect_finding, &all});
  compiler.take_line(line);
  apply_setting_line(line, compiler);
  compiler.finish();
  return all;
}

std::vector<Finding> check_config_bytes(std::span<const uint8_t> bytes,
                                        platform::CodePage932* converter) {
  std::vector<Finding> all;
  compile_config_bytes(bytes, {collect_finding, &all}, converter);
  return all;
}

}  // namespace customizer
