// Windows side of the state folder: %LOCALAPPDATA%, and CreateDirectoryA for
// each missing step (the folder inherits the user's profile's permissions).
#include <windows.h>

#include "platform/directory.h"
#include "platform/errno_win32.h"
#include "platform/file_names.h"
#include "platform/state_folder.h"

namespace platform {

int state_folder_of(std::string_view tool, std::string* path) {
  char buffer[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("LOCALAPPDATA", buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer) return ENOENT;
  *path = join_path(std::string_view(buffer, length), tool);
  return 0;
}

int make_state_folder(const std::string& path) {
  const size_t parent = last_name_offset(path);
  if (parent > 0 && parent < path.size()) {
    std::string above = path.substr(0, parent - 1);
    const DWORD attributes = GetFileAttributesA(above.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      if (const int error = make_state_folder(above)) return error;
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return ENOTDIR;
    }
  }
  if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return errno_from_win32(GetLastError());
  }
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return errno_from_win32(GetLastError());
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

}  // namespace platform
