// POSIX side of the FIFO watch: mkfifo, and a watchdog whose non-blocking
// open for writing succeeds only while a reader has the FIFO open (or waits
// in its open), which that open then lets go on, to the end of its input.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "testing/fifo_watch.h"

namespace platform {

bool make_fifo(const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0; }

bool FifoWatch::start(const std::string& path) {
  if (!make_fifo(path)) return false;
  path_ = path;
  watchdog_ = std::thread([this] {
    while (!stopping_) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        opened_ = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  return true;
}

bool FifoWatch::stop() {
  stopping_ = true;
  if (watchdog_.joinable()) watchdog_.join();
  return opened_;
}

}  // namespace platform
