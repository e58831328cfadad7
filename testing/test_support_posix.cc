// POSIX side of the test support: mkdtemp under /tmp, setenv, memory
// streams, and children made by fork, put under resource limits, a
// user without privileges, or a seccomp filter that fails chosen system calls.
// A program run as that user runs from a copy it may reach.
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <stddef.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "testing/test_support.h"

extern char** environ;

namespace platform {
namespace {

// The system calls behind each file operation of file_posix.cc.
struct FileCallRow {
  FileCall call;
  std::vector<long> syscalls;
};

const FileCallRow kFileCalls[] = {
    {FileCall::kStat, {SYS_fstat, SYS_newfstatat}},
    {FileCall::kRead, {SYS_read}},
    {FileCall::kWrite, {SYS_write}},
    {FileCall::kSetTime, {SYS_utimensat}},
    {FileCall::kSync, {SYS_fsync}},
    {FileCall::kClose, {SYS_close}},
};

std::vector<long> syscalls_of(const std::vector<FileCall>& calls) {
  std::vector<long> syscalls;
  for (const FileCall call : calls) {
    for (const FileCallRow& row : kFileCalls) {
      if (row.call == call)
        syscalls.insert(syscalls.end(), row.syscalls.begin(), row.syscalls.end());
    }
  }
  return syscalls;
}

// A seccomp filter that makes each of `syscalls` fail with `error` when its
// first argument is `fd`, and lets everything else through.
bool install_syscall_failure(const std::vector<long>& syscalls, int fd, int error) {
  std::vector<sock_filter> program;
  for (const long nr : syscalls) {
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 0, 3));
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[0])));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(fd), 0, 1));
    program.push_back(BPF_STMT(
        BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<uint32_t>(error) & SECCOMP_RET_DATA)));
  }
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  sock_fprog fprog{};
  fprog.len = static_cast<unsigned short>(program.size());
  fprog.filter = program.data();
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) == 0;
}

int next_free_descriptor() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  return fd;
}

// The user a child without privileges becomes.
const struct passwd* unprivileged_user() { return ::getpwnam("nobody"); }

// True when the limits could all be set, in the child after fork.
bool apply_child_limits(const ChildLimits& limits) {
  if (limits.address_space != 0) {
    const struct rlimit limit = {limits.address_space, limits.address_space};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return false;
  }
  if (limits.file_size != 0) {
    // A write past the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {limits.file_size, limits.file_size};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  if (limits.drop_privileges && ::geteuid() == 0) {
    const struct passwd* nobody = unprivileged_user();
    if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0) {
      return false;
    }
  }
  if (!limits.failing_calls.empty()) {
    const int fd = next_free_descriptor();
    if (fd < 0 ||
        !install_syscall_failure(syscalls_of(limits.failing_calls), fd, limits.failing_errno)) {
      return false;
    }
  }
  return true;
}

int wait_for(pid_t pid, int* status) {
  while (::waitpid(pid, status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

int make_scratch_directory(std::string_view prefix, std::string* path) {
  std::string pattern = "/tmp/" + std::string(prefix) + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return errno;
  *path = pattern;
  return 0;
}

int set_environment_variable(const char* name, const char* value) {
  const int result = value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
  return result == 0 ? 0 : errno;
}

bool set_time_zone(const char* tz) {
  if (set_environment_variable("TZ", tz) != 0) return false;
  tzset();
  return true;
}

CapturedOutput::CapturedOutput() { stream_ = ::open_memstream(&buffer_, &size_); }

CapturedOutput::~CapturedOutput() {
  if (stream_ != nullptr) std::fclose(stream_);
  std::free(buffer_);
}

std::string CapturedOutput::take() {
  if (stream_ == nullptr) return "";
  std::fclose(stream_);
  stream_ = nullptr;
  std::string bytes(buffer_, size_);
  std::free(buffer_);
  buffer_ = nullptr;
  size_ = 0;
  return bytes;
}

uint64_t address_space_in_use() {
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(::getpagesize()) : 0;
}

bool is_root() { return ::geteuid() == 0; }

size_t longest_path() { return PATH_MAX - 1; }

int hand_to_unprivileged_user(const std::string& path) {
  if (::geteuid() != 0) return 0;
  const struct passwd* nobody = unprivileged_user();
  if (nobody == nullptr) return ENOENT;
  return ::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 ? 0 : errno;
}

int run_in_child(const ChildLimits& limits, std::string (*work)(const void* context),
                 const void* context, std::string* output) {
  int fds[2];
  if (::pipe(fds) != 0) return kChildCannotComply;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (!apply_child_limits(limits)) ::_exit(kChildCannotComply);
    const std::string bytes = work(context);
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) ::_exit(2);
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return kChildCannotComply;
  }
  output->clear();
  char chunk[4096];
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) {
    output->append(chunk, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  if (wait_for(pid, &status) != 0) return -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kChildCannotComply) return kChildCannotComply;
  return status == 0 ? -1 : status;
}

int run_program(const std::string& program, const std::vector<std::string>& args,
                const ProgramSetup& setup, const std::string& out_path, const std::string& err_path,
                int* exit_status, int* end_signal) {
  // Root reaches programs that an ordinary user cannot, such as those of a
  // checkout inside a folder only root may enter (/root): such a user runs a
  // copy, in a folder made for it that anyone may enter.
  std::string path = program;
  std::optional<ScratchDirectory> copy_directory;
  if (setup.limits.drop_privileges && ::geteuid() == 0) {
    copy_directory.emplace("roxcust_program.");
    path = copy_directory->file(std::filesystem::path(program).filename().string());
    std::error_code error;
    if (copy_directory->path().empty() || !std::filesystem::copy_file(program, path, error) ||
        (std::filesystem::permissions(path, std::filesystem::perms(0755), error), error)) {
      *exit_status = kChildCannotComply;
      return 0;
    }
  }
  std::vector<std::string> argv_strings = {path};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argv_strings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings = setup.environment;
  std::vector<char*> envp;
  for (std::string& entry : env_strings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int gone_reader[2] = {-1, -1};
  if (setup.output_reader_gone && ::pipe(gone_reader) != 0) return errno;
  if (gone_reader[0] >= 0) ::close(gone_reader[0]);

  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int error = errno;
    if (gone_reader[1] >= 0) ::close(gone_reader[1]);
    return error;
  }
  if (pid == 0) {
    const int out = setup.output_reader_gone
                        ? gone_reader[1]
                        : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        (!setup.directory.empty() && ::chdir(setup.directory.c_str()) != 0)) {
      ::_exit(126);
    }
    ::close(out);
    ::close(err);
    if (!apply_child_limits(setup.limits)) ::_exit(kChildCannotComply);
    // The limits ignore SIGXFSZ for work done here; a tool must keep itself
    // alive past the size limit on its own.
    std::signal(SIGXFSZ, SIG_DFL);
    ::execve(argv[0], argv.data(), setup.own_environment ? envp.data() : environ);
    ::_exit(127);
  }
  if (gone_reader[1] >= 0) ::close(gone_reader[1]);
  int status = 0;
  if (const int error = wait_for(pid, &status)) return error;
  *exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (end_signal != nullptr) *end_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return 0;
}

}  // namespace platform
