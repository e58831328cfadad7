// Findings handed on in line order, and how each is told.
#include "customizer/config/config_findings.h"

#include <charconv>
#include <utility>

namespace customizer {

// Its address matters as well as its empty body: wanted() compares the sink's function with it to
// learn whether findings are to be made.
void ignore_finding(void* /*context*/, const Finding& /*finding*/) {}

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

std::string finding_message(platform::MessageEncoding encoding, const Finding& finding) {
  const Message message = finding_row(finding.kind).message;
  // Texts fill the "%s" fields in the order text, choices; numbers the
  // "%d" fields in the order number, other.
  const MessageArg texts[] = {finding.text, finding.choices};
  const MessageArg numbers[] = {finding.number, finding.other};
  // Two texts and two numbers fill at most four fields; the zeros stand in for those the pattern
  // lacks.
  MessageArg args[4] = {0, 0, 0, 0};
  size_t used = 0, next_text = 0, next_number = 0;
  const std::string_view pattern = message_text(message);
  // The pattern decides the order: "%d" before "%s" puts number first, then text. Stopping one
  // short keeps pattern[i + 1] in range.
  for (size_t i = 0; i + 1 < pattern.size() && used < std::size(args); ++i) {
    if (pattern[i] != '%') continue;
    if (pattern[i + 1] == 's' && next_text < std::size(texts)) {
      args[used++] = texts[next_text++];
    } else if (pattern[i + 1] == 'd' && next_number < std::size(numbers)) {
      args[used++] = numbers[next_number++];
    }
  }
  return format_message(encoding, message, {args[0], args[1], args[2], args[3]});
}

std::string format_finding(platform::MessageEncoding encoding, std::string_view file_shown,
                           const Finding& finding) {
  // A 32-bit line number has at most 10 digits, so the conversion cannot run out of room.
  char digits[16];
  const std::to_chars_result line = std::to_chars(digits, digits + sizeof digits, finding.line);
  std::string report(file_shown);
  report += ':';
  report.append(digits, line.ptr);
  report += ": ";
  report += finding_message(encoding, finding);
  return report;
}

}  // namespace customizer
