// POSIX side of the other names: unshare(CLONE_NEWNS) once, every mount
// made private so that nothing propagates out, then a bind mount or a small
// tmpfs.
#include <errno.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>

#include "testing/other_names.h"

namespace platform {

namespace {

// This process in a mount namespace of its own, whose mounts reach no one
// else. False, with *why, where it cannot be.
bool in_own_namespace(std::string* why) {
  static bool own_namespace = false;
  if (own_namespace) return true;
  if (::geteuid() != 0) {
    *why = "mounting needs root";
    return false;
  }
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    *why = std::string("no mount namespace of its own: ") + std::strerror(errno);
    return false;
  }
  own_namespace = true;
  return true;
}

}  // namespace

bool bind_file(const std::string& from, const std::string& onto, std::string* why) {
  if (!in_own_namespace(why)) return false;
  if (::mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    *why = std::string("no bind mount: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void unbind_file(const std::string& onto) { ::umount2(onto.c_str(), MNT_DETACH); }

bool mount_small_folder(const std::string& folder, size_t bytes, std::string* why) {
  if (!in_own_namespace(why)) return false;
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("small", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    *why = std::string("no small file system: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool short_name_of(const std::string&, std::string*) { return false; }

const char* state_home_variable() { return "XDG_STATE_HOME"; }

}  // namespace platform
