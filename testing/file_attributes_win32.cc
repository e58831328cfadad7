// Windows side of a file's attributes: the attributes word and the number of
// names, from GetFileInformationByHandle.
#include <windows.h>

#include <cstdio>

#include "testing/file_attributes.h"

namespace platform {

// Reads a file's hidden and system attributes and its link count through a handle, as text to
// compare, and sets the hidden attribute for the tests.
std::string attributes_of(const std::string& path) {
  // Access 0 is enough to ask for information, and full sharing keeps this from blocking others.
  const HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return "";
  BY_HANDLE_FILE_INFORMATION info;
  const BOOL asked = GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  if (!asked) return "";
  char text[64];
  // The mask drops bits such as archive, which ordinary writing can set. A hidden file gives
  // "attributes 0x2".
  std::snprintf(text, sizeof text, "attributes %#lx\nlinks %lu\n",
                static_cast<unsigned long>(info.dwFileAttributes &
                                           (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)),
                static_cast<unsigned long>(info.nNumberOfLinks));
  return text;
}

std::string give_attributes(const std::string& path) {
  return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN) ? "" : "hidden\n";
}

}  // namespace platform
