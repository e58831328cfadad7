// Turning the customizer's arguments into RunOptions. Options start with '-'
// or '/', take their letter in either case and their value glued to it; any
// other argument is the direct configuration line, and the last one counts.
#ifndef CUSTOMIZER_COMMAND_LINE_H_
#define CUSTOMIZER_COMMAND_LINE_H_

#include <cstdint>
#include <string_view>

#include "customizer/run_options.h"

namespace customizer {

enum class ParseOutcome : uint8_t {
  kRun,                // *options holds what to do
  kShowUsage,          // -h, -H or -?: print the usage text and do nothing else
  kDirectLineTooLong,  // the direct line that counts has more than 79 characters
};

// Reads argv[1] .. argv[argc - 1] into *options, which starts from its
// initial values. -h, -H and -? stop the reading at once; the length of the
// direct line is checked only when all arguments are read.
ParseOutcome parse_command_line(int argc, const char* const* argv, RunOptions* options);

// The value of -d or -t: blanks and tabs skipped, one '+' or '-', decimal
// digits up to the first other character, negated after '-', modulo 65536.
// No digits give 0.
uint16_t read_option_number(std::string_view value);

}  // namespace customizer

#endif  // CUSTOMIZER_COMMAND_LINE_H_
