// Reading a configuration file for --check: the file mode reader with a
// ConfigFindings to tell, into a block that nothing writes anywhere, and the
// report printed as the findings come.
#include "customizer/config_checker.h"

#include <cerrno>
#include <charconv>
#include <string>

#include "customizer/config_block.h"
#include "customizer/messages.h"
#include "customizer/setting_keys.h"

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
    report.result->write_error = errno != 0 ? errno : EIO;
  }
}

bool print_finding(void* context, const Finding& finding) {
  Report& report = *static_cast<Report*>(context);
  if (++report.result->findings > kMostFindingsShown) return false;  // counted only
  write_report(report, format_finding(report.encoding, report.file_shown, finding));
  return report.result->findings < kMostFindingsShown;
}

bool collect_finding(void* context, const Finding& finding) {
  static_cast<std::vector<Finding>*>(context)->push_back(finding);
  return true;
}

bool count_finding(void* context, const Finding& /*finding*/) {
  ++*static_cast<uint64_t*>(context);
  return false;  // the number is all it needs
}

}  // namespace

CheckResult check_config_file(std::string_view name, platform::MessageEncoding encoding,
                              std::FILE* out) {
  CheckResult result;
  locate_config_file(name, &result.read);
  if (result.read.status != ConfigReadStatus::kOk) return result;
  Report report{encoding, out, platform::file_name_for_message(result.read.config_path, encoding),
                &result};
  ConfigBlock scratch = kBuiltinBlock;
  ConfigFindings findings({print_finding, &report});
  read_located_config_file(&result.read, scratch, &findings);
  if (result.read.status != ConfigReadStatus::kOk) return result;
  findings.finish();
  if (result.findings > kMostFindingsShown) {
    char digits[24];
    const std::to_chars_result more =
        std::to_chars(digits, digits + sizeof digits, result.findings - kMostFindingsShown);
    write_report(report, format_message(encoding, Message::kCheckMoreFindings,
                                        {static_cast<int>(kMostFindingsShown),
                                         std::string_view(digits, more.ptr)}));
  }
  errno = 0;
  if (std::fflush(out) != 0 && result.write_error == 0) {
    result.write_error = errno != 0 ? errno : EIO;
  }
  return result;
}

FindingSink finding_counter(uint64_t* count) { return {count_finding, count}; }

std::vector<Finding> apply_direct_line(std::string_view line, ConfigBlock& block) {
  std::vector<Finding> all;
  ConfigFindings findings({collect_finding, &all});
  findings.line_read(line, kMaxLineChars, LineReader::kMain);
  apply_setting_line(line, nullptr, block, &findings);
  findings.finish();
  return all;
}

std::vector<Finding> check_config_bytes(std::span<const uint8_t> bytes) {
  std::vector<Finding> all;
  ConfigFindings findings({collect_finding, &all});
  compile_config_bytes(bytes, &findings);
  findings.finish();
  return all;
}

}  // namespace customizer
