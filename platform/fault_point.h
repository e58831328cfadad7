// A test build's way to end the process part-way through its changes to
// files, as a crash would, so that tests can show that every such point
// leaves the files whole after the next run. Each operation of platform/file.h
// that changes a file (create, write, truncate, flush, time set, remove)
// passes here once: begin_file_change before it acts, end_file_change after.
//
// In a build with fault points (the CMake option ROX_FAULT_POINTS, for test
// builds only) the environment chooses the point:
//   ROX_FAULT_AFTER=k  the process ends right after the k-th change of the run;
//   ROX_FAULT_CUT=k    likewise, and when the k-th change is a write, only the
//                      first half of its bytes is written.
// The process then ends at once with kFaultExitStatus, without clean-up,
// unless ROX_FAULT_SIGNAL=n names a signal: then that signal is raised
// instead, as if sent from outside at that point, and the process goes on
// for as long as the signal lets it. In other builds these calls do nothing.
#ifndef PLATFORM_FAULT_POINT_H_
#define PLATFORM_FAULT_POINT_H_

#include <cstddef>

namespace platform {

inline constexpr int kFaultExitStatus = 86;

// Counts one change about to be made that writes `bytes` bytes (0 for a change
// that is not a write). Returns how many of them to write.
size_t begin_file_change(size_t bytes);
// Ends the process when the change just made is the chosen one.
void end_file_change();

// Runs `change`, a change to a file that writes no bytes and returns 0 or an
// error number, as one change.
template <typename Change>
int as_file_change(Change change) {
  begin_file_change(0);
  const int error = change();
  end_file_change();
  return error;
}

}  // namespace platform

#endif  // PLATFORM_FAULT_POINT_H_
