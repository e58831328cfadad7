// Binary file access and file time stamps, the host's side of every file the
// tools touch. Each operation returns 0 on success or the host's error number
// (errno), so callers can print it in their messages.
#ifndef PLATFORM_FILE_H_
#define PLATFORM_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/dos_time.h"

namespace platform {

// An open file, or none: the host's handle, closed when the File goes (or
// moves over it), or at close() by a caller that reports a failed close.
class File {
 public:
  File() = default;
  // For the host side: takes over the open `handle`.
  explicit File(intptr_t handle) : handle_(handle) {}
  File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}
  File& operator=(File&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, kNone);
    }
    return *this;
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { close(); }

  bool is_open() const { return handle_ != kNone; }
  intptr_t handle() const { return handle_; }
  // Closes the file (if open): 0, or the host's error number of the close.
  int close();

 private:
  static constexpr intptr_t kNone = -1;
  intptr_t handle_ = kNone;
};

int open_for_reading(const char* path, File* file);
// Reading and writing of an existing file, without truncation.
int open_for_update(const char* path, File* file);
// Created, or emptied if it exists.
int create_for_writing(const char* path, File* file);
// Created for writing; EEXIST when something of that name is already there.
int create_new_for_writing(const char* path, File* file);
// Likewise, and only its owner may read or write it (POSIX: mode 0600;
// Windows: as the folder gives).
int create_private_for_writing(const char* path, File* file);

// What open_regular_file opens a file for.
enum class FileAccess : uint8_t { kRead, kUpdate };
// Whether a symbolic link that `path` ends in is followed, or counts as
// something other than a regular file.
enum class LastLink : uint8_t { kFollow, kRefuse };

// Opens the existing file at `path` only when it is a regular file, and
// never waits on anything else that may sit there (an open of a FIFO would
// wait for a writer): the path's status comes first, and the open itself
// does not block. Returns 0 with *regular true and the file open; 0 with
// *regular false and no file when a directory, a FIFO, a device, a socket
// or (LastLink::kRefuse) a symbolic link is there; or the error number
// (ENOENT when nothing is).
int open_regular_file(const char* path, FileAccess access, LastLink link, File* file,
                      bool* regular);

int file_size(const File& file, uint64_t* size);
// Reads up to `capacity` bytes; *got is 0 only at the end of the file.
int read_some(const File& file, void* buffer, size_t capacity, size_t* got);
// Reads until `capacity` bytes are in or the file ends, so that a short read
// never shifts what comes after it: *got is less only at the end of the file.
int read_full(const File& file, void* buffer, size_t capacity, size_t* got);
int seek_to(const File& file, uint64_t offset);
// Reads from `offset` as read_full does, leaving the file's position after
// the bytes read.
int read_at(const File& file, uint64_t offset, void* buffer, size_t capacity, size_t* got);
// Writes all `size` bytes unless an error stops it; *written tells how many.
int write_all(const File& file, const void* data, size_t size, size_t* written);
// Cuts the file, or lengthens it with zero bytes, to `size` bytes.
int truncate_file(const File& file, uint64_t size);
// Flushes the file's data to stable storage.
int sync_file(const File& file);
// Reserves room on the disk for the file to hold `size` bytes, so that
// writing them cannot fail for want of space: ENOSPC comes now, before a
// byte changes. Its bytes stay; where the host cannot reserve beyond the
// end without it, its size may grow (with zero bytes). A file system that
// reserves nothing returns 0.
int reserve_file_space(const File& file, uint64_t size);

// Removes the file at `path`. The removal is durable only once its directory
// is flushed.
int remove_file(const char* path);
// Flushes the directory that holds `path`, so that the file's creation or
// removal reaches stable storage. Windows flushes names with the file, so
// there it does nothing.
int sync_directory_of(const char* path);

// The last-write date and time of the file at `path`, as DOS words.
int get_file_stamp(const char* path, DosStamp* stamp);
// Sets the last-write date and time of an open file.
int set_file_stamp(const File& file, DosStamp stamp);

// The last-write time as the host keeps it, to its full precision, so that a
// file can be given back exactly the time it had before a change.
struct HostTime {
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
};
int get_last_write_time(const File& file, HostTime* time);
int set_last_write_time(const File& file, HostTime time);
// The last-write time of the file at `path`, from its directory entry: the
// file is not opened (a FIFO would block an open). Returns 0 or the error
// number.
int get_last_write_time_of(const char* path, HostTime* time);

// True when `path` names an existing file that is not a directory.
bool is_regular_file(const char* path);

// Makes a write beyond the host's file size limit fail with an error number
// instead of ending the process, so that the writer can report it and put
// the file back. Called once at the start of a tool.
void report_oversized_writes_as_errors();

// Makes a write to a pipe whose reader has gone fail with EPIPE instead of
// ending the process, so that a patch is never cut off by its own message
// (`roxcust | head -n 1`). Called once at the start of a tool.
void report_closed_pipes_as_errors();

// For a command whose output is its data, in place of
// report_closed_pipes_as_errors: a write into a pipe whose reader has gone
// ends the process there, as it ends cat (`roxcust --check | head`), by
// SIGPIPE's default action, SIGPIPE unblocked too. Windows has no such
// signal: there the write fails, and end_if_reader_gone ends the run.
void let_closed_pipes_end_the_process();

// For a command whose output is its data (`roxcust --show | head -3`), after
// a write of that data failed with `error`: when that is EPIPE, the pipe's
// reader has gone, and the process ends as such a write ends cat or grep,
// with no message, by SIGPIPE's default action, whatever the process did
// with that signal before. Returns for any other error, for the caller to
// report. Windows has no such signal (the write fails with ERROR_NO_DATA):
// there the process exits with kClosedPipeExitStatus, the status a POSIX
// shell gives a writer that SIGPIPE ended, so that neither host says 0 or 1.
void end_if_reader_gone(int error);
inline constexpr int kClosedPipeExitStatus = 141;

// The error number of a write to a C stream that has just failed, errno
// cleared before it: errno, or EIO when it says none. On Windows a pipe whose
// reader has gone gives EPIPE here, as on POSIX, where the C runtime says
// EINVAL.
int failed_stream_write_error();

// A handle of the tool's own on its standard output, for data written
// there directly (chartlst's listing `-`); closing it leaves standard
// output open. Returns 0 or the error number (EBADF when there is none).
int duplicate_standard_output(File* file);

// Opens the null device in place of any of the standard streams (0, 1, 2)
// that the tool was started without, so that no file it opens later takes
// that number and gets the messages written into it. Called once at the
// start of a tool, before anything is opened.
void keep_standard_streams_open();

// Makes `stream` pass its bytes through unchanged, for output that carries
// its own line ends: a host that writes text with CR LF would double the CR.
void write_bytes_unchanged(std::FILE* stream);

}  // namespace platform

#endif  // PLATFORM_FILE_H_
