// Running a built tool end to end: in a directory of the test's choosing,
// with an environment of its own (the sanitizers' options passed on), under
// limits when asked, its standard output and standard error caught in
// scratch files and read back.
#ifndef TESTING_TOOL_RUN_H_
#define TESTING_TOOL_RUN_H_

#include <cstdint>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace platform {

// A time zone nine hours east of UTC, so that a local time and UTC differ.
inline constexpr char kTestTimeZone[] = "JST-9";

struct ToolSetup {
  std::string directory = {};               // where the tool runs; empty: here
  std::string time_zone = {};               // TZ; empty: none
  std::string path = {};                    // PATH; empty: none
  std::vector<std::string> variables = {};  // more "NAME=value": a locale, fault points
  ChildLimits limits = {};                  // set in the child before the tool starts
  bool keep_output_bytes = false;           // also keep standard output as written
  std::string output_path = {};     // standard output into this file (/dev/full), never read back
  bool output_reader_gone = false;  // standard output a pipe whose reader has gone
};

struct ToolRun {
  int start_error = 0;             // the error number of a run that could not be started
  int exit_code = -1;              // -1: did not end by exiting
  int end_signal = 0;              // the signal that ended it (POSIX), else 0
  std::string out;                 // read as text: the host's line ends come back as '\n'
  std::string err;                 // read as text
  std::vector<uint8_t> out_bytes;  // as written; only with keep_output_bytes
};

// The setup of a run in a test's folder `directory`: in the tests' time zone,
// with a PATH that names nothing there and LC_ALL=C (the Shift-JIS messages,
// as every host prints them to a file).
ToolSetup folder_setup(const std::string& directory);

// Runs `program` with `args` under `setup` and waits for its end; a run that
// cannot be started fails the test.
ToolRun run_tool(const std::string& program, const std::vector<std::string>& args,
                 const ToolSetup& setup);

// POSIX: runs `script` with `/bin/sh -c` in `directory`, `args` its $0, $1
// and so on, with LC_ALL=C and a PATH of /usr/bin and /bin; its standard
// output and standard error go to the files OUT and ERR there. Returns the
// shell's exit status; a shell that could not be started fails the test.
int run_shell(const std::string& script, const std::vector<std::string>& args,
              const std::string& directory);

// Whether `run` ended as a tool whose output's reader has gone ends: by
// SIGPIPE, or on Windows with the exit status that stands for it.
bool ended_by_closed_pipe(const ToolRun& run);

// Whether this host takes the messages' form from the locale variables.
// Windows does not: its tools print UTF-8 only to a console on code page
// 65001, and Shift-JIS to a file, as in these tests, whatever the locale says.
bool message_form_follows_locale();

}  // namespace platform

#endif  // TESTING_TOOL_RUN_H_
