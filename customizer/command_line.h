// Turning the customizer's arguments into RunOptions. Options start with '-'
// or '/', take their letter in either case and their value glued to it; a
// few are spelled out in full ("--help"). Any other argument is the direct
// configuration line. An argument that is not understood, or a direct line
// that could not do what was meant, is refused before anything is touched.
#ifndef CUSTOMIZER_COMMAND_LINE_H_
#define CUSTOMIZER_COMMAND_LINE_H_

#include <cstdint>
#include <string_view>

#include "customizer/messages.h"
#include "customizer/run_options.h"
#include "platform/code_page_932.h"

namespace customizer {

// The options spelled out in full: each is the whole argument, compared
// exactly. A new one is a row here (and its Command).
struct LongOptionRow {
  std::string_view name;  // "--" and the option's name
  Command command;        // what the run is asked to do
  bool ends_reading;      // later arguments are not looked at, as after -h
};

// --utf8: --show writes its file in UTF-8. A modifier, not a command.
inline constexpr std::string_view kUtf8Option = "--utf8";

inline constexpr LongOptionRow kLongOptions[] = {
    {.name = "--help", .command = Command::kUsage, .ends_reading = true},
    {.name = "--version", .command = Command::kVersion, .ends_reading = true},
    {.name = "--check", .command = Command::kCheck, .ends_reading = false},
    {.name = "--show", .command = Command::kShow, .ends_reading = false},  // -e may follow
};

enum class ParseOutcome : uint8_t {
  kRun,                      // *options holds what to do
  kUnknownOption,            // an option that no letter or row names; *refused is it
  kNameMissing,              // -e, -i or -o with nothing after the letter; *refused is it
  kDirectLineTwice,          // more than one non-option argument
  kDirectLineWithReset,      // a direct line and -r
  kDirectLineTooLong,        // the direct line has more than 79 characters
  kDirectLineUnconvertible,  // the UTF-8 direct line holds a character without Shift-JIS;
                             // *refused is it
  kDirectLineNoKey,          // no key or section start takes the direct line; *refused is it
  kNotWithShow,              // --show with an argument it does not read; *refused is it
  kNotWithCheck,             // --check with an argument it does not read; *refused is it
  kOutputWithoutShow,        // -o without --show; *refused is it
};

// What an argument gives the run, for the commands that read only some.
enum class ArgumentKind : uint8_t {
  kDirectLine,
  kExeName,  // -e
  kCfgName,  // -i
  kReset,    // -r
  kDate,     // -d
  kTime,     // -t
  kOutName,  // -o
  kUtf8,     // --utf8
  kShow,     // --show
  kCheck,    // --check
  kOther,    // -h, -?, --help, --version: the reading ends with them
};

constexpr uint16_t argument_bit(ArgumentKind kind) {
  return static_cast<uint16_t>(1u << static_cast<unsigned>(kind));
}

// The commands that look without writing read only the arguments their row
// names; any other is refused, naming it, before anything is touched.
struct InspectingCommandRow {
  Command command;
  ParseOutcome refusal;  // for an argument the command does not read
  uint16_t reads;        // argument_bit of each kind the command reads
};

inline constexpr InspectingCommandRow kInspectingCommands[] = {
    {Command::kShow, ParseOutcome::kNotWithShow,
     argument_bit(ArgumentKind::kExeName) | argument_bit(ArgumentKind::kOutName) |
         argument_bit(ArgumentKind::kUtf8) | argument_bit(ArgumentKind::kShow)},
    {Command::kCheck, ParseOutcome::kNotWithCheck,
     argument_bit(ArgumentKind::kCfgName) | argument_bit(ArgumentKind::kCheck)},
};

// Reads argv[1] .. argv[argc - 1] into *options, which starts from its
// initial values. -h, -?, --help and --version stop the reading at once, and
// so does an unknown option (refused); once all arguments are read, an
// inspecting command is refused the first argument it does not read, then
// the direct line is checked, in the order of ParseOutcome. *refused is set to
// the argument a refusal names, and left alone otherwise. Given a converter
// (the user's terminal is UTF-8), a direct line that is valid UTF-8 with a
// character beyond ASCII is converted to Shift-JIS, as a UTF-8 file is, and
// its 79 bytes are counted after the conversion.
ParseOutcome parse_command_line(int argc, const char* const* argv, RunOptions* options,
                                std::string_view* refused,
                                platform::CodePage932* utf8_converter = nullptr);

// Whether any argument is the long option of an inspecting command: their
// standard output is their data, so even a refusal of such a command line
// is told on standard error.
bool names_inspecting_command(int argc, const char* const* argv);

// The message that tells a refusal; its "%s", where it has one, is *refused.
// REQUIRES: outcome is not kRun.
Message refusal_message(ParseOutcome outcome);

// The value of -d or -t: blanks and tabs skipped, one '+' or '-', decimal
// digits up to the first other character, negated after '-', modulo 65536.
// No digits give 0.
uint16_t read_option_number(std::string_view value);

}  // namespace customizer

#endif  // CUSTOMIZER_COMMAND_LINE_H_
