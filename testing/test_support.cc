// The parts of the test support that are the same on every host.
#include "testing/test_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/code_page_932.h"
#include "platform/directory.h"

namespace platform {

ScratchDirectory::ScratchDirectory(std::string_view prefix) {
  if (make_scratch_directory(prefix, &path_) != 0) {
    // An empty path marks the failure: path() shows it to the caller, and the destructor then
    // removes nothing.
    path_.clear();
    return;
  }
  std::error_code ignored;
  // On POSIX, mkdtemp makes the directory with mode 0700, which would keep out a child that has
  // dropped root; 0755 lets it enter and list, though not create files here. A failed change goes
  // unreported.
  std::filesystem::permissions(path_, std::filesystem::perms(0755), ignored);
}

ScratchDirectory::~ScratchDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::file(std::string_view name) const { return join_path(path_, name); }

std::string read_text_file(const std::string& path) {
  std::ifstream in(path);  // text mode: the host's line ends become '\n'
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_binary_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_binary_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool shift_jis_from_utf8(std::string_view utf8, std::string* sjis) {
  CodePage932 converter;
  std::string out(utf8.size(), '\0');  // no character takes more bytes in Shift-JIS
  const Conversion done = converter.utf8_to_shift_jis(utf8, out);
  // Returning before the assignment below leaves *sjis as the caller had it.
  if (done.result != ConversionResult::kOk) return false;
  // Cuts the unused end off the buffer: one hiragana takes 3 bytes in UTF-8 but 2 in Shift-JIS, so
  // a size of 3 becomes 2.
  out.resize(done.length);
  *sjis = std::move(out);
  return true;
}

}  // namespace platform
