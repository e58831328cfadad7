// A FIFO for the tests of code that must never open one: a watchdog thread
// opens it for writing whenever a reader waits on it, so that a reader that
// should not be there holds the test up for a moment only, and it tells
// whether one ever came.
#ifndef TESTING_FIFO_WATCH_H_
#define TESTING_FIFO_WATCH_H_

#include <atomic>
#include <string>
#include <thread>

namespace platform {

// Makes a FIFO at `path`; false where the host has no FIFOs or none can be
// made there.
bool make_fifo(const std::string& path);

class FifoWatch {
 public:
  FifoWatch() = default;
  ~FifoWatch() { stop(); }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  // Makes the FIFO at `path` and starts watching it; false where the host
  // has no FIFOs or none can be made there.
  bool start(const std::string& path);
  // Stops watching; true when a reader opened the FIFO while it watched.
  bool stop();

 private:
  std::string path_;
  std::thread watchdog_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> opened_{false};
};

}  // namespace platform

#endif  // TESTING_FIFO_WATCH_H_
