// Windows: a file is its volume serial number and file index, from
// GetFileInformationByHandle. A name is opened without any access right just
// to ask; symbolic links are followed, as CreateFile does by default.
#include <windows.h>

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

int real_path_of(const char* path, std::string* real) {
  char buffer[MAX_PATH];
  const DWORD length = GetFullPathNameA(path, sizeof buffer, buffer, nullptr);
  if (length == 0) return errno_from_win32(GetLastError());
  if (length >= sizeof buffer) return ENAMETOOLONG;
  real->assign(buffer, length);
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
