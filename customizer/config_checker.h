// --check: a configuration file read exactly as file mode reads it (the same
// reader, pieces and lists), applied to a scratch block, with everything the
// reader, the key groups and the list readers find kept for the report. No
// executable is needed and no file is written.
#ifndef CUSTOMIZER_CONFIG_CHECKER_H_
#define CUSTOMIZER_CONFIG_CHECKER_H_

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "customizer/config_file_reader.h"
#include "customizer/config_findings.h"

namespace customizer {

struct CheckResult {
  ConfigReadResult read;          // the file as located and read; a failure has no findings
  std::vector<Finding> findings;  // in line order
};

// Locates and reads `name` as file mode does and gives what it finds.
CheckResult check_config_file(std::string_view name);

// The same for a configuration file's bytes in memory.
std::vector<Finding> check_config_bytes(std::span<const uint8_t> bytes);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_CHECKER_H_
