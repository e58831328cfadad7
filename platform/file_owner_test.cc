// Owners told by name in messages: a local account by its name, any other
// user by number.
#include "platform/file_owner.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

#ifndef _WIN32
FileOwner owner_with_uid(uint32_t uid) {
  FileOwner owner;
  std::memcpy(owner.id, &uid, sizeof uid);
  owner.size = sizeof uid;
  return owner;
}

TEST(FileOwnerTest, AnOwnerIsNamedByAccountOrByNumber) {
  EXPECT_EQ(owner_name(owner_with_uid(0)), "root");
  EXPECT_EQ(owner_name(owner_with_uid(65534)), "nobody");  // Debian's nobody
  EXPECT_EQ(owner_name(owner_with_uid(3999999)), "3999999");
}
#endif

}  // namespace
}  // namespace platform
