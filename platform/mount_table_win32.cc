// Windows side of the mount table: a volume mounted in a folder leads to its
// files by the final path, so no other name needs telling.
#include "platform/mount_table.h"

namespace platform {

int shown_by_other_mounts(const File&, const std::string&, bool* shown) {
  *shown = false;
  return 0;
}

}  // namespace platform
