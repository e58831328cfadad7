// Which file a name or an open file is, as the host counts files: two names
// (a hard link, a symbolic link, "./" or "../" detours) that lead to the same
// file give the same identity. A tool uses it to refuse to write over the
// very file it reads: is_same_file is that one test.
#ifndef PLATFORM_FILE_IDENTITY_H_
#define PLATFORM_FILE_IDENTITY_H_

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace platform {

// POSIX: the device and the inode number; Windows: the volume serial number
// and the file index.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of an open file. Returns 0 or the error number.
int identity_of_file(const File& file, FileIdentity* identity);

// The identity of the file that `path` names, symbolic links followed.
// Returns 0 or the error number (ENOENT when there is no such file).
int identity_of_path(const char* path, FileIdentity* identity);

// Whether `path` leads to the open `file` itself, by whatever name or link.
// A path that names nothing, or a file that cannot be asked about, is not it.
bool is_same_file(const File& file, const char* path);
// Whether two open files are one file; one that cannot be asked about is no
// match.
bool is_same_file(const File& a, const File& b);
// Whether the names `a` and `b` lead to one file; a name that names nothing
// leads to no file.
bool is_same_file(const char* a, const char* b);

// The path of the file that `path` names, absolute, with every symbolic link
// on the way followed and no "." or ".." steps, so that every name of a
// file except its other hard links (and other mounts) gives the same path.
// Windows: the final path, short names made long. Returns 0 or the error
// number.
int real_path_of(const char* path, std::string* real);

// How many names (hard links) the open file has. Returns 0 or the error
// number.
int link_count_of_file(const File& file, uint64_t* count);

}  // namespace platform

#endif  // PLATFORM_FILE_IDENTITY_H_
