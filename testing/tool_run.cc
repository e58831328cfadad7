/*
 * Starts programs and shell scripts for tests in a chosen folder, under an environment built from
 * nothing, and hands back how they ended. run_tool turns its setup into a ProgramSetup, lets
 * run_program send the streams to files in a scratch directory, and reads them before that
 * directory is removed on return. A failed start is recorded as a test failure, but the call still
 * returns.
 */
#include "testing/tool_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/file.h"
#include "platform/message_encoding.h"
#include "testing/synthetic_executable.h"

namespace platform {

ToolRun run_tool(const std::string& program, const std::vector<std::string>& args,
                 const ToolSetup& setup) {
  ScratchDirectory capture;  // out and err in a directory of their own
  const std::string out_path = capture.file("out");
  const std::string err_path = capture.file("err");

  ProgramSetup program_setup;
  program_setup.directory = setup.directory;
  program_setup.own_environment = true;
  std::vector<std::string>& environment = program_setup.environment;
  if (!setup.time_zone.empty()) environment.push_back("TZ=" + setup.time_zone);
  if (!setup.path.empty()) environment.push_back("PATH=" + setup.path);
  // The child inherits no variables, so the sanitizer options of this process have to be copied
  // across by hand.
  for (const char* sanitizer : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* options = std::getenv(sanitizer)) {
      environment.push_back(std::string(sanitizer) + "=" + options);
    }
  }
  environment.insert(environment.end(), setup.variables.begin(), setup.variables.end());
  program_setup.limits = setup.limits;
  program_setup.output_reader_gone = setup.output_reader_gone;
  // False when the output goes to the caller's own path or to a pipe without a reader; nothing is
  // then read back.
  const bool output_kept = setup.output_path.empty() && !setup.output_reader_gone;

  ToolRun run;
  run.start_error =
      run_program(program, args, program_setup, output_kept ? out_path : setup.output_path,
                  err_path, &run.exit_code, &run.end_signal);
  EXPECT_EQ(0, run.start_error) << program << " could not be started";
  run.err = read_text_file(err_path);
  if (!output_kept) return run;
  run.out = read_text_file(out_path);
  if (setup.keep_output_bytes) run.out_bytes = customizer::read_file(out_path);
  return run;
}

int run_shell(const std::string& script, const std::vector<std::string>& args,
              const std::string& directory) {
  ProgramSetup setup;
  setup.directory = directory;
  setup.own_environment = true;
  setup.environment = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
  // After -c and the script, sh takes the next argument as $0: args {"a", "b"} give $0 = a and $1
  // = b.
  std::vector<std::string> shell_args = {"-c", script};
  shell_args.insert(shell_args.end(), args.begin(), args.end());
  const std::string folder = directory.empty() ? "." : directory;
  int status = -1;
  EXPECT_EQ(0, run_program("/bin/sh", shell_args, setup, folder + "/OUT", folder + "/ERR", &status))
      << "no /bin/sh";
  return status;
}

// The path must not be empty, since run_tool would then leave PATH unset and a default search path
// could apply.
ToolSetup folder_setup(const std::string& directory) {
  return {.directory = directory,
          .time_zone = kTestTimeZone,
          .path = directory + "/no-such-folder",
          .variables = {"LC_ALL=C"}};
}

bool ended_by_closed_pipe(const ToolRun& run) {
#ifdef SIGPIPE
  return run.exit_code == -1 && run.end_signal == SIGPIPE;
#else
  return run.exit_code == kClosedPipeExitStatus;
#endif
}

bool message_form_follows_locale() {
  const char* old = std::getenv("LC_ALL");
  // Copied because setting the variable may invalidate the text getenv returned; `old` afterwards
  // only tells unset from set.
  const std::string saved = old != nullptr ? old : "";
  set_environment_variable("LC_ALL", "C.UTF-8");
  const bool follows = detect_message_encoding() == MessageEncoding::kUtf8;
  set_environment_variable("LC_ALL", old != nullptr ? saved.c_str() : nullptr);
  return follows;
}

}  // namespace platform
