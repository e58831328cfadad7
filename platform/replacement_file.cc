// What the hosts share of a replacement: its end when dropped, and the name
// of its new file.
#include "platform/replacement_file.h"

#include <chrono>
#include <cstdio>

namespace platform {

Replacement::~Replacement() { abandon_replacement(this); }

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
