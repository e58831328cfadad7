// The DOS-style search for a file named without a directory: the current
// directory first, then every directory of PATH, in order. The host pieces
// (listing, joining, the PATH separator) come from platform/directory.h.
//
// DOS file systems ignore letter case and this host does not, so within one
// directory the exact spelling wins, and otherwise the first name in byte
// order that differs from it only in the case of ASCII letters. Folders are
// passed over; one is taken only when no file of the name is found at all.
#include "platform/path_search.h"

#include <errno.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/directory.h"
#include "platform/file.h"
#include "platform/file_status.h"
#include "platform/shift_jis.h"

namespace platform {
namespace {

constexpr uint8_t fold_ascii_letter(uint8_t byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

// True when the names differ at most in the case of ASCII letters. The second
// byte of a two-byte Shift-JIS character is a part of that character, not a
// letter, and must match exactly.
bool same_name_but_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint8_t x = static_cast<uint8_t>(a[i]);
    const uint8_t y = static_cast<uint8_t>(b[i]);
    if (is_sjis_lead_byte(x)) {
      if (x != y) return false;
      if (i + 1 < a.size() && a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (fold_ascii_letter(x) != fold_ascii_letter(y)) {
      return false;
    }
  }
  return true;
}

// Looks for the file `name` in `directory` under the letter-case rule above.
bool find_in_directory(const std::string& directory, std::string_view name, std::string* path) {
  std::string candidate = join_path(directory, name);
  if (is_regular_file(candidate.c_str())) {
    *path = std::move(candidate);
    return true;
  }
  std::vector<std::string> entries;
  if (!list_directory(directory, &entries)) return false;
  std::sort(entries.begin(), entries.end());
  for (const std::string& entry : entries) {
    if (entry == name || !same_name_but_case(entry, name)) continue;
    candidate = join_path(directory, entry);
    if (is_regular_file(candidate.c_str())) {
      *path = std::move(candidate);
      return true;
    }
  }
  return false;
}

// No file of the name anywhere: what the current directory holds under it
// (a folder, a link that loops, an entry that may not be looked at) is
// taken, so that opening it tells the user what it is, not that nothing is
// there.
bool take_what_is_here(const std::string& here, std::string_view name, std::string* path) {
  std::string candidate = join_path(here, name);
  FileStatus status;
  const int error = get_file_status(candidate.c_str(), &status);
  if (error == ENOENT || error == ENOTDIR) return false;
  *path = std::move(candidate);
  return true;
}

}  // namespace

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
  if (has_directory_part(name) || has_drive_prefix(name)) {
    *path = std::string(name);
    return true;
  }
  // No host file name holds a NUL; such a name names nothing.
  if (name.find('\0') != std::string_view::npos) return false;

  std::string here;
  const bool have_here = current_directory(&here);
  if (have_here && find_in_directory(here, name, path)) return true;

  const char* search_list = std::getenv("PATH");
  std::string_view rest(search_list != nullptr ? search_list : "");
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(path_list_separator()), rest.size());
    const std::string directory(rest.substr(0, end));
    rest.remove_prefix(end < rest.size() ? end + 1 : end);
    // An empty entry names no directory; the current one was searched first.
    if (!directory.empty() && find_in_directory(directory, name, path)) return true;
  }
  return have_here && !name.empty() && take_what_is_here(here, name, path);
}

std::string name_as_located(std::string_view name, std::string_view path) {
  if (path == name) return std::string(name);
  std::string here;
  if (!has_directory_part(name) && !has_drive_prefix(name) && current_directory(&here) &&
      join_path(here, name) == path) {
    return std::string(name);
  }
  return std::string(path);
}

}  // namespace platform
