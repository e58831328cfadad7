// Reading a configuration file for --check: the file mode reader with a
// ConfigFindings to tell, into a block that nothing writes anywhere.
#include "customizer/config_checker.h"

#include "customizer/config_block.h"

namespace customizer {
namespace {

std::vector<Finding> findings_of(ConfigFindings& findings) {
  findings.finish();
  const std::span<const Finding> all = findings.findings();
  return {all.begin(), all.end()};
}

}  // namespace

CheckResult check_config_file(std::string_view name) {
  ConfigBlock scratch = kBuiltinBlock;
  ConfigFindings findings;
  CheckResult result;
  result.read = read_config_file(name, ConfigReadMode::kReadLines, scratch, &findings);
  if (result.read.status == ConfigReadStatus::kOk) result.findings = findings_of(findings);
  return result;
}

std::vector<Finding> check_config_bytes(std::span<const uint8_t> bytes) {
  ConfigFindings findings;
  compile_config_bytes(bytes, &findings);
  return findings_of(findings);
}

}  // namespace customizer
