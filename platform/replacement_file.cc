// What the hosts share of a replacement: its commit and abandon, its end when
// dropped, and the name of its new file. The host sides begin it
// (replacement_file_posix.cc, replacement_file_win32.cc).
#include "platform/replacement_file.h"

#include <errno.h>

#include <chrono>
#include <cstdio>

#include "platform/fault_point.h"
#include "platform/replacement_file_host.h"
#include "platform/signal_hold.h"

namespace platform {

Replacement::~Replacement() { abandon_replacement(this); }

void drop_new_file(Replacement* r) {
  r->file.close();
  remove_file(r->temporary.c_str());
  disarm_guard(&r->guard_slot);
  r->temporary.clear();
}

int commit_replacement(Replacement* r) {
  if (!r->under_way()) return EBADF;
  if (r->writes_directly()) return r->file.close();
  hold_termination_signals();
  int error = sync_file(r->file);
  if (error == 0) error = r->file.close();
  if (error == 0) error = as_file_change([&] { return rename_over(r->temporary, r->target); });
  if (error != 0) {
    drop_new_file(r);
  } else {
    disarm_guard(&r->guard_slot);
    r->temporary.clear();
    error = flush_rename(r->target);
  }
  release_termination_signals();
  return error;
}

void abandon_replacement(Replacement* r) {
  if (!r->under_way()) return;
  if (r->writes_directly()) {
    r->file.close();
    return;
  }
  drop_new_file(r);
}

std::string replacement_name(const std::string& target, unsigned attempt) {
  // The clock tells processes apart, the attempt the tries of one.
  static unsigned made = 0;
  const auto ticks =
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  const uint32_t mixed =
      static_cast<uint32_t>(ticks ^ (ticks >> 32)) * 2654435761u + (++made + attempt) * 40503u;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%06x.tmp", static_cast<unsigned>(mixed & 0xFFFFFF));
  return target + suffix;
}

}  // namespace platform
