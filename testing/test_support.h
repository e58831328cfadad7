// What the tests need of the host beyond the tools' own platform layer:
// scratch directories, environment variables, a stream to catch printed
// bytes in, Shift-JIS text made from UTF-8, and child processes (a built tool,
// or a piece of work) that can be put under limits which make a file
// operation or an allocation fail for real. Only the test binary links this.
#ifndef TESTING_TEST_SUPPORT_H_
#define TESTING_TEST_SUPPORT_H_

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Creates a new, empty directory whose name begins with `prefix`, in the
// host's place for temporary files, and sets *path to it (no separator at the
// end). Returns 0 or the error number.
int make_scratch_directory(std::string_view prefix, std::string* path);

// A fresh scratch directory that anyone may enter (so a child without
// privileges can reach its files), removed with everything in it at the end.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(std::string_view prefix = "roxcust_test.");
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Empty when no directory could be made.
  const std::string& path() const { return path_; }
  // The file `name` in the directory, joined as the host joins paths.
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

// Sets the variable `name` of this process's environment to `value`, or
// removes it when `value` is null. Returns 0 or the error number.
int set_environment_variable(const char* name, const char* value);

// Puts the local time of this process (platform/dos_time.h) in the zone `tz`,
// a TZ value, or back in the process's own zone when `tz` is null. False when
// the host cannot: Windows takes local time from the system's zone, which a
// process cannot choose, so there a `tz` that names a fixed offset ("JST-9")
// is taken only when the system's zone is that offset all year round (as
// under Wine run with TZ=JST-9 or TZ=Asia/Tokyo), and one with daylight
// saving never.
bool set_time_zone(const char* tz);

// Catches what a function prints: a binary stream whose bytes can be read
// back. Opening no file descriptor where the host can help it, it leaves the
// next descriptor free for a child's limits (below).
class CapturedOutput {
 public:
  CapturedOutput();
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Null when no stream could be had.
  std::FILE* stream() const { return stream_; }
  // Everything written so far; the stream is closed.
  std::string take();

 private:
  std::FILE* stream_ = nullptr;
  char* buffer_ = nullptr;  // where a memory stream keeps its bytes
  size_t size_ = 0;
};

// The bytes of a file a child wrote as text, read back as text, so that the
// host's line ends come back as '\n'.
std::string read_text_file(const std::string& path);

// The bytes of the file at `path` as they are, or nothing when it cannot be
// read; and `bytes` written as the whole of the file at `path`.
std::string read_binary_file(const std::filesystem::path& path);
void write_binary_file(const std::filesystem::path& path, std::string_view bytes);

// UTF-8 text converted to Shift-JIS (code page 932); false when the host
// cannot convert it.
bool shift_jis_from_utf8(std::string_view utf8, std::string* sjis);

// File operations that a child can be made to fail on the next file it opens.
enum class FileCall { kStat, kRead, kWrite, kSetTime, kSync, kClose };

// Conditions for a child process, set up before its work begins.
struct ChildLimits {
  uint64_t address_space = 0;           // bytes of address space in all; 0: unchanged
  uint64_t file_size = 0;               // largest file the child may write; 0: unchanged
  bool drop_privileges = false;         // become an ordinary user (when running as root)
  std::vector<FileCall> failing_calls;  // fail with `failing_errno`
  int failing_errno = 0;

  bool any() const {
    return address_space != 0 || file_size != 0 || drop_privileges || !failing_calls.empty();
  }
};

// Whether this process runs as root, who may give files to other users.
bool is_root();

// The longest full path the tools' file calls take on this host (Windows:
// the ANSI calls' MAX_PATH, its last character aside).
size_t longest_path();

// Makes the file at `path` belong to the user that a child with
// `drop_privileges` becomes, when this process runs as root (else it changes
// nothing), so that the child may write it and set its time. Returns 0 or the
// error number.
int hand_to_unprivileged_user(const std::string& path);

// The exit status of a child that could not be put under its limits.
inline constexpr int kChildCannotComply = 77;

// The address space this process holds now, in bytes; 0 when the host
// cannot tell.
uint64_t address_space_in_use();

// Runs work(context) in a child process under `limits` and sets *output to
// the bytes it gives back. Returns 0 when the work was done;
// kChildCannotComply when the child could not be put under the limits or the
// host makes no such children; otherwise the child's status on the host.
int run_in_child(const ChildLimits& limits, std::string (*work)(const void* context),
                 const void* context, std::string* output);

struct ProgramSetup {
  std::string directory;                 // where the program runs; empty: here
  std::vector<std::string> environment;  // its whole environment, "NAME=value"
  bool own_environment = false;          // false: this process's environment
  ChildLimits limits;
  // Standard output a pipe whose reader has gone before the program starts
  // (`out_path` is not used).
  bool output_reader_gone = false;
};

// Runs `program` with the arguments `args` under `setup`, its standard output
// and standard error going to the files `out_path` and `err_path` (created or
// emptied; a device such as /dev/full opened as it is), and waits for its
// end. Returns 0 and sets *exit_status (-1 when the program did not end by
// exiting; kChildCannotComply when the limits could not be set) and, when
// asked, *end_signal (the signal that ended it, else 0), or returns the
// error number of a failed start. A program that is to run as an ordinary
// user runs from a copy that such a user may reach, whatever folder it lies
// in.
int run_program(const std::string& program, const std::vector<std::string>& args,
                const ProgramSetup& setup, const std::string& out_path, const std::string& err_path,
                int* exit_status, int* end_signal = nullptr);

}  // namespace platform

#endif  // TESTING_TEST_SUPPORT_H_
