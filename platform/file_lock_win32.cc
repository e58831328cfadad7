// Windows side of the file locks: LockFileEx over every byte the file can
// ever have, so that a file that grows stays covered.
#include <errno.h>
#include <windows.h>

#include "platform/errno_win32.h"
#include "platform/file_lock.h"

namespace platform {
namespace {

HANDLE handle_of(const File& file) { return reinterpret_cast<HANDLE>(file.handle()); }

}  // namespace

int try_lock_file(const File& file, LockMode mode) {
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
  if (mode == LockMode::kExclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
  OVERLAPPED from_start{};
  if (LockFileEx(handle_of(file), flags, 0, MAXDWORD, MAXDWORD, &from_start)) return 0;
  return errno_from_win32(GetLastError());  // another holder: ERROR_LOCK_VIOLATION, EAGAIN
}

int unlock_file(const File& file) {
  OVERLAPPED from_start{};
  return UnlockFileEx(handle_of(file), 0, MAXDWORD, MAXDWORD, &from_start)
             ? 0
             : errno_from_win32(GetLastError());
}

void pause_milliseconds(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace platform
