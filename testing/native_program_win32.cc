// Windows under Wine: paths named both ways by Wine's own exports of
// kernel32 (wine_get_unix_file_name, wine_get_dos_file_name), and a Linux
// program started through /bin/sh, which writes the program's exit status
// into a file under another name and then renames it, so that a status
// file that is there is whole. On Windows itself there is no such program.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/errno_win32.h"
#include "testing/native_program.h"

namespace platform {
namespace {

using ToUnix = char*(CDECL*)(LPCWSTR);
using ToDos = WCHAR*(CDECL*)(LPCSTR);

template <typename Function>
Function wine_export(const char* name) {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  return kernel == nullptr
             ? nullptr
             : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(kernel, name)));
}

// `text` in single quotes for the shell, each quote in it closed, escaped and
// opened again.
std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The whole of a small file, or empty.
std::string read_small_file(const std::string& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[64];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
  }
  return bytes;
}

// The longest a native program may take before the test gives up on it.
constexpr DWORD kMostWait = 5 * 60 * 1000;

}  // namespace

std::string native_programs_unavailable() {
  if (wine_export<ToUnix>("wine_get_unix_file_name") == nullptr ||
      wine_export<ToDos>("wine_get_dos_file_name") == nullptr) {
    return "not under Wine: the FAT tools are Linux programs";
  }
  return {};
}

bool is_native_file(const std::string& native_path) {
  const ToDos to_dos = wine_export<ToDos>("wine_get_dos_file_name");
  if (to_dos == nullptr) return false;
  WCHAR* const dos = to_dos(native_path.c_str());
  if (dos == nullptr) return false;
  const DWORD attributes = GetFileAttributesW(dos);
  HeapFree(GetProcessHeap(), 0, dos);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string native_path_of(const std::string& path) {
  const ToUnix to_unix = wine_export<ToUnix>("wine_get_unix_file_name");
  const int size = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (to_unix == nullptr || size <= 0) return path;
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), size);
  char* const unix_name = to_unix(wide.c_str());
  if (unix_name == nullptr) return path;
  std::string result = unix_name;
  HeapFree(GetProcessHeap(), 0, unix_name);
  return result;
}

int run_native_program(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment, const std::string& out_path,
                       const std::string& err_path, const std::string& scratch, int* exit_status) {
  const std::string status_path = scratch + "\\native.status";
  DeleteFileA(status_path.c_str());
  const std::string status = native_path_of(status_path);
  std::string script = "/usr/bin/env -i";
  for (const std::string& variable : environment) script += " " + shell_quoted(variable);
  script += " " + shell_quoted(program);
  for (const std::string& arg : args) script += " " + shell_quoted(arg);
  script += " >" + shell_quoted(native_path_of(out_path)) + " 2>" +
            shell_quoted(native_path_of(err_path)) + "; echo $? >" + shell_quoted(status + ".new") +
            " && mv " + shell_quoted(status + ".new") + " " + shell_quoted(status);
  // Wine splits the line as the C run-time does: the script in double
  // quotes, which it never holds itself.
  std::string line = "/bin/sh -c \"" + script + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA("/bin/sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return errno_from_win32(GetLastError());
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (DWORD waited = 0; GetFileAttributesA(status_path.c_str()) == INVALID_FILE_ATTRIBUTES;
       waited += 2) {
    if (waited > kMostWait) return ETIMEDOUT;
    Sleep(2);
  }
  *exit_status = std::atoi(read_small_file(status_path).c_str());
  return 0;
}

}  // namespace platform
