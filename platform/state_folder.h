// The running user's own folder for what a tool keeps between its runs on
// one host: $XDG_STATE_HOME/<tool> (an absolute path only), else
// ~/.local/state/<tool>; on Windows %LOCALAPPDATA%\<tool>.
#ifndef PLATFORM_STATE_FOLDER_H_
#define PLATFORM_STATE_FOLDER_H_

#include <string>
#include <string_view>

namespace platform {

// Sets *path to the state folder of `tool`, which need not exist yet.
// Returns 0, or ENOENT when the environment names no home for it.
int state_folder_of(std::string_view tool, std::string* path);

// Makes the folder `path` and those above it that are missing, each for its
// owner alone. Returns 0 (also when it was there already) or the error
// number.
int make_state_folder(const std::string& path);

}  // namespace platform

#endif  // PLATFORM_STATE_FOLDER_H_
