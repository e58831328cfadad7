// What the customizer's command line says: what the run is to do, the names
// of the executable and the configuration file, the direct line, and the
// reset with its date and time words.
#ifndef CUSTOMIZER_RUN_OPTIONS_H_
#define CUSTOMIZER_RUN_OPTIONS_H_

#include <cstddef>
#include <cstdint>
#include <string>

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
};

struct RunOptions {
  Command command = Command::kPatch;  // -h, -?, a word option
  std::string exe_name = "ROX.EXE";   // -e
  std::string cfg_name = "ROX.CFG";   // -i, as given; never the located path
  std::string out_name;               // -o: where --show writes; empty: standard output
  bool show_utf8 = false;             // --utf8: --show writes UTF-8
  std::string direct_line;            // the non-option argument, in Shift-JIS, without a line end
  bool has_direct_line = false;
  bool reset_requested = false;  // -r
  uint16_t stamp_date = 0;       // -d, a DOS date word; 0: not given
  uint16_t stamp_time = 0;       // -t, a DOS time word; 0: not given
};

}  // namespace customizer

#endif  // CUSTOMIZER_RUN_OPTIONS_H_
