// POSIX side of a file's attributes: stat, and the extended attributes by
// listxattr and getxattr; the access control list given as the bytes of
// system.posix_acl_access.
#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "testing/file_attributes.h"

namespace platform {
namespace {

// Turns a file's mode, owner, group, link count and extended attributes into text, and gives a
// file a known set of such things. attributes_of writes one line per thing, with attribute values
// put in hex by hex_of, so two readings can be compared as plain strings. give_attributes goes on
// after a refused step and gathers the refusals in one string; put_entry builds its access control
// list entry by entry.
std::string hex_of(const std::vector<char>& bytes) {
  std::string hex;
  char two[3];
  for (const char byte : bytes) {
    // Without the step through uint8_t, a byte from 0x80 up could be sign-extended: 0xE9 would
    // print as "ffffffe9", cut to "ff", instead of "e9".
    std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(static_cast<uint8_t>(byte)));
    hex += two;
  }
  return hex;
}

// An entry of an access control list as the kernel keeps it: tag,
// permissions, and the user or group id.
void put_entry(std::vector<char>* bytes, uint16_t tag, uint16_t permissions, uint32_t id) {
  // Lowest byte first whatever the host's byte order: id 1234 (0x04D2) becomes D2 04 00 00.
  const uint8_t entry[8] = {
      static_cast<uint8_t>(tag),         static_cast<uint8_t>(tag >> 8),
      static_cast<uint8_t>(permissions), static_cast<uint8_t>(permissions >> 8),
      static_cast<uint8_t>(id),          static_cast<uint8_t>(id >> 8),
      static_cast<uint8_t>(id >> 16),    static_cast<uint8_t>(id >> 24),
  };
  bytes->insert(bytes->end(), entry, entry + sizeof entry);
}

}  // namespace

std::string attributes_of(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return "";
  char line[64];
  std::snprintf(line, sizeof line, "mode %04o\nowner %u\ngroup %u\nlinks %u\n",
                static_cast<unsigned>(st.st_mode & 07777), static_cast<unsigned>(st.st_uid),
                static_cast<unsigned>(st.st_gid), static_cast<unsigned>(st.st_nlink));
  std::string text = line;
  std::vector<char> names(65536);
  const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
  // A failed call returns -1 and counts as no attributes; the lines from stat stay.
  names.resize(size > 0 ? static_cast<size_t>(size) : 0);
  std::vector<std::string> sorted;
  // The names stand one after another, each closed by a zero byte, hence the step of length plus
  // one.
  for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
    sorted.push_back(names.data() + at);
  }
  // listxattr promises no order, and the text is compared whole.
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& name : sorted) {
    std::vector<char> value(65536);
    const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(got > 0 ? static_cast<size_t>(got) : 0);
    text += "xattr " + name + " " + hex_of(value) + "\n";
  }
  return text;
}

std::string give_attributes(const std::string& path) {
  std::string refused;
  // This must come before the access control list: a later chmod would write its group bits into
  // the list's mask.
  if (::chmod(path.c_str(), 0640) != 0) refused += "mode\n";
  if (::geteuid() == 0) {
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || ::chown(path.c_str(), static_cast<uid_t>(-1), nobody->pw_gid) != 0)
      refused += "group\n";
  }
  static const char kNote[] = "kept";
  // Leaves out the closing zero, so the value is the four bytes 6b657074.
  if (::setxattr(path.c_str(), "user.note", kNote, sizeof kNote - 1, 0) != 0) refused += "xattr\n";
  // user::rw- user:1234:rw- group::r-- mask::rw- other::---
  constexpr uint32_t kNoId = 0xFFFFFFFF;
  std::vector<char> acl = {2, 0, 0, 0};  // the format's version
  put_entry(&acl, 0x01, 6, kNoId);
  put_entry(&acl, 0x02, 6, 1234);
  put_entry(&acl, 0x04, 4, kNoId);
  put_entry(&acl, 0x10, 6, kNoId);
  put_entry(&acl, 0x20, 0, kNoId);
  if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    refused += "access control list\n";
  return refused;
}

}  // namespace platform
