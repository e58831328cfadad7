// POSIX side of a replacement: symbolic links followed by hand (so that a
// link to a file not yet there still names where the file goes), the new
// file given the target's owner and group (fchown), its extended attributes
// (system.posix_acl_access among them, copied as bytes, so no library of
// access control lists is needed) and its mode (fchmod, last, as a chown
// may clear set-id bits and an access control list sets the group bits),
// rename and a flush of the folder. A handler of the signals that end a
// process from outside removes the new files under way, then lets the
// signal do what it would have done.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replacement_file.h"
#include "platform/replacement_file_host.h"
#include "platform/termination_signals_posix.h"

namespace platform {
namespace {

// As many links in a row as the kernel follows before it gives ELOOP.
constexpr int kMaxLinks = 40;
// New files under way at once that a signal removes; more are not guarded.
constexpr int kGuardSlots = 4;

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

int examine_target(const char* path, Replacement* r, uint64_t* links) {
  *links = 0;
  bool kernel_name = false;
  if (const int error = final_target(path, &r->target, &kernel_name)) return error;
  struct stat st;
  if (::stat(r->target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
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
  *links = static_cast<uint64_t>(st.st_nlink);
  return 0;
}

namespace {

// The names of the extended attributes of the target (`fd` < 0) or of the
// open new file, one after another, each ended by a zero byte. Returns 0 or
// the error number; a file system without them has none.
int attribute_names(const char* path, int fd, std::vector<char>* names) {
  for (;;) {
    const ssize_t size = fd < 0 ? ::listxattr(path, nullptr, 0) : ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? (names->clear(), 0) : errno;
    names->resize(static_cast<size_t>(size));
    const ssize_t got = fd < 0 ? ::listxattr(path, names->data(), names->size())
                               : ::flistxattr(fd, names->data(), names->size());
    if (got >= 0) {
      names->resize(static_cast<size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;  // ERANGE: the list grew meanwhile
  }
}

// The value of the attribute `name` of the target (`fd` < 0) or of the new
// file; false when it has none that can be read.
bool attribute_value(const char* path, int fd, const char* name, std::vector<char>* value) {
  for (;;) {
    const ssize_t size =
        fd < 0 ? ::getxattr(path, name, nullptr, 0) : ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return false;
    value->resize(static_cast<size_t>(size));
    const ssize_t got = fd < 0 ? ::getxattr(path, name, value->data(), value->size())
                               : ::fgetxattr(fd, name, value->data(), value->size());
    if (got >= 0) {
      value->resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

bool listed(const std::vector<char>& names, std::string_view name) {
  for (size_t at = 0; at < names.size();) {
    const std::string_view one(names.data() + at);
    if (one == name) return true;
    at += one.size() + 1;
  }
  return false;
}

// The new file's extended attributes made the target's: each of the
// target's set where the new file's differs, each the target lacks removed
// (such as an access control list taken from the folder). False when one of
// them cannot be (a trusted.* or security.* one, without the privilege).
bool same_attributes(const char* target, int fd) {
  std::vector<char> old_names;
  std::vector<char> new_names;
  if (attribute_names(target, -1, &old_names) != 0 || attribute_names(nullptr, fd, &new_names) != 0)
    return false;
  std::vector<char> old_value;
  std::vector<char> new_value;
  for (size_t at = 0; at < old_names.size();) {
    const char* const name = old_names.data() + at;
    at += std::strlen(name) + 1;
    if (!attribute_value(target, -1, name, &old_value)) continue;  // gone meanwhile
    if (attribute_value(nullptr, fd, name, &new_value) && new_value == old_value) continue;
    if (::fsetxattr(fd, name, old_value.data(), old_value.size(), 0) != 0) return false;
  }
  for (size_t at = 0; at < new_names.size();) {
    const char* const name = new_names.data() + at;
    at += std::strlen(name) + 1;
    if (!listed(old_names, name) && ::fremovexattr(fd, name) != 0) return false;
  }
  return true;
}

}  // namespace

int keep_attributes(const Replacement& r, bool* kept) {
  *kept = false;
  const int fd = static_cast<int>(r.file.handle());
  struct stat old_st;
  struct stat new_st;
  if (::stat(r.target.c_str(), &old_st) != 0 || ::fstat(fd, &new_st) != 0) return errno;
  // The owner and the group, where the process may give them (the owner as
  // root alone, a group its user belongs to).
  if ((old_st.st_uid != new_st.st_uid || old_st.st_gid != new_st.st_gid) &&
      ::fchown(fd, old_st.st_uid, old_st.st_gid) != 0) {
    return 0;
  }
  if (!same_attributes(r.target.c_str(), fd)) return 0;
  if (::fchmod(fd, static_cast<mode_t>(r.kept_mode)) != 0) return errno;
  *kept = true;
  return 0;
}

bool folder_refused(int error) { return error == EACCES || error == EPERM; }

int rename_over(const std::string& from, const std::string& to, RenameOnto onto) {
#ifdef RENAME_NOREPLACE
  if (onto == RenameOnto::kNothingKept) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // A file system that cannot rename so has only the look that the
    // replacement's beginning took.
    if (errno != EINVAL && errno != ENOSYS) return errno;
  }
#else
  static_cast<void>(onto);
#endif
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int flush_rename(const std::string& target) {
  // The rename is durable once the folder is; a folder that cannot be
  // flushed (EINVAL) keeps its names as its file system does.
  const int error = sync_directory_of(target.c_str());
  return error == EINVAL ? 0 : error;
}

}  // namespace platform
