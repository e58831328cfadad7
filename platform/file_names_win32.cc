// Windows side of made-up names: '\' and '/' part a path (never the second
// byte of a two-byte character of the ANSI code page), a name holds at most
// 255 characters, GetTempPathA tells the temporary folder.
#include <windows.h>

#include "platform/file_names.h"

namespace platform {

size_t last_name_offset(std::string_view path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < path.size()) {
      ++i;
    } else if (c == '\\' || c == '/' || (c == ':' && i == 1)) {
      start = i + 1;
    }
  }
  return start;
}

// In bytes: a two-byte character is one of the 255 the file system counts,
// so this never asks for more than it takes.
size_t name_limit_of(const std::string&) { return 255; }

std::string temporary_folder() {
  char buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return ".";
  return std::string(buffer, length);
}

}  // namespace platform
