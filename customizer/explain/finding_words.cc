// A finding's fields put into its message.
#include "customizer/explain/finding_words.h"

#include <charconv>

namespace customizer {

// Tells a finding in words in two steps: its kind picks a pattern in the wanted encoding, then
// fill_finding puts the finding's texts and numbers into the pattern's fields. format_finding puts
// the file and line in front and adds no line break, so the one that ends a report line comes with
// the message.
std::string finding_message(platform::MessageEncoding encoding, const Finding& finding) {
  return fill_finding(message_row(finding_message_code(finding.kind)).pattern(encoding), encoding,
                      finding);
}

std::string fill_finding(std::string_view pattern, platform::MessageEncoding encoding,
                         const Finding& finding) {
  const FindingWords& words = kFindingWords[static_cast<size_t>(finding.kind)];
  // Texts fill the "%s" fields in the order text, choices; numbers the
  // "%d" fields in the order number, other.
  const MessageArg texts[] = {
      words.text_is_character ? MessageArg::utf8_text({}, finding.text) : finding.text,
      finding.choices};
  const MessageArg numbers[] = {finding.number, finding.other};
  MessageArg args[4] = {0, 0, 0, 0};
  size_t used = 0, next_text = 0, next_number = 0;
  // Testing i + 1 keeps pattern[i + 1] inside the pattern and makes an empty pattern end at once.
  // Texts and numbers are counted apart, so "%s %d %d %s" takes text, number, other, choices.
  for (size_t i = 0; i + 1 < pattern.size() && used < std::size(args); ++i) {
    if (pattern[i] != '%') continue;
    if (pattern[i + 1] == 's' && next_text < std::size(texts)) {
      args[used++] = texts[next_text++];
    } else if (pattern[i + 1] == 'd' && next_number < std::size(numbers)) {
      args[used++] = numbers[next_number++];
    }
  }
  return platform::fill_message(pattern, encoding, {args[0], args[1], args[2], args[3]});
}

std::string format_finding(platform::MessageEncoding encoding, std::string_view file_shown,
                           const Finding& finding) {
  char digits[16];
  const std::to_chars_result line = std::to_chars(digits, digits + sizeof digits, finding.line);
  std::string report(file_shown);
  report += ':';
  // to_chars writes no terminating zero, so line.ptr marks the end.
  report.append(digits, line.ptr);
  report += ": ";
  report += finding_message(encoding, finding);
  return report;
}

}  // namespace customizer
