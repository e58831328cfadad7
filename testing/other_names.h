// Other names for one file, as the tests make them: the file bound onto
// another place by a mount (in a mount namespace of the test's own, so that
// nothing outside the test process and its children sees it; a small disk
// to fill is mounted there too), and the short name Windows gives a long
// one. And the variable that names the running user's state folder to a
// tool, so that a test can give it one of its own.
#ifndef TESTING_OTHER_NAMES_H_
#define TESTING_OTHER_NAMES_H_

#include <string>

namespace platform {

// Binds the file `from` onto the existing file `onto`, for this process and
// the children it starts from now on. False, with *why set, where the host
// cannot (not Linux, not root, no mount namespaces).
bool bind_file(const std::string& from, const std::string& onto, std::string* why);
// Undoes bind_file, or mount_small_folder.
void unbind_file(const std::string& onto);

// Mounts an empty file system of `bytes` bytes on the existing folder
// `folder`, in the same mount namespace as bind_file, so that a test can
// fill a disk. False, with *why, where the host cannot.
bool mount_small_folder(const std::string& folder, size_t bytes, std::string* why);

// The short name (8.3) of the existing file `path`, folder and all. False
// where the host or the file system gives none.
bool short_name_of(const std::string& path, std::string* short_name);

// "XDG_STATE_HOME", or "LOCALAPPDATA" on Windows: the variable that names
// the folder above a tool's state folder.
const char* state_home_variable();

}  // namespace platform

#endif  // TESTING_OTHER_NAMES_H_
