// The pointer's file: a line that says what it is, and the journal's path
// on a line of its own; a pointer without its last line end was cut off.
#include "customizer/patch/patch_journal_pointer.h"

#include <cerrno>
#include <cstdio>
#include <span>
#include <string_view>

#include "customizer/patch/patch_journal.h"
#include "platform/directory.h"
#include "platform/file_names.h"
#include "platform/file_owner.h"
#include "platform/mount_table.h"
#include "platform/state_folder.h"

namespace customizer {
namespace {

constexpr std::string_view kFirstLine = "roxcust journal pointer 1\n";
// Longer than any path a host takes, with room for the first line.
constexpr size_t kMostPointerBytes = 64 * 1024;

}  // namespace

bool has_other_names(const platform::File& exe, const std::string& real_path) {
  uint64_t links = 1;
  if (platform::link_count_of_file(exe, &links) == 0 && links > 1) return true;
  bool mounted = false;
  return platform::shown_by_other_mounts(exe, real_path, &mounted) == 0 && mounted;
}

int pointer_path_for(const platform::FileIdentity& identity, std::string* pointer_path) {
  std::string folder;
  if (const int error = platform::state_folder_of("roxcust", &folder)) return error;
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%016llx.journal-pointer",
                static_cast<unsigned long long>(identity.volume),
                static_cast<unsigned long long>(identity.index));
  *pointer_path = platform::join_path(folder, name);
  return 0;
}

int write_pointer(const std::string& pointer_path, const std::string& journal_path) {
  std::string folder(platform::folder_of(pointer_path));
  folder.pop_back();  // its separator
  if (const int error = platform::make_state_folder(folder)) return error;
  const std::string text = std::string(kFirstLine) + journal_path + "\n";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  int error = write_private_file(pointer_path, bytes);
  if (error == EEXIST) {
    // One left for a file that was at this identity before.
    platform::remove_file(pointer_path.c_str());
    error = write_private_file(pointer_path, bytes);
  }
  return error;
}

int read_pointer(const std::string& pointer_path, std::string* journal_path, bool* found) {
  journal_path->clear();
  *found = false;
  platform::File pointer;
  bool regular = false;
  if (const int error =
          platform::open_regular_file(pointer_path.c_str(), platform::FileAccess::kRead,
                                      platform::LastLink::kRefuse, &pointer, &regular)) {
    // A state folder this user may not look into holds no pointer of theirs.
    return error == ENOENT || error == ENOTDIR || error == EACCES ? 0 : error;
  }
  if (!regular) return 0;
  *found = true;
  platform::FileOwner owner;
  platform::FileOwner user;
  bool others_may_write = true;
  if (platform::owner_of_file(pointer, &owner, &others_may_write) != 0 ||
      platform::running_user(&user) != 0 || owner != user || others_may_write) {
    return 0;
  }
  std::string bytes(kMostPointerBytes, '\0');
  size_t got = 0;
  if (const int error = platform::read_full(pointer, bytes.data(), bytes.size(), &got)) {
    return error;
  }
  bytes.resize(got);
  if (!bytes.starts_with(kFirstLine) || !bytes.ends_with('\n') ||
      bytes.size() <= kFirstLine.size() + 1) {
    return 0;
  }
  const std::string_view path =
      std::string_view(bytes).substr(kFirstLine.size(), bytes.size() - kFirstLine.size() - 1);
  if (path.find('\n') != std::string_view::npos) return 0;
  *journal_path = path;
  return 0;
}

int remove_pointer(const std::string& pointer_path) {
  return platform::remove_file(pointer_path.c_str());
}

}  // namespace customizer
