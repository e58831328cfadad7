// What the customizer's command line says: what the run is to do, the names
// of the executable and the configuration file, the direct line, the reset
// with its date and time, whether the patch is only tried, and the names
// the key reference is asked for.
#ifndef CUSTOMIZER_RUN_OPTIONS_H_
#define CUSTOMIZER_RUN_OPTIONS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_time.h"

namespace customizer {

// A direct line holds at most 79 characters.
inline constexpr size_t kDirectLineMaxChars = 79;

// What the run does once its arguments are read.
enum class Command : uint8_t {
  kPatch,    // file, direct-line or reset mode: the block goes into the executable
  kUsage,    // -h, -?, --help: the usage text, nothing else
  kVersion,  // --version: the program's name and version, nothing else
  kCheck,    // --check: the configuration file's findings, nothing written
  kShow,     // --show: the executable's block printed as a configuration file, nothing written
  kKeys,     // --keys: the reference of the keys and list sections, nothing else
  kStamp,    // --stamp: only the executable's date and time change, its block stays
};

struct RunOptions {
  Command command = Command::kPatch;  // -h, -?, a word option
  std::string exe_name = "ROX.EXE";   // -e
  std::string cfg_name = "ROX.CFG";   // -i, as given; never the located path
  std::string out_name;               // -o: where --show writes; empty: standard output
  bool show_utf8 = false;             // --utf8: --show writes UTF-8
  bool replace_output = false;        // --force: --show -o replaces a file that is there
  std::string direct_line;            // the non-option argument, in Shift-JIS, without a line end
  bool has_direct_line = false;
  bool reset_requested = false;  // -r
  uint16_t stamp_date = 0;       // -d, a DOS date word; 0: not given
  uint16_t stamp_time = 0;       // -t, a DOS time word; 0: not given
  // --time: the date and time as typed, in DOS words; given, it always counts.
  std::optional<platform::DosStamp> typed_stamp;
  bool dry_run = false;                // --diff: what a patch would change, nothing written
  std::vector<std::string> key_names;  // --keys: the keys and sections asked for; none: all
};

}  // namespace customizer

#endif  // CUSTOMIZER_RUN_OPTIONS_H_
