// Who owns a file, and whether anyone else may write it: what decides
// whether a file that a tool finds where it keeps its own (a journal beside
// an executable in a folder others may write) can be trusted to be its own.
#ifndef PLATFORM_FILE_OWNER_H_
#define PLATFORM_FILE_OWNER_H_

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace platform {

// A user as the host tells owners apart. POSIX: the user id; Windows: the
// account's security identifier.
struct FileOwner {
  uint8_t id[68] = {};
  uint8_t size = 0;
  bool operator==(const FileOwner&) const = default;
};

// The owner of an open file, and whether its permissions let others than
// its owner write it (Windows: never said; only owners count there).
// Returns 0 or the error number.
int owner_of_file(const File& file, FileOwner* owner, bool* others_may_write);

// The owner of what `path` names, a symbolic link itself and not the file it
// leads to, and whether that is a regular file. Returns 0 or the error
// number.
int owner_of_path(const char* path, FileOwner* owner, bool* regular);

// The user this process runs as. Returns 0 or the error number.
int running_user(FileOwner* user);

// The owner's name for a message: the user name, else the number.
std::string owner_name(const FileOwner& owner);

}  // namespace platform

#endif  // PLATFORM_FILE_OWNER_H_
