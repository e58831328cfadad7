// The bounded wait for a lock, over the host's non-blocking try: a blocking
// lock could wait for ever on a holder that never lets go.
#include <cerrno>

#include "platform/file_lock.h"

namespace platform {

int lock_file(const File& file, LockMode mode, int wait_milliseconds) {
  constexpr int kPause = 10;
  for (int waited = 0;; waited += kPause) {
    const int error = try_lock_file(file, mode);
    if (error != EAGAIN || waited >= wait_milliseconds) return error;
    pause_milliseconds(kPause);
  }
}

}  // namespace platform
