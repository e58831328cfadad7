/*
 * Runs a built tool for a test and returns its start error, exit code and printed text together.
 * The child's environment is put together from the setup, and its output passes through two files
 * that are gone once the call returns. A separate probe tells whether the message encoding obeys
 * LC_ALL here.
 */
#include "testing/tool_run.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
  // Set even if no entry follows, so that a TZ or locale variable of the test process does not
  // reach the tool.
  program_setup.own_environment = true;
  std::vector<std::string>& environment = program_setup.environment;
  if (!setup.time_zone.empty()) environment.push_back("TZ=" + setup.time_zone);
  if (!setup.path.empty()) environment.push_back("PATH=" + setup.path);
  for (const char* sanitizer : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* options = std::getenv(sanitizer)) {
      environment.push_back(std::string(sanitizer) + "=" + options);
    }
  }
  environment.insert(environment.end(), setup.variables.begin(), setup.variables.end());
  program_setup.limits = setup.limits;

  ToolRun run;
  run.start_error = run_program(program, args, program_setup, out_path, err_path, &run.exit_code);
  EXPECT_EQ(0, run.start_error) << program << " could not be started";
  run.out = read_text_file(out_path);
  run.err = read_text_file(err_path);
  if (setup.keep_output_bytes) run.out_bytes = customizer::read_file(out_path);
  return run;
}

bool message_form_follows_locale() {
  const char* old = std::getenv("LC_ALL");
  // Copied because setting LC_ALL may invalidate the text getenv returned; after that, old serves
  // only as a null test.
  const std::string saved = old != nullptr ? old : "";
  set_environment_variable("LC_ALL", "C.UTF-8");
  const bool follows = detect_message_encoding() == MessageEncoding::kUtf8;
  set_environment_variable("LC_ALL", old != nullptr ? saved.c_str() : nullptr);
  return follows;
}

}  // namespace platform
