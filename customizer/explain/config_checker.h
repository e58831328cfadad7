// --check: a configuration file read exactly as file mode reads it (the same
// reader, pieces and lists), applied to a scratch block, with everything the
// reader, the key groups and the list readers find reported as it is found.
// No executable is needed and no file is written; memory stays the same
// whatever the file's size, as in file mode.
#ifndef CUSTOMIZER_CONFIG_CHECKER_H_
#define CUSTOMIZER_CONFIG_CHECKER_H_

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "customizer/config/config_findings.h"
#include "customizer/explain/finding_words.h"
#include "customizer/failure.h"
#include "customizer/source/config_file_reader.h"
#include "diskimage/named_file.h"
#include "platform/message_encoding.h"
#include "platform/path_search.h"

namespace customizer {

// The report shows this many findings; of the rest it gives the number.
inline constexpr uint64_t kMostFindingsShown = 1000;

struct CheckResult {
  // The file could not be read, as file mode would fail on it, or
  // (kStandardOutput) a write of the report failed.
  Failure failure;
  uint64_t findings = 0;  // every finding, shown or not
};

// Reads `file`, as located (on the host or inside a disk image), as file
// mode does and prints on `out`, in `encoding`, each finding as it is found,
// in line order, as "FILE:LINE: message" with FILE as located (IMAGE::PATH
// inside an image): the first kMostFindingsShown of them, then
// one line with the number of the rest. A file that cannot be found or
// opened prints nothing. A UTF-8 file is read as file mode reads it with
// `converter`; a character it cannot convert is a finding, not a failure.
CheckResult check_config_file(const diskimage::NamedFile& file, platform::MessageEncoding encoding,
                              std::FILE* out, platform::CodePage932* converter = nullptr);

// Every finding of a configuration file's bytes in memory, in line order.
std::vector<Finding> check_config_bytes(std::span<const uint8_t> bytes,
                                        platform::CodePage932* converter = nullptr);

// A sink that keeps every finding in *all, in line order, each unknown line
// with its hint, as --check tells it.
FindingSink finding_collector(std::vector<Finding>* all);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_CHECKER_H_
