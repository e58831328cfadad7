// POSIX side of the file operations: file descriptors, fstat, futimens.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

#include "platform/file.h"
#include "platform/file_host.h"

namespace platform {
namespace {

int fd_of(const File& file) { return static_cast<int>(file.handle()); }

int open_with(const char* path, int flags, File* file, mode_t mode = 0666) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  // A directory opens for reading on POSIX, but it is not a file to read.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  *file = File(fd);
  return 0;
}

}  // namespace

int open_for_reading(const char* path, File* file) { return open_with(path, O_RDONLY, file); }

int open_for_update(const char* path, File* file) { return open_with(path, O_RDWR, file); }

int host::create(const char* path, bool exclusive, bool owner_only, File* file) {
  return open_with(path, O_WRONLY | O_CREAT | (exclusive ? O_EXCL : O_TRUNC), file,
                   owner_only ? 0600 : 0666);
}

int open_regular_file(const char* path, FileAccess access, LastLink link, File* file,
                      bool* regular) {
  *regular = false;
  struct stat st;
  const int status = link == LastLink::kFollow ? ::stat(path, &st) : ::lstat(path, &st);
  if (status != 0) return errno;
  if (!S_ISREG(st.st_mode)) return 0;
  // The path may change between the status and the open: the open neither
  // waits nor follows a link where none was, and the open file is asked again.
  int flags = (access == FileAccess::kUpdate ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY;
  if (link == LastLink::kRefuse) flags |= O_NOFOLLOW;
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ELOOP && link == LastLink::kRefuse ? 0 : errno;
  // Asked again only to catch a change since the status; a file that cannot
  // say is taken as the status found it, and its own steps fail later.
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return 0;
  }
  // Reads and writes of a regular file never wait anyway; the flag goes so
  // that the file is open as every other one.
  const int open_flags = ::fcntl(fd, F_GETFL);
  if (open_flags != -1) ::fcntl(fd, F_SETFL, open_flags & ~O_NONBLOCK);
  *file = File(fd);
  *regular = true;
  return 0;
}

int file_size(const File& file, uint64_t* size) {
  struct stat st;
  if (::fstat(fd_of(file), &st) != 0) return errno;
  *size = static_cast<uint64_t>(st.st_size);
  return 0;
}

int read_some(const File& file, void* buffer, size_t capacity, size_t* got) {
  ssize_t n;
  do {
    n = ::read(fd_of(file), buffer, capacity);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    *got = 0;
    return errno;
  }
  *got = static_cast<size_t>(n);
  return 0;
}

int seek_to(const File& file, uint64_t offset) {
  if (::lseek(fd_of(file), static_cast<off_t>(offset), SEEK_SET) < 0) return errno;
  return 0;
}

int host::write_some(const File& file, const void* data, size_t size, size_t* written) {
  ssize_t n;
  do {
    n = ::write(fd_of(file), data, size);
  } while (n < 0 && errno == EINTR);
  *written = n < 0 ? 0 : static_cast<size_t>(n);
  return n < 0 ? errno : 0;
}

int host::truncate(const File& file, uint64_t size) {
  return ::ftruncate(fd_of(file), static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int host::sync(const File& file) { return ::fsync(fd_of(file)) == 0 ? 0 : errno; }

int host::reserve(const File& file, uint64_t size) {
  const off_t length = static_cast<off_t>(size);
#ifdef FALLOC_FL_KEEP_SIZE
  // Linux: the room alone, the size as it is.
  if (::fallocate(fd_of(file), FALLOC_FL_KEEP_SIZE, 0, length) == 0) return 0;
  if (errno != EOPNOTSUPP) return errno;
#endif
  const int error = ::posix_fallocate(fd_of(file), 0, length);
  return error == EOPNOTSUPP || error == EINVAL ? 0 : error;
}

int host::close(intptr_t handle) { return ::close(static_cast<int>(handle)) == 0 ? 0 : errno; }

int host::remove(const char* path) { return ::unlink(path) == 0 ? 0 : errno; }

int host::sync_directory_of(const char* path) {
  // The directory part of the path, up to its last '/' (which is never the
  // second byte of a Shift-JIS character); "." when it has none.
  const char* const slash = std::strrchr(path, '/');
  const std::string directory =
      slash == nullptr ? std::string(".")
                       : std::string(path, slash == path ? 1 : static_cast<size_t>(slash - path));
  int fd;
  do {
    fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

int get_last_write_time(const File& file, HostTime* time) {
  struct stat st;
  if (::fstat(fd_of(file), &st) != 0) return errno;
  time->seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  time->nanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return 0;
}

int get_last_write_time_of(const char* path, HostTime* time) {
  struct stat st;
  if (::stat(path, &st) != 0) return errno;
  time->seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  time->nanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return 0;
}

int host::set_last_write_time(const File& file, HostTime time) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = static_cast<time_t>(time.seconds);
  times[1].tv_nsec = static_cast<long>(time.nanoseconds);
  return ::futimens(fd_of(file), times) == 0 ? 0 : errno;
}

bool host::takes_stamp(DosStamp) { return true; }

bool is_regular_file(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

void report_oversized_writes_as_errors() {
  // SIGXFSZ would end the process; ignored, the write fails with EFBIG.
  ::signal(SIGXFSZ, SIG_IGN);
}

void report_closed_pipes_as_errors() { ::signal(SIGPIPE, SIG_IGN); }

void let_closed_pipes_end_the_process() {
  ::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
}

void end_if_reader_gone(int error) {
  if (error != EPIPE) return;
  let_closed_pipes_end_the_process();
  ::raise(SIGPIPE);
  ::_exit(128 + SIGPIPE);  // not reached: the signal ends the process
}

int failed_stream_write_error() { return errno != 0 ? errno : EIO; }

int duplicate_standard_output(File* file) {
  const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return errno;
  *file = File(fd);
  return 0;
}

void keep_standard_streams_open() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one.
    const int null_fd = ::open("/dev/null", O_RDWR);
    if (null_fd > 2) ::close(null_fd);
  }
}

void write_bytes_unchanged(std::FILE*) {}  // text and bytes are the same here

}  // namespace platform
