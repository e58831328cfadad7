// Finding a file by name as DOS does: a name with a directory part is taken
// as it is; a bare name is looked for in the current directory, then in each
// directory of PATH.
#ifndef PLATFORM_PATH_SEARCH_H_
#define PLATFORM_PATH_SEARCH_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// True when `name` holds a '\' or '/' that is a character of its own (the
// second byte of a two-byte Shift-JIS character never counts).
bool has_directory_part(std::string_view name);

// What a search for a file by name finds. A file system that keeps letter
// case apart may hold names that DOS would take for one: the exact spelling
// is taken first, else the one name in the folder that differs from it only
// in the case of ASCII letters; two or more such names are no answer.
enum class Located : uint8_t {
  kFound,      // *path is where the file is to be opened
  kNotFound,   // no such file, whatever the letter case
  kAmbiguous,  // no exact spelling, but two or more others: *path and *another name two of them
};

// A bare `name` is looked for in the current directory, then in each
// directory of PATH, and the first directory that holds it in any letter
// case answers; directories never count as files. A name with a directory
// part, or on a host with drive letters one with a drive ("C:ROX.EXE"), is
// returned unchanged as found, without a test that the file exists. When no
// file is found, a folder (or anything else but nothing) of the name in the
// current directory is taken, so that its open fails with what it is.
Located locate_file(std::string_view name, std::string* path, std::string* another);

// A name and what the search by it found: located once, then handed to every
// step that opens the file and every message that names it.
struct FoundFile {
  std::string name;  // as given
  Located located = Located::kNotFound;
  std::string path;      // kFound: where it is to be opened; kAmbiguous: one of the names
  std::string another;   // kAmbiguous: another of them
  std::string readable;  // how the readable form of the messages names it: as located
                         // (name_as_located), or the name itself where nothing was found
};

// `name` looked for by locate_file.
FoundFile find_file(std::string_view name);

// `name` in its own folder (its directory part, or the current directory
// for a bare name): the name itself when anything of that spelling exists,
// else the one file there whose last part differs from it only in letter
// case, its directory part as written. Not found: *path is `name`.
Located locate_in_own_folder(std::string_view name, std::string* path, std::string* another);

// How the readable form of a message names the file that locate_file found
// at `path` for `name`: the name itself when the file is where and as it was
// named (a directory part given, or the current directory under that
// spelling), else the path, which tells the folder and the spelling found.
std::string name_as_located(std::string_view name, std::string_view path);

}  // namespace platform

#endif  // PLATFORM_PATH_SEARCH_H_
