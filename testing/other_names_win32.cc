// Windows side of the other names: GetShortPathNameA; no bind mounts.
#include <windows.h>

#include "testing/other_names.h"

namespace platform {

// Refuses bind mounts and small file systems with a reason in *why, and asks Windows for a file's
// short name.
bool bind_file(const std::string&, const std::string&, std::string* why) {
  *why = "no bind mounts on this host";
  return false;
}

void unbind_file(const std::string&) {}

bool mount_small_folder(const std::string&, size_t, std::string* why) {
  *why = "no small file systems to mount on this host";
  return false;
}

bool short_name_of(const std::string& path, std::string* short_name) {
  char buffer[MAX_PATH];
  const DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
  // When the buffer is too small, the call returns the size it needs, so such a length is no name.
  if (length == 0 || length >= sizeof buffer) return false;
  short_name->assign(buffer, length);
  // A path returned unchanged has no other name; *short_name is set even then.
  return *short_name != path;
}

const char* state_home_variable() { return "LOCALAPPDATA"; }

}  // namespace platform
