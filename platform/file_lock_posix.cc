// POSIX side of the file locks: flock, which belongs to the open file, so
// that two opens of one file hold each other back even in one process.
#include <errno.h>
#include <sys/file.h>
#include <time.h>

#include "platform/file_lock.h"

namespace platform {

int try_lock_file(const File& file, LockMode mode) {
  const int operation = (mode == LockMode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  int result;
  do {
    result = ::flock(static_cast<int>(file.handle()), operation);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return 0;
  return errno == EWOULDBLOCK ? EAGAIN : errno;
}

int unlock_file(const File& file) {
  return ::flock(static_cast<int>(file.handle()), LOCK_UN) == 0 ? 0 : errno;
}

void pause_milliseconds(int milliseconds) {
  struct timespec pause;
  pause.tv_sec = milliseconds / 1000;
  pause.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
