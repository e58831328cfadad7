// Windows side of the directory services, as DOS has them: ';' between PATH
// entries, '\' between a directory and a name (none after a directory that
// ends in '\', '/' or ':'), GetCurrentDirectoryA and FindFirstFileA. Names are
// bytes in the ANSI code page; where a separator is looked for they are
// walked as Shift-JIS, whose second bytes may be 0x5C. Letter case is the
// file system's business: it finds a name however it is spelled.
#include <windows.h>

#include <cstring>

#include "platform/directory.h"
#include "platform/shift_jis.h"

namespace platform {
namespace {

// True when the last character of `directory` is '\', '/' or ':'.
bool ends_in_separator(std::string_view directory) {
  uint8_t last = 0;
  for (size_t i = 0; i < directory.size(); ++i) {
    last = static_cast<uint8_t>(directory[i]);
    if (is_sjis_lead_byte(last)) {
      ++i;
      last = 0;  // a two-byte character is no separator
    }
  }
  return last == '\\' || last == '/' || last == ':';
}

constexpr bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

char path_list_separator() { return ';'; }

std::string join_path(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && !ends_in_separator(directory)) path += '\\';
  path += name;
  return path;
}

bool has_drive_prefix(std::string_view name) {
  return name.size() >= 2 && is_ascii_letter(name[0]) && name[1] == ':';
}

bool current_directory(std::string* path) {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return false;
    if (length < buffer.size()) {
      buffer.resize(length);
      *path = std::move(buffer);
      return true;
    }
    // Too small: `length` is the size needed, the NUL included.
    buffer.resize(length);
  }
}

bool list_directory(const std::string& directory, std::vector<std::string>* names) {
  names->clear();
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(join_path(directory, "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A drive's root directory has no "." or "..", so it may be empty.
    return GetLastError() == ERROR_FILE_NOT_FOUND;
  }
  do {
    const char* name = found.cFileName;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    names->emplace_back(name);
  } while (FindNextFileA(search, &found));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  if (!complete) names->clear();
  return complete;
}

}  // namespace platform
