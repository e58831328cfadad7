// POSIX side of the state folder: XDG_STATE_HOME or HOME, and mkdir with
// mode 0700 for each missing step.
#include <errno.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/directory.h"
#include "platform/state_folder.h"

namespace platform {

int state_folder_of(std::string_view tool, std::string* path) {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    *path = join_path(state, tool);
    return 0;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return ENOENT;
  *path = join_path(join_path(home, ".local/state"), tool);
  return 0;
}

int make_state_folder(const std::string& path) {
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string step = path.substr(0, end);
    if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (end == std::string::npos) break;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace platform
