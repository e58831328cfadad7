// The ways a file that a tool replaces is more than its bytes, for the tests
// of each tool that replaces one (chartlst's listing, the file --show -o
// writes): what it has besides its bytes, a second name, an owner the user
// cannot give, a folder the user may not write, a long name. Each test runs
// its tool on every case and expects the new bytes with everything else as
// it was, and nothing left beside the file or in the temporary folder.
#ifndef TESTING_REPLACED_FILES_H_
#define TESTING_REPLACED_FILES_H_

#include <span>
#include <string>
#include <string_view>

namespace platform {

struct ReplacedFileCase {
  const char* what;
  size_t name_bytes;  // of the file's name, in the folder the tool runs in
  bool unprivileged;  // the tool runs as an ordinary user (when the test runs as root)
  // Makes the file at `path` with `bytes`, and what the case needs around
  // it (`folder` is where the tool runs); returns why that cannot be done on
  // this host, or "" when it was done.
  std::string (*make)(const std::string& folder, const std::string& path, std::string_view bytes);
};

std::span<const ReplacedFileCase> replaced_file_cases();

// The file's name in a case: "LIST.TXT", or as long as the case has it.
std::string replaced_file_name(const ReplacedFileCase& c);

// What the test compares before and after the run: the file's attributes
// (testing/file_attributes.h), and whether its second name, if any, holds
// the same bytes as the file.
std::string what_stays(const std::string& path);

// Undoes what a case did around the file, so that the next one starts anew.
void end_replaced_file_case(const std::string& folder, const std::string& path);

}  // namespace platform

#endif  // TESTING_REPLACED_FILES_H_
