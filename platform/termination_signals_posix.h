// The POSIX signals that end a process from outside: every one whose default
// action ends it and that can be caught. The signal hold blocks them; the
// replacement of a file removes its new file on them.
#ifndef PLATFORM_TERMINATION_SIGNALS_POSIX_H_
#define PLATFORM_TERMINATION_SIGNALS_POSIX_H_

#include <signal.h>

namespace platform {

// Adds those signals to `set`.
void add_termination_signals(sigset_t* set);

}  // namespace platform

#endif  // PLATFORM_TERMINATION_SIGNALS_POSIX_H_
