// Test support for the patcher and the roxcust tool: synthetic viewer
// executables (an "MZ" header, filler, the labelled block at a chosen offset,
// a tail), the scratch directories and files they live in, a step of the
// patch run with its messages caught, and the limits a child process can be
// put under to make a file operation or an allocation fail for real.
#ifndef TESTING_SYNTHETIC_EXECUTABLE_H_
#define TESTING_SYNTHETIC_EXECUTABLE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "customizer/config/config_block.h"
#include "customizer/failure.h"
#include "customizer/patch/patch_reporter.h"
#include "platform/file.h"
#include "testing/test_support.h"

namespace customizer {

// A block as a customised executable might hold it: the built-in block with
// other values in a few fields and in the reserved bytes, so that a test can
// tell it from the built-in block.
ConfigBlock old_block();

struct SyntheticExecutable {
  size_t block_offset = 0x3000;  // where the label starts
  size_t tail_size = 0x800;      // bytes after the block
  // How much of the block the file holds; fewer than all 8240 bytes make a
  // file that ends inside the block (and has no tail).
  size_t block_bytes = kConfigBlockSize;
  const ConfigBlock* block = nullptr;  // null: old_block()
};

// Header and filler hold no byte 0x82, so that no label can appear by chance.
std::vector<uint8_t> build_executable(const SyntheticExecutable& layout);

// Copies `bytes` into `image` at `offset`, growing it when needed.
void place_bytes(std::vector<uint8_t>* image, size_t offset, std::span<const uint8_t> bytes);

bool write_file(const std::string& path, std::span<const uint8_t> bytes);
bool write_file(const std::string& path, std::string_view bytes);
std::vector<uint8_t> read_file(const std::string& path);

// The last-write time a test executable has before a run: with a fraction of
// a second that no DOS date and time can give (Windows keeps 100 ns).
inline constexpr platform::HostTime kOldTime = {1600000000, 123456700};

// Writes `bytes` to `path` and gives the file kOldTime.
bool write_old_executable(const std::string& path, std::span<const uint8_t> bytes);

// Success when the file at `path` holds `bytes` and still has kOldTime.
testing::AssertionResult is_unchanged(const std::string& path, const std::vector<uint8_t>& bytes);

// A file's last-write time; {-1, -1} when it cannot be had.
platform::HostTime last_write_time(const std::string& path);
bool set_last_write_time(const std::string& path, platform::HostTime time);

// A fresh directory for temporary files that anyone may enter
// (platform/test_support.h), that can also tell what it holds.
class ScratchDirectory : public platform::ScratchDirectory {
 public:
  // Every entry of the directory, in name order, with its kind, and for a
  // file its bytes and last-write time (links are not followed): equal
  // snapshots mean nothing in it was made, removed or changed.
  std::string snapshot() const;
};

// UTF-8 text converted to Shift-JIS (code page 932); the text
// "<iconv failed>" when it cannot be.
std::string to_shift_jis(std::string_view utf8);

// Conditions for a child process, and the status of a child that could not
// comply with them (platform/test_support.h).
using platform::ChildLimits;
using platform::FileCall;
using platform::kChildCannotComply;

// A reporter for a step under test: everything it says on `out`, in the
// Shift-JIS form the tests compare.
inline PatchReporter test_reporter(std::FILE* out) {
  return {.out = out, .err = out, .encoding = platform::MessageEncoding::kShiftJis};
}

// A step of the patch run with its messages caught; a failure is printed
// after the step, as the run prints it.
struct PrintedPatch {
  bool complied = true;  // false: a child could not be put under its limits
  Failure result;
  std::string output;
};
using PatchWork = Failure (*)(std::FILE* out, const void* context);

// Runs work(out, context) here.
PrintedPatch run_patch(PatchWork work, const void* context);
// Runs work(out, context) in a child process under `limits`; a child that
// ends in any other way than by giving its result fails the test.
PrintedPatch run_patch_in_child(PatchWork work, const void* context, const ChildLimits& limits);

// True when the tests are built with AddressSanitizer, whose allocator ends
// the process on a failed allocation unless told otherwise.
constexpr bool built_with_address_sanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

}  // namespace customizer

#endif  // TESTING_SYNTHETIC_EXECUTABLE_H_
