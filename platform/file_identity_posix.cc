// POSIX: a file is its device and inode number, from fstat or stat.
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/file_identity.h"

namespace platform {
namespace {

// An inode number can repeat across file systems, so the device goes with it; the casts bring both
// host types to the fixed 64-bit fields.
FileIdentity identity_of_stat(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

int identity_of_file(const File& file, FileIdentity* identity) {
  struct stat st;
  if (::fstat(static_cast<int>(file.handle()), &st) != 0) return errno;
  *identity = identity_of_stat(st);
  return 0;
}

int identity_of_path(const char* path, FileIdentity* identity) {
  struct stat st;
  // Unlike lstat, stat follows a final symbolic link, so a dangling link gives ENOENT.
  if (::stat(path, &st) != 0) return errno;
  *identity = identity_of_stat(st);
  return 0;
}

int real_path_of(const char* path, std::string* real) {
  // Given a null buffer, realpath allocates one of the length needed; it is copied into *real
  // before being freed.
  char* const resolved = ::realpath(path, nullptr);
  if (resolved == nullptr) return errno;
  *real = resolved;
  ::free(resolved);
  return 0;
}

int link_count_of_file(const File& file, uint64_t* count) {
  struct stat st;
  if (::fstat(static_cast<int>(file.handle()), &st) != 0) return errno;
  *count = static_cast<uint64_t>(st.st_nlink);
  return 0;
}

}  // namespace platform
