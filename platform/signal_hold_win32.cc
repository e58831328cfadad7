// Windows side of the signal hold: a console control handler. Ctrl-C and
// Ctrl-Break are noted and swallowed while the hold lasts, and end the
// process at its end, as the system's own handler would have. The closing
// of the console, a log-off or a shut-down cannot be refused; the handler,
// which runs on a thread of its own, keeps the system waiting until the hold
// ends (the system gives it some seconds).
#include <windows.h>

#include "platform/errno_win32.h"
#include "platform/signal_hold.h"

namespace platform {
namespace {

int depth = 0;
volatile LONG holding = 0;  // read by the handler's thread
volatile LONG requested = 0;
void (*work_before_end)() = nullptr;

BOOL WINAPI hold_handler(DWORD event) {
  if (InterlockedCompareExchange(&holding, 0, 0) == 0) return FALSE;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    InterlockedExchange(&requested, 1);
    return TRUE;
  }
  while (InterlockedCompareExchange(&holding, 0, 0) != 0) Sleep(10);
  return FALSE;
}

}  // namespace

int hold_termination_signals() {
  if (depth > 0) {
    ++depth;
    return 0;
  }
  InterlockedExchange(&requested, 0);
  InterlockedExchange(&holding, 1);
  if (!SetConsoleCtrlHandler(hold_handler, TRUE)) {
    const DWORD error = GetLastError();
    InterlockedExchange(&holding, 0);
    return errno_from_win32(error);
  }
  depth = 1;
  return 0;
}

void release_termination_signals() {
  if (depth == 0 || --depth > 0) return;
  InterlockedExchange(&holding, 0);
  SetConsoleCtrlHandler(hold_handler, FALSE);
  // The exit status of a process that the system's handler ends on Ctrl-C.
  if (InterlockedCompareExchange(&requested, 0, 0) != 0) {
    if (work_before_end != nullptr) work_before_end();
    ExitProcess(STATUS_CONTROL_C_EXIT);
  }
}

void before_held_request_ends(void (*work)()) { work_before_end = work; }

}  // namespace platform
