// The DOS-style search for a file named without a directory: the current
// directory first, then every directory of PATH, in order. The host pieces
// (listing, joining, the PATH separator) come from platform/directory.h.
//
// DOS file systems ignore letter case and this host may not, so within one
// directory the exact spelling wins, and otherwise the one name that differs
// from it only in the case of ASCII letters; with two or more, no name wins.
// Folders are passed over; one is taken only when no file of the name is
// found at all.
#include "platform/path_search.h"

#include <errno.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/directory.h"
#include "platform/file.h"
#include "platform/file_status.h"
#include "platform/shift_jis.h"

namespace platform {
namespace {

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
    } else if (fold_ascii_case(a[i]) != fold_ascii_case(b[i])) {
      return false;
    }
  }
  return true;
}

// The files of `directory` whose names differ from `name` only in letter
// case (`name` itself aside; it was tried first), each found as `prefix` and
// its name: none, the one, or two of them in byte order.
Located find_other_spelling(const std::string& directory, std::string_view name,
                            std::string_view prefix, std::string* path, std::string* another) {
  std::vector<std::string> entries;
  if (!list_directory(directory, &entries)) return Located::kNotFound;
  std::sort(entries.begin(), entries.end());
  std::string found;
  for (const std::string& entry : entries) {
    if (entry == name || !same_name_but_case(entry, name)) continue;
    std::string candidate = std::string(prefix) + entry;
    if (!is_regular_file(candidate.c_str())) continue;
    if (found.empty()) {
      found = std::move(candidate);
      continue;
    }
    *path = std::move(found);
    *another = std::move(candidate);
    return Located::kAmbiguous;
  }
  if (found.empty()) return Located::kNotFound;
  *path = std::move(found);
  return Located::kFound;
}

// Looks for the file `name` in `directory` under the letter-case rule.
Located find_in_directory(const std::string& directory, std::string_view name, std::string* path,
                          std::string* another) {
  const std::string prefix = join_path(directory, "");
  std::string candidate = prefix + std::string(name);
  if (is_regular_file(candidate.c_str())) {
    *path = std::move(candidate);
    return Located::kFound;
  }
  return find_other_spelling(directory, name, prefix, path, another);
}

// True when `path` names something, whatever it is (a folder, a link that
// loops, an entry that may not be looked at): opening it then tells the user
// what it is, not that nothing is there.
bool names_something(const std::string& path) {
  FileStatus status;
  const int error = get_file_status(path.c_str(), &status);
  return error != ENOENT && error != ENOTDIR;
}

// Where the directory part of `name` ends: after its last '\' or '/' that is
// a character of its own; 0 when it has none.
size_t directory_part_size(std::string_view name) {
  size_t size = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(name[i]);
    if (is_sjis_lead_byte(byte)) {
      ++i;
    } else if (byte == '\\' || byte == '/') {
      size = i + 1;
    }
  }
  return size;
}

}  // namespace

bool has_directory_part(std::string_view name) { return directory_part_size(name) != 0; }

Located locate_file(std::string_view name, std::string* path, std::string* another) {
  if (has_directory_part(name) || has_drive_prefix(name)) {
    *path = std::string(name);
    return Located::kFound;
  }
  // No host file name holds a NUL; such a name names nothing.
  if (name.empty() || name.find('\0') != std::string_view::npos) return Located::kNotFound;

  std::string here;
  const bool have_here = current_directory(&here);
  if (have_here) {
    const Located found = find_in_directory(here, name, path, another);
    if (found != Located::kNotFound) return found;
  }
  const char* search_list = std::getenv("PATH");
  std::string_view rest(search_list != nullptr ? search_list : "");
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(path_list_separator()), rest.size());
    const std::string directory(rest.substr(0, end));
    rest.remove_prefix(end < rest.size() ? end + 1 : end);
    // An empty entry names no directory; the current one was searched first.
    if (directory.empty()) continue;
    const Located found = find_in_directory(directory, name, path, another);
    if (found != Located::kNotFound) return found;
  }
  // No file of the name anywhere: what the current directory holds under it.
  if (have_here) {
    std::string candidate = join_path(here, name);
    if (names_something(candidate)) {
      *path = std::move(candidate);
      return Located::kFound;
    }
  }
  return Located::kNotFound;
}

FoundFile find_file(std::string_view name) {
  FoundFile found;
  found.name = name;
  found.located = locate_file(name, &found.path, &found.another);
  if (found.located == Located::kNotFound) found.path.clear();
  found.readable =
      found.located == Located::kFound ? name_as_located(name, found.path) : std::string(name);
  return found;
}

Located locate_in_own_folder(std::string_view name, std::string* path, std::string* another) {
  *path = std::string(name);
  if (name.empty() || name.find('\0') != std::string_view::npos) return Located::kNotFound;
  if (names_something(*path)) return Located::kFound;  // for the open to tell what it is
  const size_t folder = directory_part_size(name);
  const std::string_view prefix = name.substr(0, folder);
  const std::string directory = folder == 0 ? std::string(".") : std::string(prefix);
  std::string found;
  const Located result =
      find_other_spelling(directory, name.substr(folder), prefix, &found, another);
  if (result != Located::kNotFound) *path = std::move(found);
  return result;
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
