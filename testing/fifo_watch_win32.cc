// Windows side of the FIFO watch: its file systems hold no FIFOs.
#include "testing/fifo_watch.h"

namespace platform {

bool make_fifo(const std::string&) { return false; }

bool FifoWatch::start(const std::string&) { return false; }

bool FifoWatch::stop() { return opened_; }

}  // namespace platform
