// The host's side of finding files by name: the current directory, the
// entries of a directory, and how the host writes a search list and joins a
// directory to a name. path_search.cc builds the DOS-style search on these.
#ifndef PLATFORM_DIRECTORY_H_
#define PLATFORM_DIRECTORY_H_

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The character between the entries of the PATH variable.
char path_list_separator();

// `directory` and `name` joined into one path, with the host's separator
// between them unless `directory` already ends in one.
std::string join_path(std::string_view directory, std::string_view name);

// The full path of the current directory; false when the host cannot tell.
bool current_directory(std::string* path);

// The names held in `directory` (without "." and ".."), in no set order.
// False, with *names empty, when the directory cannot be read.
bool list_directory(const std::string& directory, std::vector<std::string>* names);

}  // namespace platform

#endif  // PLATFORM_DIRECTORY_H_
