// Windows side of the test support: a directory under GetTempPath, and
// CreateProcess with the standard handles given to files. The command line is
// quoted so that the C run-time of the child splits it back into exactly the
// arguments given.
#include <windows.h>

#include <cstdio>

#include "platform/errno_win32.h"
#include "platform/test_support.h"

namespace platform {
namespace {

int last_error() { return errno_from_win32(GetLastError()); }

// Appends `arg` as the C run-time reads an argument back: plain when it holds
// no blank, tab or quote, else in quotes, with each backslash run that ends
// at a quote doubled.
void append_quoted(const std::string& arg, std::string* line) {
  if (!line->empty()) *line += ' ';
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    *line += arg;
    return;
  }
  *line += '"';
  size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line->append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    *line += c;
  }
  line->append(2 * backslashes, '\\');
  *line += '"';
}

HANDLE create_inheritable(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{};
  inherit.nLength = sizeof inherit;
  inherit.bInheritHandle = TRUE;
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int make_scratch_directory(std::string_view prefix, std::string* path) {
  char temp[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof temp, temp);
  if (length == 0 || length > MAX_PATH) return last_error();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%lx%02x",
                  static_cast<unsigned long>(GetCurrentProcessId()), attempt);
    std::string candidate = std::string(temp, length) + std::string(prefix) + suffix;
    if (CreateDirectoryA(candidate.c_str(), nullptr)) {
      *path = std::move(candidate);
      return 0;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return last_error();
  }
  return EEXIST;
}

int run_program(const std::string& program, const std::vector<std::string>& args,
                const std::string& out_path, const std::string& err_path, int* exit_status) {
  std::string line;
  append_quoted(program, &line);
  for (const std::string& arg : args) append_quoted(arg, &line);

  const HANDLE out = create_inheritable(out_path);
  if (out == INVALID_HANDLE_VALUE) return last_error();
  const HANDLE err = create_inheritable(err_path);
  if (err == INVALID_HANDLE_VALUE) {
    const int error = last_error();
    CloseHandle(out);
    return error;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  const int error = started ? 0 : last_error();
  CloseHandle(out);
  CloseHandle(err);
  if (!started) return error;

  DWORD code = 0;
  const bool ended = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(process.hProcess, &code);
  const int wait_error = ended ? 0 : last_error();
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!ended) return wait_error;
  // An exception code (0xC0000005 for an access violation and the like)
  // means a crash, not an exit.
  *exit_status = code >= 0xC0000000u ? -1 : static_cast<int>(code);
  return 0;
}

}  // namespace platform
