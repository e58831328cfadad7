// Holding back the requests that end a process from outside — on POSIX every
// signal that ends a process by default and can be caught (interrupt,
// terminate, hang-up, quit, a closed pipe, alarms, the user signals, the
// limits of CPU time and file size, the real-time signals); Ctrl-C,
// Ctrl-Break and the closing of the console on Windows — over a stretch of
// work that must not stop half-way. A request that arrives meanwhile takes
// effect when the hold ends, as it would have without it. A process is not
// protected against being killed outright (SIGKILL, a power cut): that is
// what a journal is for.
#ifndef PLATFORM_SIGNAL_HOLD_H_
#define PLATFORM_SIGNAL_HOLD_H_

namespace platform {

// Begins holding. Holds nest: only the end of the outermost lets a request
// through. Returns 0 or the host's error number.
int hold_termination_signals();

// Ends the hold begun by the matching call above; a request held meanwhile
// then ends the process.
void release_termination_signals();

// Work that a request held until the end of a hold does before it ends the
// process, as the process's own handlers of that request would have done it
// (on POSIX they run when the signal is let through; a Windows process is
// ended at once). Null: none. Set by the handlers' owner alone.
void before_held_request_ends(void (*work)());

}  // namespace platform

#endif  // PLATFORM_SIGNAL_HOLD_H_
