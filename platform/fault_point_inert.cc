// Fault points left out: every change is made whole and the process goes on.
#include "platform/fault_point.h"

namespace platform {

size_t begin_file_change(size_t bytes) { return bytes; }
void end_file_change() {}

}  // namespace platform
