// POSIX: a file is its device and inode number, from fstat or stat.
#include <errno.h>
#include <sys/stat.h>

#include "platform/file_identity.h"

namespace platform {
namespace {

FileIdentity identity_of_stat(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

int identity_of_file(const File& file, FileIdentity* identity) {
  struct stat st;
  if (::fstat(static_cast<int>(file.handle), &st) != 0) return errno;
  *identity = identity_of_stat(st);
  return 0;
}

int identity_of_path(const char* path, FileIdentity* identity) {
  struct stat st;
  if (::stat(path, &st) != 0) return errno;
  *identity = identity_of_stat(st);
  return 0;
}

}  // namespace platform
