// Finding a file by name as DOS does: a name with a directory part is taken
// as it is; a bare name is looked for in the current directory, then in each
// directory of PATH.
#ifndef PLATFORM_PATH_SEARCH_H_
#define PLATFORM_PATH_SEARCH_H_

#include <string>
#include <string_view>

namespace platform {

// True when `name` holds a '\' or '/' that is a character of its own (the
// second byte of a two-byte Shift-JIS character never counts).
bool has_directory_part(std::string_view name);

// Sets *path to where `name` is to be opened and returns true, or returns
// false when a bare name is found nowhere. A name with a directory part, or
// on a host with drive letters one with a drive ("C:ROX.EXE"), is returned
// unchanged, without a test that the file exists. The search passes over
// folders; when it finds no file, a folder (or anything else but nothing)
// of the name in the current directory is taken, so that its open fails
// with what it is.
bool locate_file(std::string_view name, std::string* path);

// How the readable form of a message names the file that locate_file found
// at `path` for `name`: the name itself when the file is where and as it was
// named (a directory part given, or the current directory under that
// spelling), else the path, which tells the folder and the spelling found.
std::string name_as_located(std::string_view name, std::string_view path);

}  // namespace platform

#endif  // PLATFORM_PATH_SEARCH_H_
