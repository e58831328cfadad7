// Windows side of the file operations: Win32 file handles. Names are bytes in
// the process's ANSI code page (code page 932 on a Japanese system, where
// they are Shift-JIS), so they go to the A functions unchanged. Win32 error
// codes are turned into the errno numbers the messages print, as the POSIX
// side gives them (platform/errno_win32.h). Last-write times are FILETIMEs,
// counted from the epoch for HostTime and for the DOS words.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "platform/errno_win32.h"
#include "platform/file.h"
#include "platform/file_host.h"

namespace platform {
namespace {

int last_error() { return errno_from_win32(GetLastError()); }

HANDLE handle_of(const File& file) { return reinterpret_cast<HANDLE>(file.handle()); }

bool is_directory(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int open_with(const char* path, DWORD access, DWORD disposition, File* file,
              DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  // Shared as a POSIX file is: others may read, write, rename or delete it.
  const HANDLE handle =
      CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A directory refuses with "access denied"; name it as the POSIX side does.
    if (error == ERROR_ACCESS_DENIED && is_directory(path)) return EISDIR;
    return errno_from_win32(error);
  }
  *file = File(reinterpret_cast<intptr_t>(handle));
  return 0;
}

// Large reads and writes go in pieces that a DWORD count can hold.
constexpr size_t kMaxTransfer = size_t{1} << 30;

// FILETIME counts 100 ns from 1601-01-01, HostTime from 1970-01-01.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksBefore1970 = 116444736000000000;

uint64_t ticks_of(const FILETIME& time) {
  return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

HostTime host_time_of(const FILETIME& written) {
  const int64_t ticks = static_cast<int64_t>(ticks_of(written)) - kTicksBefore1970;
  int64_t seconds = ticks / kTicksPerSecond;
  int64_t rest = ticks % kTicksPerSecond;
  if (rest < 0) {
    rest += kTicksPerSecond;
    --seconds;
  }
  return {seconds, rest * 100};
}

}  // namespace

int host::set_last_write_time(const File& file, HostTime time) {
  constexpr int64_t kFirstSecond = -kTicksBefore1970 / kTicksPerSecond;
  constexpr int64_t kLastSecond = (INT64_MAX - kTicksBefore1970) / kTicksPerSecond - 1;
  if (time.nanoseconds < 0 || time.nanoseconds >= 1000000000 || time.seconds < kFirstSecond ||
      time.seconds > kLastSecond) {
    return EINVAL;
  }
  const uint64_t ticks = static_cast<uint64_t>(time.seconds * kTicksPerSecond +
                                               time.nanoseconds / 100 + kTicksBefore1970);
  FILETIME written;
  written.dwLowDateTime = static_cast<DWORD>(ticks);
  written.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  // Creation and access times stay.
  return SetFileTime(handle_of(file), nullptr, nullptr, &written) ? 0 : last_error();
}

int open_for_reading(const char* path, File* file) {
  return open_with(path, GENERIC_READ, OPEN_EXISTING, file);
}

int open_for_update(const char* path, File* file) {
  return open_with(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, file);
}

int host::create(const char* path, bool exclusive, bool, File* file) {
  return open_with(path, GENERIC_WRITE, exclusive ? CREATE_NEW : CREATE_ALWAYS, file);
}

int open_regular_file(const char* path, FileAccess access, LastLink link, File* file,
                      bool* regular) {
  *regular = false;
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
    if (link == LastLink::kRefuse && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return 0;
  }
  const DWORD rights = access == FileAccess::kUpdate ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  const DWORD flags = link == LastLink::kRefuse
                          ? FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT
                          : FILE_ATTRIBUTE_NORMAL;
  File opened;
  if (const int error = open_with(path, rights, OPEN_EXISTING, &opened, flags)) {
    return error == EISDIR ? 0 : error;
  }
  // A device (NUL, CON) or a pipe opens as a file does.
  if (GetFileType(handle_of(opened)) != FILE_TYPE_DISK) return 0;
  *file = std::move(opened);
  *regular = true;
  return 0;
}

int file_size(const File& file, uint64_t* size) {
  LARGE_INTEGER value;
  if (!GetFileSizeEx(handle_of(file), &value)) return last_error();
  *size = static_cast<uint64_t>(value.QuadPart);
  return 0;
}

int read_some(const File& file, void* buffer, size_t capacity, size_t* got) {
  DWORD n = 0;
  const DWORD wanted = static_cast<DWORD>(capacity < kMaxTransfer ? capacity : kMaxTransfer);
  if (!ReadFile(handle_of(file), buffer, wanted, &n, nullptr)) {
    *got = 0;
    const DWORD error = GetLastError();
    return error == ERROR_HANDLE_EOF ? 0 : errno_from_win32(error);
  }
  *got = n;
  return 0;
}

int seek_to(const File& file, uint64_t offset) {
  if (offset > static_cast<uint64_t>(INT64_MAX)) return EINVAL;
  LARGE_INTEGER distance;
  distance.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_of(file), distance, nullptr, FILE_BEGIN)) return last_error();
  return 0;
}

int host::write_some(const File& file, const void* data, size_t size, size_t* written) {
  const DWORD piece = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
  DWORD n = 0;
  const bool done = WriteFile(handle_of(file), data, piece, &n, nullptr);
  *written = n;
  return done ? 0 : last_error();
}

int host::truncate(const File& file, uint64_t size) {
  if (size > static_cast<uint64_t>(INT64_MAX)) return EINVAL;
  // As ftruncate: the file position stays where it was.
  FILE_END_OF_FILE_INFO end;
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return SetFileInformationByHandle(handle_of(file), FileEndOfFileInfo, &end, sizeof end)
             ? 0
             : last_error();
}

int host::sync(const File& file) { return FlushFileBuffers(handle_of(file)) ? 0 : last_error(); }

int host::reserve(const File& file, uint64_t size) {
  FILE_ALLOCATION_INFO info;
  info.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
  if (SetFileInformationByHandle(handle_of(file), FileAllocationInfo, &info, sizeof info)) return 0;
  const DWORD error = GetLastError();
  // A file system that keeps no such reservation reserves nothing (Wine
  // has none).
  return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
                 error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED
             ? 0
             : errno_from_win32(error);
}

int host::close(intptr_t handle) {
  return CloseHandle(reinterpret_cast<HANDLE>(handle)) ? 0 : last_error();
}

int host::remove(const char* path) { return DeleteFileA(path) ? 0 : last_error(); }

// NTFS keeps a new or removed name in its log, which a flush of the file
// itself commits; a directory cannot be flushed through the Win32 API.
int host::sync_directory_of(const char*) { return 0; }

int get_last_write_time(const File& file, HostTime* time) {
  FILETIME written;
  if (!GetFileTime(handle_of(file), nullptr, nullptr, &written)) return last_error();
  *time = host_time_of(written);
  return 0;
}

// The directory entry's time, which the C run-time's stat may not reach
// (some give nothing past 2106).
int get_last_write_time_of(const char* path, HostTime* time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return last_error();
  *time = host_time_of(data.ftLastWriteTime);
  return 0;
}

// DOS words go through platform/dos_time.h (file.cc), which asks for the
// zone's offset at the file's own instant, and not through
// FileTimeToLocalFileTime: that applies today's daylight-saving offset to
// every date, so a stamp set in winter would read back an hour off in summer.
bool host::takes_stamp(DosStamp stamp) { return is_valid_dos_stamp(stamp); }

bool is_regular_file(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Windows has no file size limit that ends a process, no signal for a
// closed pipe (the write fails), and standard handles that no file can take.
void report_oversized_writes_as_errors() {}
void report_closed_pipes_as_errors() {}
void keep_standard_streams_open() {}

void let_closed_pipes_end_the_process() {}

void end_if_reader_gone(int error) {
  if (error == EPIPE) std::_Exit(kClosedPipeExitStatus);
}

int failed_stream_write_error() {
  const DWORD error = GetLastError();  // of the WriteFile that failed
  if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) return EPIPE;
  return errno != 0 ? errno : EIO;
}

int duplicate_standard_output(File* file) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return EBADF;
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), out, GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return last_error();
  }
  *file = File(reinterpret_cast<intptr_t>(copy));
  return 0;
}

void write_bytes_unchanged(std::FILE* stream) {
  std::fflush(stream);
  _setmode(_fileno(stream), _O_BINARY);
}

}  // namespace platform
