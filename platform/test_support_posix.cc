// POSIX side of the test support: mkdtemp under /tmp, posix_spawn.
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include "platform/test_support.h"

// Both functions report a failure as an errno value and set their output only on success. A run
// has the child itself open its two output files through spawn file actions, passes on this
// process's environment, and blocks until the child has been reaped.
extern char** environ;

namespace platform {

int make_scratch_directory(std::string_view prefix, std::string* path) {
  std::string pattern = "/tmp/" + std::string(prefix) + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return errno;
  *path = pattern;
  return 0;
}

int run_program(const std::string& program, const std::vector<std::string>& args,
                const std::string& out_path, const std::string& err_path, int* exit_status) {
  // The argument array wants writable char pointers, so they point into these copies; the copies
  // must stay unchanged and alive until the spawn call returns.
  std::vector<std::string> copies(args);
  std::string tool = program;
  std::vector<char*> argv;
  argv.push_back(tool.data());
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return error;
  int status = 0;
  // A signal handler can interrupt the wait while the child still runs, so EINTR waits again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  *exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return 0;
}

}  // namespace platform
