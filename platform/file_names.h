// The names the tools make up for files of their own beside a user's file (a
// journal beside an executable, a copy beside a listing) and for their own
// new files. However long the user's name, a made-up name stays within the
// host's limit for one name in a folder, so that a failure to make such a
// file is never a name too long that the user did not give.
#ifndef PLATFORM_FILE_NAMES_H_
#define PLATFORM_FILE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Where the last name of `path` starts: after its last separator, as the
// host reads separators; 0 when it has none.
size_t last_name_offset(std::string_view path);

// The longest name, in bytes, that a file in `folder` may have.
size_t name_limit_of(const std::string& folder);

// The folder for temporary files of the running user (TMPDIR, else /tmp;
// Windows: the user's temporary folder).
std::string temporary_folder();

// `path` with `suffix` added to its last name, in the same folder; when that
// name would be longer than the folder takes, the last name is 16
// hexadecimal digits of a digest of the whole `path` instead, so that the
// name stays the same from run to run.
std::string name_beside(std::string_view path, std::string_view suffix);

// The same name as name_beside gives, in `folder` instead of beside `path`.
std::string name_in_folder(const std::string& folder, std::string_view path,
                           std::string_view suffix);

// The folder part of `path`, its last separator kept ("" for a bare name).
std::string_view folder_of(std::string_view path);

}  // namespace platform

#endif  // PLATFORM_FILE_NAMES_H_
