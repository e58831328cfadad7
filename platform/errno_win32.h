// The errno number for a Win32 error code, for the Windows side of the
// platform layer: the tools' messages print errno numbers, and a failure must
// read the same on every host ("[ 2 ]" for a missing file, "[ 13 ]" for
// denied access), with the same reason in words (platform/error_reasons.h).
#ifndef PLATFORM_ERRNO_WIN32_H_
#define PLATFORM_ERRNO_WIN32_H_

#include <errno.h>
#include <windows.h>

#include "platform/error_reasons.h"

namespace platform {

struct Win32ErrorRow {
  DWORD win32;  // GetLastError() code
  int number;   // errno value reported for it
};

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
inline constexpr DWORD kErrorDiskQuotaExceeded = 1295;

// clang-format off
inline constexpr Win32ErrorRow kWin32Errors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},        {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},         {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},           {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_BAD_PATHNAME, ENOENT},          {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},   {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_NETWORK_ACCESS_DENIED, EACCES}, {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_SHARING_VIOLATION, EBUSY},      {ERROR_LOCK_VIOLATION, EAGAIN},
    {ERROR_BUSY, EBUSY},                   {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},     {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_DISK_FULL, ENOSPC},             {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {kErrorDiskQuotaExceeded, kQuotaExceeded},
    {ERROR_FILE_TOO_LARGE, EFBIG},         {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},        {ERROR_TOO_MANY_LINKS, EMLINK},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},  {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_NEGATIVE_SEEK, EINVAL},         {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_BROKEN_PIPE, EPIPE},            {ERROR_NO_DATA, EPIPE},
    {ERROR_BAD_EXE_FORMAT, ENOEXEC},
};
// clang-format on

// EIO for a code that the table does not hold.
inline int errno_from_win32(DWORD win32) {
  for (const Win32ErrorRow& row : kWin32Errors) {
    if (row.win32 == win32) return row.number;
  }
  return EIO;
}

}  // namespace platform

#endif  // PLATFORM_ERRNO_WIN32_H_
