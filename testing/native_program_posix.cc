// POSIX: the machine's programs are this build's; run as any child.
#include <filesystem>
#include <system_error>

#include "testing/native_program.h"
#include "testing/test_support.h"

namespace platform {

// Runs the machine's programs as ordinary children through run_program, with paths passed on
// unchanged and no status file, so the scratch folder goes unused. The empty answer here means
// such programs can be run.
std::string native_programs_unavailable() { return {}; }

bool is_native_file(const std::string& native_path) {
  std::error_code error;
  // With an error_code, a missing or unreachable path gives false instead of an exception.
  return std::filesystem::is_regular_file(native_path, error);
}

std::string native_path_of(const std::string& path) { return path; }

int run_native_program(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment, const std::string& out_path,
                       const std::string& err_path, const std::string& /*scratch*/,
                       int* exit_status) {
  ProgramSetup setup;
  setup.own_environment = true;
  setup.environment = environment;
  return run_program(program, args, setup, out_path, err_path, exit_status);
}

}  // namespace platform
