// POSIX side of made-up names: '/' parts a path, pathconf tells a folder's
// limit, TMPDIR the temporary folder.
#include <limits.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file_names.h"

namespace platform {

size_t last_name_offset(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

size_t name_limit_of(const std::string& folder) {
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
}

std::string temporary_folder() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
}

}  // namespace platform
