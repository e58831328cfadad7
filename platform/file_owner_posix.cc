// POSIX side of owners: st_uid and the write bits of group and others
// (with an access control list, the group bits are its mask, so a named
// user who may write shows there too); names from the password database.
#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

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
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

}  // namespace platform
