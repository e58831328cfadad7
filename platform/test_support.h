// What the end-to-end tests need of the host: a scratch directory of their
// own, and a built tool run as a child process with its output caught in
// files. Only the test binary links this.
#ifndef PLATFORM_TEST_SUPPORT_H_
#define PLATFORM_TEST_SUPPORT_H_

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Creates a new, empty directory whose name begins with `prefix`, in the
// host's place for temporary files, and sets *path to it (no separator at the
// end). Returns 0 or the error number.
int make_scratch_directory(std::string_view prefix, std::string* path);

// Runs `program` with the arguments `args`, its standard output and standard
// error going to the files `out_path` and `err_path` (created or emptied),
// and waits for its end. Returns 0 and sets *exit_status (-1 when the program
// did not end by exiting), or returns the error number of a failed start.
int run_program(const std::string& program, const std::vector<std::string>& args,
                const std::string& out_path, const std::string& err_path, int* exit_status);

}  // namespace platform

#endif  // PLATFORM_TEST_SUPPORT_H_
