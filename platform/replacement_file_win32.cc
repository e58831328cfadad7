// Windows side of a replacement: the target opened once to tell a disk file
// from a device or a pipe (and a read-only file from one this process may
// write) and to count its names, a link followed to its final path,
// ReplaceFileA over an existing target (which keeps its attributes, its
// security and its other streams) and MoveFileExA where there is none. The
// attributes that a user sets (read-only aside, which refuses the write)
// carry over. A console control handler deletes the new files under way
// when Ctrl-C, Ctrl-Break or the console's closing ends the process, and so
// does the end of a hold over which such a request waited.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/errno_win32.h"
#include "platform/replacement_file.h"
#include "platform/replacement_file_host.h"
#include "platform/signal_hold.h"

namespace platform {
namespace {

constexpr int kGuardSlots = 4;
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

struct Guard {
  volatile LONG armed = 0;  // read by the handler's thread
  char path[MAX_PATH * 4] = {};
};
Guard guards[kGuardSlots];
int guards_armed = 0;

void remove_guarded() {
  for (Guard& guard : guards) {
    if (InterlockedCompareExchange(&guard.armed, 0, 0) != 0) DeleteFileA(guard.path);
  }
}

BOOL WINAPI remove_on_request(DWORD) {
  remove_guarded();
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
    if (guards_armed++ == 0) {
      SetConsoleCtrlHandler(remove_on_request, TRUE);
      // A request held while the file was made ends the process at the
      // hold's end, past the console's handlers.
      before_held_request_ends(remove_guarded);
    }
    return slot;
  }
  return -1;
}

void disarm_guard(int* slot) {
  if (*slot < 0) return;
  InterlockedExchange(&guards[*slot].armed, 0);
  *slot = -1;
  if (--guards_armed == 0) {
    SetConsoleCtrlHandler(remove_on_request, FALSE);
    before_held_request_ends(nullptr);
  }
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

int examine_target(const char* path, Replacement* r, uint64_t* links) {
  r->target = path;
  *links = 0;
  File existing;
  const int error = open_existing_for_writing(path, &existing);
  if (error == ENOENT) return 0;
  if (error != 0) return error;
  const HANDLE handle = reinterpret_cast<HANDLE>(existing.handle());
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    r->file = std::move(existing);  // CON, NUL, a pipe: written directly
    return 0;
  }
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (const int link_error = final_path_of(handle, &r->target)) return link_error;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(handle, &info)) *links = info.nNumberOfLinks;
  r->target_exists = true;
  r->kept_mode = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & kKeptAttributes;
  return 0;
}

// ReplaceFileA gives the new file the rest.
int keep_attributes(const Replacement& r, bool* kept) {
  *kept = true;
  if (r.kept_mode != 0 && !SetFileAttributesA(r.temporary.c_str(), r.kept_mode)) {
    return errno_from_win32(GetLastError());
  }
  return 0;
}

bool folder_refused(int error) { return error == EACCES; }

int rename_over(const std::string& from, const std::string& to, RenameOnto onto) {
  if (onto == RenameOnto::kExisting) {
    // Full paths: Wine's ReplaceFileA takes no others.
    char full_from[MAX_PATH * 4];
    char full_to[MAX_PATH * 4];
    const DWORD from_length = GetFullPathNameA(from.c_str(), sizeof full_from, full_from, nullptr);
    const DWORD to_length = GetFullPathNameA(to.c_str(), sizeof full_to, full_to, nullptr);
    if (from_length == 0 || to_length == 0) return errno_from_win32(GetLastError());
    if (from_length >= sizeof full_from || to_length >= sizeof full_to) return ENAMETOOLONG;
    return ReplaceFileA(full_to, full_from, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr)
               ? 0
               : errno_from_win32(GetLastError());
  }
  const DWORD replace = onto == RenameOnto::kNothingKept ? 0 : MOVEFILE_REPLACE_EXISTING;
  return MoveFileExA(from.c_str(), to.c_str(), replace | MOVEFILE_WRITE_THROUGH)
             ? 0
             : errno_from_win32(GetLastError());
}

// MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk; a
// replaced file's new name is made durable by a flush of the file.
int flush_rename(const std::string& target) {
  File replaced;
  if (open_existing_for_writing(target.c_str(), &replaced) != 0) return 0;
  return FlushFileBuffers(reinterpret_cast<HANDLE>(replaced.handle()))
             ? 0
             : errno_from_win32(GetLastError());
}

}  // namespace platform
