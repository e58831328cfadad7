// POSIX side of a replacement: symbolic links followed by hand (so that a
// link to a file not yet there still names where the file goes), an
// exclusive create beside the target, fchmod, fsync, rename and a flush of
// the folder. A handler of the signals that end a process from outside
// removes the new files under way, then lets the signal do what it would
// have done.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/replacement_file.h"
#include "platform/replacement_file_host.h"
#include "platform/signal_hold.h"
#include "platform/termination_signals_posix.h"

namespace platform {
namespace {

// As many links in a row as the kernel follows before it gives ELOOP.
constexpr int kMaxLinks = 40;
// New files under way at once that a signal removes; more are not guarded.
constexpr int kGuardSlots = 4;
constexpr int kTries = 100;

struct Guard {
  volatile sig_atomic_t armed = 0;
  char path[PATH_MAX] = {};
};
Guard guards[kGuardSlots];
int guards_armed = 0;
// By signal number: whether the handler is installed, and what was before it.
bool installed[NSIG] = {};
struct sigaction previous[NSIG];

void remove_on_signal(int signal_number) {
  for (Guard& guard : guards) {
    if (guard.armed) ::unlink(guard.path);
  }
  // What the signal would have done without this handler, done now: on
  // return the signal, raised again and blocked in here, is delivered.
  ::sigaction(signal_number, &previous[signal_number], nullptr);
  ::raise(signal_number);
}

void install_handler() {
  sigset_t guarded;
  sigemptyset(&guarded);
  add_termination_signals(&guarded);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (sigismember(&guarded, signal_number) != 1) continue;
    struct sigaction before;
    if (::sigaction(signal_number, nullptr, &before) != 0) continue;
    if (before.sa_handler == SIG_IGN) continue;  // an ignored signal ends nothing
    struct sigaction action = {};
    action.sa_handler = remove_on_signal;
    action.sa_mask = guarded;
    previous[signal_number] = before;
    installed[signal_number] = ::sigaction(signal_number, &action, nullptr) == 0;
  }
}

void remove_handler() {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (installed[signal_number]) ::sigaction(signal_number, &previous[signal_number], nullptr);
    installed[signal_number] = false;
  }
}

}  // namespace

// REQUIRES: termination signals held, so that the handler sees the slot whole.
int arm_guard(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < kGuardSlots; ++slot) {
    Guard& guard = guards[slot];
    if (guard.armed) continue;
    std::memcpy(guard.path, path.c_str(), path.size() + 1);
    guard.armed = 1;
    if (guards_armed++ == 0) install_handler();
    return slot;
  }
  return -1;
}

void disarm_guard(int* slot) {
  if (*slot < 0) return;
  guards[*slot].armed = 0;
  *slot = -1;
  if (--guards_armed == 0) remove_handler();
}

namespace {

// The kernel's own names for open files (/dev/stdout leads to
// /proc/self/fd/1): their links name no place where a file could be put
// beside them ("pipe:[1234]"), or a file that another process holds open.
constexpr std::string_view kKernelNames = "/proc/";

// The file that writing to `path` reaches: each symbolic link on the way is
// replaced by its contents (read relative to the link's folder). A name that
// leads to nothing yet is where the file will be made. *kernel_name is set
// when the way passes through the kernel's own names.
int final_target(const char* path, std::string* target, bool* kernel_name) {
  std::string current = path;
  *kernel_name = false;
  for (int links = 0; links <= kMaxLinks; ++links) {
    if (current.starts_with(kKernelNames)) {
      *kernel_name = true;
      *target = std::move(current);
      return 0;
    }
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      *target = std::move(current);
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      *target = std::move(current);
      return 0;
    }
    std::string contents(static_cast<size_t>(st.st_size) + 1, '\0');
    ssize_t length;
    for (;;) {
      length = ::readlink(current.c_str(), contents.data(), contents.size());
      if (length < 0) return errno;
      if (static_cast<size_t>(length) < contents.size()) break;
      contents.resize(contents.size() * 2);  // the link grew meanwhile
    }
    contents.resize(static_cast<size_t>(length));
    const size_t slash = current.rfind('/');
    if (contents.front() == '/' || slash == std::string::npos) {
      current = std::move(contents);
    } else {
      current = current.substr(0, slash + 1) + contents;
    }
  }
  return ELOOP;
}

}  // namespace

int begin_replacement(const char* path, Replacement* r) {
  if (r->under_way()) return EBUSY;
  r->temporary.clear();
  r->target_exists = false;
  r->kept_mode = 0;
  if (path[0] == '\0') return ENOENT;
  bool kernel_name = false;
  if (const int error = final_target(path, &r->target, &kernel_name)) return error;

  struct stat st;
  if (::stat(r->target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // A FIFO, a device, or a file behind a name such as /dev/stdout: written
    // to directly, as it is meant to be.
    if (!S_ISREG(st.st_mode) || kernel_name) return create_for_writing(path, &r->file);
    // The target must be one this process may write, as it must be when
    // written directly: a read-only file is refused, not replaced.
    const int probe = ::open(r->target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (probe < 0) return errno;
    ::close(probe);
    r->target_exists = true;
    r->kept_mode = static_cast<uint32_t>(st.st_mode & 07777);
  } else if (errno != ENOENT) {
    return errno;
  }

  if (const int error = hold_termination_signals()) return error;
  int error = EEXIST;
  for (unsigned attempt = 0; attempt < kTries && error == EEXIST; ++attempt) {
    r->temporary = replacement_name(r->target, attempt);
    error = create_new_for_writing(r->temporary.c_str(), &r->file);
  }
  if (error == 0) r->guard_slot = arm_guard(r->temporary);
  release_termination_signals();
  if (error != 0) {
    r->temporary.clear();
    return error;
  }
  if (r->target_exists) {
    const int fd = static_cast<int>(r->file.handle());
    // The owner too where this process may give it (as root); else the new
    // file is this process's, as a file it creates is.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
    }
    if (::fchmod(fd, static_cast<mode_t>(r->kept_mode)) != 0) {
      error = errno;
      drop_new_file(r);
      return error;
    }
  }
  return 0;
}

int rename_over(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int flush_rename(const std::string& target) {
  // The rename is durable once the folder is; a folder that cannot be
  // flushed (EINVAL) keeps its names as its file system does.
  const int error = sync_directory_of(target.c_str());
  return error == EINVAL ? 0 : error;
}

}  // namespace platform
