// A program of the machine the tests run on (Debian's FAT tools), run from
// a test: directly on POSIX; from the Windows build under Wine, as a Linux
// program started through /bin/sh, whose end a status file written as the
// shell's last step tells, since Wine starts a Linux program but gives no
// handle to wait for its end. Paths handed to such a program are named as
// the machine names them.
#ifndef TESTING_NATIVE_PROGRAM_H_
#define TESTING_NATIVE_PROGRAM_H_

#include <string>
#include <vector>

namespace platform {

// Empty when native programs can be run from here; else why not.
std::string native_programs_unavailable();

// Whether the machine's file `native_path` ("/usr/bin/mcopy") is a regular file.
bool is_native_file(const std::string& native_path);

// The machine's own name of the file `path` as this build names it (under
// Wine, the Linux path of a Windows path); `path` itself on POSIX.
std::string native_path_of(const std::string& path);

// Runs `program` (a native path) with `args` and only the variables
// `environment` ("NAME=value"), its standard output and standard error into
// the files `out_path` and `err_path` (this build's names), in `scratch`, a
// folder of this build's for its status file. Returns 0 with *exit_status,
// or the error number of a start that failed.
int run_native_program(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment, const std::string& out_path,
                       const std::string& err_path, const std::string& scratch, int* exit_status);

}  // namespace platform

#endif  // TESTING_NATIVE_PROGRAM_H_
