// Windows side of the test support: directories and capture files under
// GetTempPath, the C run-time's environment, the system's time zone, code page
// conversions, and CreateProcess with the standard handles given to files.
// The command line is quoted so that the C run-time of the child splits it
// back into exactly the arguments given. Windows has no fork and no limits to put a child under:
// such children report kChildCannotComply, and their tests skip.
#include <stdlib.h>
#include <windows.h>

#include <cstdio>

#include "platform/errno_win32.h"
#include "testing/test_support.h"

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

// The inheritable writing end of a pipe whose reading end is closed.
HANDLE pipe_without_reader() {
  SECURITY_ATTRIBUTES inherit{};
  inherit.nLength = sizeof inherit;
  inherit.bInheritHandle = TRUE;
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  if (!CreatePipe(&reader, &writer, &inherit, 0)) return INVALID_HANDLE_VALUE;
  CloseHandle(reader);
  return writer;
}

}  // namespace

int make_scratch_directory(std::string_view prefix, std::string* path) {
  char temp[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof temp, temp);
  if (length == 0 || length > MAX_PATH) return last_error();
  // The process and the clock: Wine gives a process number again soon after
  // its process has ended.
  LARGE_INTEGER ticks;
  QueryPerformanceCounter(&ticks);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "%lx.%llx%02x",
                  static_cast<unsigned long>(GetCurrentProcessId()),
                  static_cast<unsigned long long>(ticks.QuadPart & 0xFFFFFFFFFF), attempt);
    std::string candidate = std::string(temp, length) + std::string(prefix) + suffix;
    if (CreateDirectoryA(candidate.c_str(), nullptr)) {
      *path = std::move(candidate);
      return 0;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return last_error();
  }
  return EEXIST;
}

int set_environment_variable(const char* name, const char* value) {
  // "NAME=" removes the variable; the C run-time copies the text.
  const std::string entry = std::string(name) + "=" + (value != nullptr ? value : "");
  return _putenv(entry.c_str()) == 0 ? 0 : errno;
}

bool set_time_zone(const char* tz) {
  if (tz == nullptr) return true;
  // A fixed offset: a name of letters, then hours west of UTC.
  const char* p = tz;
  while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) ++p;
  if (p - tz < 3) return false;
  char* end = nullptr;
  const long hours = strtol(p, &end, 10);
  if (end == p || *end != '\0') return false;
  // The system's zone: its bias (minutes west) and no change of offset.
  TIME_ZONE_INFORMATION zone{};
  return GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID && zone.Bias == hours * 60 &&
         zone.StandardDate.wMonth == 0 && zone.DaylightDate.wMonth == 0;
}

CapturedOutput::CapturedOutput() {
  char dir[MAX_PATH + 1];
  char name[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof dir, dir);
  if (length == 0 || length > MAX_PATH || GetTempFileNameA(dir, "cap", 0, name) == 0) return;
  stream_ = std::fopen(name, "w+bD");  // D: deleted when closed
  if (stream_ == nullptr) DeleteFileA(name);
}

CapturedOutput::~CapturedOutput() {
  if (stream_ != nullptr) std::fclose(stream_);
}

std::string CapturedOutput::take() {
  if (stream_ == nullptr) return "";
  std::string bytes;
  std::fflush(stream_);
  std::rewind(stream_);
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, stream_)) > 0;) bytes.append(chunk, n);
  std::fclose(stream_);
  stream_ = nullptr;
  return bytes;
}

uint64_t address_space_in_use() { return 0; }

// No user to hand a file to: children keep this process's rights.
bool is_root() { return false; }

size_t longest_path() { return MAX_PATH - 1; }

int hand_to_unprivileged_user(const std::string&) { return 0; }

int run_in_child(const ChildLimits&, std::string (*)(const void*), const void*, std::string*) {
  return kChildCannotComply;
}

int run_program(const std::string& program, const std::vector<std::string>& args,
                const ProgramSetup& setup, const std::string& out_path, const std::string& err_path,
                int* exit_status, int* end_signal) {
  if (end_signal != nullptr) *end_signal = 0;  // no signals here
  if (setup.limits.any()) {
    *exit_status = kChildCannotComply;
    return 0;
  }
  std::string line;
  append_quoted(program, &line);
  for (const std::string& arg : args) append_quoted(arg, &line);

  const HANDLE out =
      setup.output_reader_gone ? pipe_without_reader() : create_inheritable(out_path);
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
  // An environment block: "NAME=value" strings, each ended by a NUL, and a
  // NUL after the last.
  std::string environment;
  for (const std::string& entry : setup.environment) environment += entry + '\0';
  environment += '\0';
  PROCESS_INFORMATION process{};
  // Wine now and then fails a start under load: a few tries, a moment apart.
  BOOL started = FALSE;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) Sleep(200);
    started = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                             setup.own_environment ? environment.data() : nullptr,
                             setup.directory.empty() ? nullptr : setup.directory.c_str(), &startup,
                             &process);
  }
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
