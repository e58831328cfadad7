// Fault points armed: the changes of the run are counted, and the one that
// the environment names ends the process.
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "platform/fault_point.h"

namespace platform {
namespace {

// A positive decimal number from the environment; 0 when unset or not one.
uint64_t chosen(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return 0;
  uint64_t value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9' || value > UINT64_MAX / 10 - 1) return 0;
    value = value * 10 + static_cast<uint64_t>(*p - '0');
  }
  return value;
}

struct Plan {
  uint64_t end_after = 0;  // the change to end after, 0: none
  bool cut_write = false;  // that change, when a write, is cut to half
  int signal_number = 0;   // raised there instead of ending, 0: none
};

// The variables are read once, at the first change of the run.
const Plan& plan() {
  static const Plan kPlan = [] {
    Plan p;
    if (const uint64_t cut = chosen("ROX_FAULT_CUT")) {
      p.end_after = cut;
      p.cut_write = true;
    } else {
      p.end_after = chosen("ROX_FAULT_AFTER");
    }
    p.signal_number = static_cast<int>(chosen("ROX_FAULT_SIGNAL") & 0xFF);
    return p;
  }();
  return kPlan;
}

uint64_t changes_begun = 0;

}  // namespace

size_t begin_file_change(size_t bytes) {
  ++changes_begun;
  const Plan& p = plan();
  if (p.cut_write && changes_begun == p.end_after) return bytes / 2;
  return bytes;
}

void end_file_change() {
  const Plan& p = plan();
  if (changes_begun != p.end_after) return;
  if (p.signal_number != 0) {
    std::raise(p.signal_number);
    return;
  }
  std::_Exit(kFaultExitStatus);
}

}  // namespace platform
