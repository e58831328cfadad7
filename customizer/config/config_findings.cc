// Findings handed on in line order.
#include "customizer/config/config_findings.h"

#include <utility>

namespace customizer {

// Its address matters as well as its empty body: wanted() compares the sink's function with it to
// learn whether findings are to be made.
void ignore_finding(void* /*context*/, const Finding& /*finding*/) {}

namespace {

void count_finding(void* context, const Finding& finding) {
  if (!is_notice(finding.kind)) ++*static_cast<uint64_t*>(context);
}

}  // namespace

FindingSink finding_counter(uint64_t* count) { return {count_finding, count}; }

void ConfigFindings::hold_after(uint32_t line) {
  holding_ = true;
  held_after_ = line;
}

void ConfigFindings::add(Finding finding) {
  if (holding_ && finding.line > held_after_) {
    held_.push_back(std::move(finding));
  } else {
    sink_.take(sink_.context, finding);
  }
}

// Held findings go out in the order they were added; nothing sorts them.
void ConfigFindings::release() {
  holding_ = false;
  for (const Finding& finding : held_) sink_.take(sink_.context, finding);
  held_.clear();
}

}  // namespace customizer
