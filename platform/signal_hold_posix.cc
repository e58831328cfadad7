// POSIX side of the signal hold: every signal whose default action ends the
// process and that can be caught is blocked, so that one sent meanwhile stays
// pending, and unblocked at the end, which delivers it. The signals that a
// fault of the process itself raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP, SIGSYS, SIGABRT) stay as they are: blocked, they would not wait
// but end it anyway, or hang it.
#include <errno.h>
#include <signal.h>

#include <initializer_list>

#include "platform/signal_hold.h"
#include "platform/termination_signals_posix.h"

namespace platform {
namespace {

int depth = 0;
sigset_t mask_before;  // the mask to put back at the end of the outermost hold

}  // namespace

void add_termination_signals(sigset_t* held) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
                                  SIGUSR2, SIGVTALRM, SIGPROF, SIGXFSZ, SIGXCPU}) {
    sigaddset(held, signal_number);
  }
#ifdef SIGIO
  sigaddset(held, SIGIO);
#endif
#ifdef SIGPOLL
  sigaddset(held, SIGPOLL);
#endif
#ifdef SIGPWR
  sigaddset(held, SIGPWR);
#endif
#ifdef SIGSTKFLT
  sigaddset(held, SIGSTKFLT);
#endif
#ifdef SIGRTMIN
  // Real-time signals end the process too; the C library keeps those it
  // uses itself below SIGRTMIN.
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    sigaddset(held, signal_number);
  }
#endif
}

int hold_termination_signals() {
  if (depth > 0) {
    ++depth;
    return 0;
  }
  sigset_t held;
  sigemptyset(&held);
  add_termination_signals(&held);
  if (::sigprocmask(SIG_BLOCK, &held, &mask_before) != 0) return errno;
  depth = 1;
  return 0;
}

void release_termination_signals() {
  if (depth == 0 || --depth > 0) return;
  ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);
}

// The signal's own handlers run when it is let through.
void before_held_request_ends(void (*)()) {}

}  // namespace platform
