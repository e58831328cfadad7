// Parsing of the customizer's command line.
#include "customizer/command_line.h"

#include <cstring>

namespace customizer {

uint16_t read_option_number(std::string_view value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  // Unsigned 16-bit arithmetic wraps, so every step stays modulo 65536.
  uint16_t number = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    number = static_cast<uint16_t>(number * 10u + static_cast<unsigned>(value[i] - '0'));
  }
  return negative ? static_cast<uint16_t>(0u - number) : number;
}

ParseOutcome parse_command_line(int argc, const char* const* argv, RunOptions* options) {
  const char* direct_line = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (argument[0] != '-' && argument[0] != '/') {
      direct_line = argument;
      continue;
    }
    const std::string_view value = argument[1] != '\0' ? argument + 2 : "";
    switch (argument[1]) {
      case 'e':
      case 'E':
        options->exe_name = value;
        break;
      case 'i':
      case 'I':
        options->cfg_name = value;
        break;
      case 'd':
      case 'D':
        options->stamp_date = read_option_number(value);
        break;
      case 't':
      case 'T':
        options->stamp_time = read_option_number(value);
        break;
      case 'r':
      case 'R':
        options->reset_requested = true;
        break;
      case 'h':
      case 'H':
      case '?':
        return ParseOutcome::kShowUsage;
      default:
        break;  // an unknown letter, or none: ignored without a message
    }
  }
  if (direct_line != nullptr) {
    const size_t length = std::strlen(direct_line);
    if (length > kDirectLineMaxChars) return ParseOutcome::kDirectLineTooLong;
    std::memset(options->direct_line, 0, kDirectLineSize);
    std::memcpy(options->direct_line, direct_line, length);
    options->direct_line[length] = '\n';
    options->has_direct_line = true;
  }
  return ParseOutcome::kRun;
}

}  // namespace customizer
