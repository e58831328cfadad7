// Windows side of a replacement: the target opened once to tell a disk file
// from a device or a pipe (and a read-only file from one this process may
// write), a link followed to its final path, an exclusive create beside the
// target, FlushFileBuffers and MoveFileExA with MOVEFILE_REPLACE_EXISTING.
// The attributes that a user sets (read-only aside, which refuses the
// write) carry over. A console control handler deletes the new files under
// way when Ctrl-C, Ctrl-Break or the console's closing ends the process.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/errno_win32.h"
#include "platform/replacement_file.h"
#include "platform/replacement_file_host.h"

namespace platform {
namespace {

constexpr int kGuardSlots = 4;
constexpr int kTries = 100;
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

struct Guard {
  volatile LONG armed = 0;  // read by the handler's thread
  char path[MAX_PATH * 4] = {};
};
Guard guards[kGuardSlots];
int guards_armed = 0;

BOOL WINAPI remove_on_request(DWORD) {
  for (Guard& guard : guards) {
    if (InterlockedCompareExchange(&guard.armed, 0, 0) != 0) DeleteFileA(guard.path);
  }
  return FALSE;  // the request goes on to end the process
}

}  // namespace

int arm_guard(const std::string& path) {
  if (path.size() >= sizeof guards[0].path) return -1;
  for (int slot = 0; slot < kGuardSlots; ++slot) {
    Guard& guard = guards[slot];
    if (guard.armed) continue;
    std::memcpy(guard.path, path.c_str(), path.size() + 1);
    InterlockedExchange(&guard.armed, 1);
    if (guards_armed++ == 0) SetConsoleCtrlHandler(remove_on_request, TRUE);
    return slot;
  }
  return -1;
}

void disarm_guard(int* slot) {
  if (*slot < 0) return;
  InterlockedExchange(&guards[*slot].armed, 0);
  *slot = -1;
  if (--guards_armed == 0) SetConsoleCtrlHandler(remove_on_request, FALSE);
}

namespace {

// The path a link (a reparse point) leads to, through the open target.
int final_path_of(HANDLE handle, std::string* path) {
  char buffer[MAX_PATH * 4];
  const DWORD length = GetFinalPathNameByHandleA(handle, buffer, sizeof buffer, VOLUME_NAME_DOS);
  if (length == 0) return errno_from_win32(GetLastError());
  if (length >= sizeof buffer) return ENAMETOOLONG;
  path->assign(buffer, length);
  return 0;
}

// Opens an existing `path` for writing, as a direct write would, without
// emptying it: that refuses a read-only file and a directory, and opens a
// device or a pipe. Write access alone, which CON needs.
int open_existing_for_writing(const char* path, File* file) {
  const HANDLE handle =
      CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesA(path);
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return EISDIR;
    }
    return errno_from_win32(error);
  }
  *file = File(reinterpret_cast<intptr_t>(handle));
  return 0;
}

}  // namespace

int begin_replacement(const char* path, Replacement* r) {
  if (r->under_way()) return EBUSY;
  r->temporary.clear();
  r->target = path;
  r->target_exists = false;
  r->kept_mode = 0;
  if (path[0] == '\0') return ENOENT;

  File existing;
  const int error = open_existing_for_writing(path, &existing);
  if (error == 0) {
    const HANDLE handle = reinterpret_cast<HANDLE>(existing.handle());
    if (GetFileType(handle) != FILE_TYPE_DISK) {
      r->file = std::move(existing);  // CON, NUL, a pipe: written directly
      return 0;
    }
    const DWORD attributes = GetFileAttributesA(path);
    int link_error = 0;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      link_error = final_path_of(handle, &r->target);
    }
    existing.close();
    if (link_error != 0) return link_error;
    r->target_exists = true;
    r->kept_mode = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & kKeptAttributes;
  } else if (error != ENOENT) {
    return error;
  }

  int created = EEXIST;
  for (unsigned attempt = 0; attempt < kTries && created == EEXIST; ++attempt) {
    r->temporary = replacement_name(r->target, attempt);
    created = create_new_for_writing(r->temporary.c_str(), &r->file);
  }
  if (created != 0) {
    r->temporary.clear();
    return created;
  }
  r->guard_slot = arm_guard(r->temporary);
  if (r->kept_mode != 0 && !SetFileAttributesA(r->temporary.c_str(), r->kept_mode)) {
    const int attribute_error = errno_from_win32(GetLastError());
    drop_new_file(r);
    return attribute_error;
  }
  return 0;
}

int rename_over(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : errno_from_win32(GetLastError());
}

// MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk.
int flush_rename(const std::string&) { return 0; }

}  // namespace platform
