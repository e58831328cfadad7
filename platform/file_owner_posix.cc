// POSIX side of owners: st_uid and the write bits of group and others
// (with an access control list, the group bits are its mask, so a named
// user who may write shows there too); names from the local accounts' file.
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/file_owner.h"

namespace platform {
namespace {

FileOwner owner_of_uid(uid_t uid) {
  FileOwner owner;
  static_assert(sizeof uid <= sizeof owner.id);
  std::memcpy(owner.id, &uid, sizeof uid);
  owner.size = sizeof uid;
  return owner;
}

}  // namespace

int owner_of_file(const File& file, FileOwner* owner, bool* others_may_write) {
  struct stat st;
  if (::fstat(static_cast<int>(file.handle()), &st) != 0) return errno;
  *owner = owner_of_uid(st.st_uid);
  *others_may_write = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return 0;
}

int owner_of_path(const char* path, FileOwner* owner, bool* regular) {
  struct stat st;
  if (::lstat(path, &st) != 0) return errno;
  *owner = owner_of_uid(st.st_uid);
  *regular = S_ISREG(st.st_mode);
  return 0;
}

int running_user(FileOwner* user) {
  *user = owner_of_uid(::geteuid());
  return 0;
}

std::string owner_name(const FileOwner& owner) {
  uid_t uid = 0;
  std::memcpy(&uid, owner.id, sizeof uid);
  const std::string number = std::to_string(uid);
  // The local accounts' file itself, not the C library's name service: a
  // statically linked build would load the service's modules of whatever C
  // library the host has. An account it does not list is named by number.
  std::FILE* accounts = std::fopen("/etc/passwd", "re");
  if (accounts == nullptr) return number;
  std::string name = number;
  char line[1024];
  while (std::fgets(line, sizeof line, accounts) != nullptr) {
    // name:password:uid:...; a line too long for the buffer matches nothing.
    const std::string_view entry(line);
    const size_t name_end = entry.find(':');
    const size_t uid_start =
        name_end == std::string_view::npos ? name_end : entry.find(':', name_end + 1);
    if (uid_start == std::string_view::npos) continue;
    const std::string_view rest = entry.substr(uid_start + 1);
    if (rest.starts_with(number) && rest.substr(number.size()).starts_with(':')) {
      name = std::string(entry.substr(0, name_end));
      break;
    }
  }
  std::fclose(accounts);
  return name;
}

}  // namespace platform
