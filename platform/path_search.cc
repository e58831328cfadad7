// Placeholder search: the current directory only, exact spelling.
#include "platform/path_search.h"

#include <unistd.h>

#include "platform/file.h"
#include "platform/shift_jis.h"

namespace platform {

bool has_directory_part(std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(name[i]);
    if (is_sjis_lead_byte(byte)) {
      ++i;
    } else if (byte == '\\' || byte == '/') {
      return true;
    }
  }
  return false;
}

bool locate_file(std::string_view name, std::string* path) {
  if (has_directory_part(name)) {
    *path = std::string(name);
    return true;
  }
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return false;
  std::string candidate = std::string(cwd) + "/" + std::string(name);
  if (!is_regular_file(candidate.c_str())) return false;
  *path = candidate;
  return true;
}

}  // namespace platform
