// Made-up names that fit: the name itself with a suffix, or a digest of the
// path with it.
#include "platform/file_names.h"

#include <cstdint>
#include <cstdio>

#include "platform/directory.h"

namespace platform {
namespace {

// FNV-1a, 64 bits: a different path gives a different name unless by a
// chance no user meets.
uint64_t digest_of(std::string_view text) {
  uint64_t hash = 14695981039346656037u;
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211u;
  }
  return hash;
}

// The last name of `path` with `suffix`, or its digest with it, within `limit`.
std::string fitted_name(std::string_view path, std::string_view suffix, size_t limit) {
  const std::string_view name = path.substr(last_name_offset(path));
  if (name.size() + suffix.size() <= limit) return std::string(name).append(suffix);
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(digest_of(path)));
  return std::string(digest).append(suffix);
}

}  // namespace

std::string_view folder_of(std::string_view path) { return path.substr(0, last_name_offset(path)); }

std::string name_in_folder(const std::string& folder, std::string_view path,
                           std::string_view suffix) {
  return join_path(folder, fitted_name(path, suffix, name_limit_of(folder)));
}

std::string name_beside(std::string_view path, std::string_view suffix) {
  const std::string folder(folder_of(path));
  const std::string name = fitted_name(path, suffix, name_limit_of(folder.empty() ? "." : folder));
  return folder + name;
}

}  // namespace platform
