// chartlst's run from its arguments to its end: a request for the usage text
// or the version, or one conversion, with one message on standard error for
// every failure. It returns what happened; only main turns that into an exit
// status.
#ifndef CHARTLIST_CHARTLST_RUN_H_
#define CHARTLIST_CHARTLST_RUN_H_

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/message_encoding.h"

namespace chartlist {

enum class ChartlstStatus : uint8_t {
  kConverted,     // the listing is written whole; nothing was printed
  kUsageShown,    // -h, -? or --help
  kVersionShown,  // --version
  kFailed,        // one message on `err` says what failed
};

// Runs chartlst on argv[1] .. argv[argc - 1]: `-h`, `-?`, `--help` or
// `--version` as the only argument, or DUMP LISTING [MODE]. The version line
// (`version` in it) goes to `out`; the usage text and the failure messages,
// in `encoding`, to `err`.
ChartlstStatus run_chartlst(int argc, const char* const* argv, std::string_view version,
                            platform::MessageEncoding encoding, std::FILE* out, std::FILE* err);

}  // namespace chartlist

#endif  // CHARTLIST_CHARTLST_RUN_H_
