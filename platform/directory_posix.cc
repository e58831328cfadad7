// POSIX side of the directory services: ':' between PATH entries, '/' between
// a directory and a name, getcwd and readdir.
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/directory.h"

namespace platform {

char path_list_separator() { return ':'; }

std::string join_path(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool current_directory(std::string* path) {
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::strlen(buffer.c_str()));
      *path = std::move(buffer);
      return true;
    }
    // Only a buffer too small for the path is worth another try.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return false;
    buffer.resize(buffer.size() * 2);
  }
}

bool list_directory(const std::string& directory, std::vector<std::string>* names) {
  names->clear();
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return false;
  while (const struct dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    names->emplace_back(name);
  }
  ::closedir(dir);
  return true;
}

}  // namespace platform
