// Windows: a file is its volume serial number and file index, from
// GetFileInformationByHandle. A name is opened without any access right just
// to ask; symbolic links are followed, as CreateFile does by default.
#include <windows.h>

#include <string_view>

#include "platform/errno_win32.h"
#include "platform/file_identity.h"

namespace platform {
namespace {

int identity_of_handle(HANDLE handle, FileIdentity* identity) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return errno_from_win32(GetLastError());
  identity->volume = info.dwVolumeSerialNumber;
  identity->index = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  return 0;
}

}  // namespace

int identity_of_file(const File& file, FileIdentity* identity) {
  return identity_of_handle(reinterpret_cast<HANDLE>(file.handle()), identity);
}

int identity_of_path(const char* path, FileIdentity* identity) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a directory open too, so that every
  // existing name has an identity.
  const HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return errno_from_win32(GetLastError());
  const int error = identity_of_handle(handle, identity);
  CloseHandle(handle);
  return error;
}

namespace {

int full_path_of(const char* path, std::string* full) {
  char buffer[MAX_PATH];
  const DWORD length = GetFullPathNameA(path, sizeof buffer, buffer, nullptr);
  if (length == 0) return errno_from_win32(GetLastError());
  if (length >= sizeof buffer) return ENAMETOOLONG;
  full->assign(buffer, length);
  return 0;
}

}  // namespace

int real_path_of(const char* path, std::string* real) {
  // The name as the file system keeps it: links, junctions and short names
  // (ROXV~OIX.EXE) resolved, so that every name of one file gives one path.
  // What has no such name (a device such as NUL) keeps its full path.
  const HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return errno_from_win32(error);
    }
    return full_path_of(path, real);
  }
  char buffer[MAX_PATH * 4];
  const DWORD length = GetFinalPathNameByHandleA(handle, buffer, sizeof buffer,
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(handle);
  if (length == 0 || length >= sizeof buffer) return full_path_of(path, real);
  // "\\?\C:\..." and "\\?\UNC\server\...": the prefix that lets a path be long
  // goes, so that the path reads as any other.
  const std::string_view final_path(buffer, length);
  if (final_path.starts_with("\\\\?\\UNC\\")) {
    *real = "\\\\" + std::string(final_path.substr(8));
  } else if (final_path.starts_with("\\\\?\\")) {
    *real = std::string(final_path.substr(4));
  } else {
    *real = std::string(final_path);
  }
  return 0;
}

int link_count_of_file(const File& file, uint64_t* count) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(file.handle()), &info)) {
    return errno_from_win32(GetLastError());
  }
  *count = info.nNumberOfLinks;
  return 0;
}

}  // namespace platform
