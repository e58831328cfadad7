// The cases of a replaced file, made with the host's file calls through
// std::filesystem and the test support.
#include "testing/replaced_files.h"

#include <filesystem>
#include <system_error>

#include "testing/file_attributes.h"
#include "testing/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The second name of the file that the hard-link case gives it.
std::string second_name(const std::string& path) { return path + ".other"; }

// Judges by whether the file exists afterwards, so a name the host refuses becomes a reason to
// return. An older file of that name would pass too.
std::string written(const std::string& path, std::string_view bytes) {
  std::error_code error;
  write_binary_file(path, bytes);
  return fs::exists(path, error) ? "" : "no file of that name can be made here";
}

// The lambdas capture nothing, so they convert to the plain function pointer in make. Each one
// writes the file first and returns at once with the reason if that fails.
constexpr ReplacedFileCase kCases[] = {
    {"mode, group, access control list, user attribute", 8, false,
     [](const std::string&, const std::string& path, std::string_view bytes) {
       if (std::string why = written(path, bytes); !why.empty()) return why;
       const std::string refused = give_attributes(path);
       return refused.empty() ? std::string() : "cannot give here: " + refused;
     }},
    {"a second hard link", 8, false,
     [](const std::string&, const std::string& path, std::string_view bytes) {
       if (std::string why = written(path, bytes); !why.empty()) return why;
       std::error_code error;
       fs::create_hard_link(path, second_name(path), error);
       return error ? "no hard links here: " + error.message() : std::string();
     }},
    {"another user's file in a folder the user may write", 8, true,
     [](const std::string& folder, const std::string& path, std::string_view bytes) {
       if (std::string why = written(path, bytes); !why.empty()) return why;
       std::error_code error;
       // Only the folder is handed over below, so the file keeps its owner; 0666 still lets the
       // ordinary user write its bytes.
       fs::permissions(path, fs::perms(0666), error);
       if (!is_root()) return std::string("the test does not run as root");
       return hand_to_unprivileged_user(folder) == 0 ? std::string() : "no ordinary user here";
     }},
    {"the user's file in a folder the user may not write", 8, true,
     [](const std::string& folder, const std::string& path, std::string_view bytes) {
       if (std::string why = written(path, bytes); !why.empty()) return why;
       if (!is_root()) return std::string("the test does not run as root");
       if (hand_to_unprivileged_user(path) != 0) return std::string("no ordinary user here");
       std::error_code error;
       // Done last, with the file already in place: 0555 takes away the write bits, so an ordinary
       // user can neither add, rename nor remove names in the folder.
       fs::permissions(folder, fs::perms(0555), error);
       return error ? "no read-only folders here: " + error.message() : std::string();
     }},
    {"a name of 250 bytes", 250, false,
     [](const std::string&, const std::string& path, std::string_view bytes) {
       // The name alone may fit while the folder in front of it makes the whole path too long.
       if (path.size() > longest_path()) return std::string("a path longer than the host takes");
       return written(path, bytes);
     }},
};

}  // namespace

std::span<const ReplacedFileCase> replaced_file_cases() { return kCases; }

std::string replaced_file_name(const ReplacedFileCase& c) {
  // The four bytes taken off are ".TXT": 8 gives "LLLL.TXT", 250 gives 246 times L and the ending.
  // name_bytes must be at least 4, or the unsigned subtraction wraps round.
  return std::string(c.name_bytes - 4, 'L') + ".TXT";
}

std::string what_stays(const std::string& path) {
  std::error_code error;
  std::string stays = attributes_of(path);
  // Without a second name no line is added, so a name lost during the run also shows as a
  // difference.
  if (fs::exists(second_name(path), error)) {
    stays += read_binary_file(second_name(path)) == read_binary_file(path)
                 ? "second name: the same bytes\n"
                 : "second name: other bytes\n";
  }
  return stays;
}

void end_replaced_file_case(const std::string& folder, const std::string& path) {
  std::error_code error;
  // The folder must be writable again before the removals, which would otherwise fail for an
  // ordinary user after the 0555 case. Errors are dropped, since a case may have made no second
  // name.
  fs::permissions(folder, fs::perms(0755), error);
  fs::remove(second_name(path), error);
  fs::remove(path, error);
}

}  // namespace platform
