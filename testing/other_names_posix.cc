// POSIX side of the other names: unshare(CLONE_NEWNS) once, every mount
// made private so that nothing propagates out, then a bind mount.
#include <errno.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>

#include "testing/other_names.h"

namespace platform {

bool bind_file(const std::string& from, const std::string& onto, std::string* why) {
  static bool own_namespace = false;
  if (::geteuid() != 0) {
    *why = "binding a file needs root";
    return false;
  }
  if (!own_namespace) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      *why = std::string("no mount namespace of its own: ") + std::strerror(errno);
      return false;
    }
    own_namespace = true;
  }
  if (::mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    *why = std::string("no bind mount: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void unbind_file(const std::string& onto) { ::umount2(onto.c_str(), MNT_DETACH); }

bool short_name_of(const std::string&, std::string*) { return false; }

const char* state_home_variable() { return "XDG_STATE_HOME"; }

}  // namespace platform
