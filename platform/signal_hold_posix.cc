// POSIX side of the signal hold: the four signals are blocked, so that one
// sent meanwhile stays pending, and unblocked at the end, which delivers it.
#include <errno.h>
#include <signal.h>

#include <initializer_list>

#include "platform/signal_hold.h"

namespace platform {
namespace {

int depth = 0;
sigset_t mask_before;  // the mask to put back at the end of the outermost hold

}  // namespace

int hold_termination_signals() {
  if (depth > 0) {
    ++depth;
    return 0;
  }
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    sigaddset(&held, signal_number);
  }
  if (::sigprocmask(SIG_BLOCK, &held, &mask_before) != 0) return errno;
  depth = 1;
  return 0;
}

void release_termination_signals() {
  if (depth == 0 || --depth > 0) return;
  ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);
}

}  // namespace platform
