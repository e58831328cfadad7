// Turning the customizer's arguments into RunOptions, by one table of
// options. A letter option starts with '-' or '/', takes its letter in either
// case and its value glued to it; a word option ("--help") is the whole
// argument, compared exactly, and a word with a value ("--time=...") the
// argument's start. Any other argument is the direct configuration line, or,
// after --keys, a key's name. An argument that is not understood, or a direct line that could not
// do what was meant, is refused before anything is touched. The usage text
// walks the same table.
#ifndef CUSTOMIZER_COMMAND_LINE_H_
#define CUSTOMIZER_COMMAND_LINE_H_

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "customizer/messages.h"
#include "customizer/run_options.h"
#include "platform/code_page_932.h"
#include "platform/dos_time.h"

namespace customizer {

enum class ParseOutcome : uint8_t {
  kRun,                      // *options holds what to do
  kUnknownOption,            // an option that no row names; *refused is it
  kNameMissing,              // a name option with nothing after the letter; *refused is it
  kDirectLineTwice,          // more than one non-option argument
  kDirectLineWithReset,      // a direct line and -r
  kDirectLineTooLong,        // the direct line has more than 79 characters
  kDirectLineUnconvertible,  // the UTF-8 direct line holds a character without Shift-JIS;
                             // *refused is it
  kDirectLineNoKey,          // no key or section start takes the direct line; *refused is it
  kNotWithShow,              // --show with an argument it does not read; *refused is it
  kNotWithCheck,             // --check with an argument it does not read; *refused is it
  kOutputWithoutShow,        // -o, --utf8 or --force without --show; *refused is it
  kNotWithKeys,              // --keys with an argument it does not read; *refused is it
  kNotWithStamp,             // --stamp with an argument it does not read; *refused is it
  kTimeInvalid,              // --time= without a date and time it takes; *refused is it
  kNotWithTime,              // --time with -d or -t, or with --stamp's -i; *refused is that
  kTimeWithoutReset,         // --time in a patch without -r; *refused is it
};

// The message that tells each refusal, row i for the ParseOutcome of value i.
struct RefusalRow {
  ParseOutcome outcome;
  Message message;
};
inline constexpr RefusalRow kRefusals[] = {
    {ParseOutcome::kRun, Message::kUnknownOption},  // not a refusal: never printed
    {ParseOutcome::kUnknownOption, Message::kUnknownOption},
    {ParseOutcome::kNameMissing, Message::kNameMissing},
    {ParseOutcome::kDirectLineTwice, Message::kDirectLineTwice},
    {ParseOutcome::kDirectLineWithReset, Message::kDirectLineWithReset},
    {ParseOutcome::kDirectLineTooLong, Message::kDirectLineTooLong},
    {ParseOutcome::kDirectLineUnconvertible, Message::kDirectLineUnconvertible},
    {ParseOutcome::kDirectLineNoKey, Message::kDirectLineNoKey},
    {ParseOutcome::kNotWithShow, Message::kNotWithShow},
    {ParseOutcome::kNotWithCheck, Message::kNotWithCheck},
    {ParseOutcome::kOutputWithoutShow, Message::kOutputWithoutShow},
    {ParseOutcome::kNotWithKeys, Message::kNotWithKeys},
    {ParseOutcome::kNotWithStamp, Message::kNotWithStamp},
    {ParseOutcome::kTimeInvalid, Message::kTimeInvalid},
    {ParseOutcome::kNotWithTime, Message::kNotWithTime},
    {ParseOutcome::kTimeWithoutReset, Message::kTimeWithoutReset},
};
constexpr bool refusals_in_order() {
  for (size_t i = 0; i < std::size(kRefusals); ++i) {
    if (static_cast<size_t>(kRefusals[i].outcome) != i) return false;
  }
  return std::size(kRefusals) == static_cast<size_t>(ParseOutcome::kTimeWithoutReset) + 1;
}
static_assert(refusals_in_order());

// How an argument is spelled to be an option's.
enum class OptionForm : uint8_t {
  kLetter,     // '-' or '/' and one of the row's letters; what follows is its value
  kWord,       // the whole argument, exactly
  kWordValue,  // the row's word ("--time=") and its value, or the word without its '='
  kOperand,    // neither '-' nor '/' first: the direct line, or a name after --keys
};

// What an option takes from its argument.
enum class OptionValue : uint8_t {
  kNone,    // nothing: what follows a letter is ignored (-rX is -r)
  kName,    // a file name glued to the letter (-eFOO.EXE); without it the option is refused
  kNumber,  // a DOS date or time word glued to the letter (read_option_number)
  kLine,    // the argument itself, checked once all arguments are read
  kStamp,   // a date and time after the word (platform/dos_time_text.h); else refused
  kNames,   // nothing itself: every later operand is a name, not the direct line
};

constexpr uint8_t command_bit(Command command) {
  return static_cast<uint8_t>(1u << static_cast<unsigned>(command));
}
inline constexpr uint8_t kEveryCommand = 0xFF;

// One option of the command line: how it is spelled, what it takes, what it
// sets, which commands read it and what is said when the command does not.
// A new option is a row here (and, where it has one, its usage line in
// messages.h).
struct OptionRow {
  std::string_view spelling;  // kLetter: its letter in each case ("eE"); kWord: the argument
  OptionForm form;
  OptionValue value;
  std::string RunOptions::*name = nullptr;                         // kName: the text it sets
  uint16_t RunOptions::*number = nullptr;                          // kNumber: the word it sets
  std::optional<platform::DosStamp> RunOptions::*stamp = nullptr;  // kStamp: the stamp it sets
  bool RunOptions::*flag = nullptr;                                // kNone: set when it is given
  std::optional<Command> command = {};  // the command it asks for; the last one given wins
  bool ends_reading = false;            // later arguments are not looked at (-h)
  uint8_t read_by = kEveryCommand;      // command_bit of each command that reads it
  // Said of this option when the command does not read it and refuses
  // nothing itself (a patch: `-o` is only for --show).
  ParseOutcome refusal = ParseOutcome::kRun;
  // A command of its own: it refuses, with this, every argument it does not
  // read.
  ParseOutcome refuses_others = ParseOutcome::kRun;
  // Standard output is the data of a command line that names it, so that
  // every message of such a line (a refusal included) goes to standard error.
  bool output_is_data = false;
  // A command line that names it tries a patch, and any trouble of it, a
  // refusal included, ends it with the status of trouble (roxcust_main.cc).
  bool dry_run = false;
  std::optional<Message> usage = {};  // its line after the ten original lines of the usage text
};

inline constexpr uint8_t kReadByPatch = command_bit(Command::kPatch);
inline constexpr uint8_t kReadByShow = command_bit(Command::kShow);
inline constexpr uint8_t kReadByCheck = command_bit(Command::kCheck);
inline constexpr uint8_t kReadByKeys = command_bit(Command::kKeys);
inline constexpr uint8_t kReadByStamp = command_bit(Command::kStamp);

// In the order of the usage lines that the rows give.
inline constexpr OptionRow kOptions[] = {
    {.spelling = "eE",
     .form = OptionForm::kLetter,
     .value = OptionValue::kName,
     .name = &RunOptions::exe_name,
     .read_by = kReadByPatch | kReadByShow | kReadByStamp},
    {.spelling = "iI",
     .form = OptionForm::kLetter,
     .value = OptionValue::kName,
     .name = &RunOptions::cfg_name,
     .read_by = kReadByPatch | kReadByCheck | kReadByStamp},
    {.spelling = "oO",
     .form = OptionForm::kLetter,
     .value = OptionValue::kName,
     .name = &RunOptions::out_name,
     .read_by = kReadByShow,
     .refusal = ParseOutcome::kOutputWithoutShow},
    {.spelling = "dD",
     .form = OptionForm::kLetter,
     .value = OptionValue::kNumber,
     .number = &RunOptions::stamp_date,
     .read_by = kReadByPatch},
    {.spelling = "tT",
     .form = OptionForm::kLetter,
     .value = OptionValue::kNumber,
     .number = &RunOptions::stamp_time,
     .read_by = kReadByPatch},
    {.spelling = "rR",
     .form = OptionForm::kLetter,
     .value = OptionValue::kNone,
     .flag = &RunOptions::reset_requested,
     .read_by = kReadByPatch},
    {.spelling = "hH?",
     .form = OptionForm::kLetter,
     .value = OptionValue::kNone,
     .command = Command::kUsage,
     .ends_reading = true},
    {.spelling = "--show",
     .form = OptionForm::kWord,
     .value = OptionValue::kNone,
     .command = Command::kShow,
     .read_by = kReadByShow,
     .refuses_others = ParseOutcome::kNotWithShow,
     .output_is_data = true,
     .usage = Message::kUsageShow},
    {.spelling = "--force",
     .form = OptionForm::kWord,
     .value = OptionValue::kNone,
     .flag = &RunOptions::replace_output,
     .read_by = kReadByShow,
     .refusal = ParseOutcome::kOutputWithoutShow,
     .usage = Message::kUsageForce},
    {.spelling = "--check",
     .form = OptionForm::kWord,
     .value = OptionValue::kNone,
     .command = Command::kCheck,
     .read_by = kReadByCheck,
     .refuses_others = ParseOutcome::kNotWithCheck,
     .output_is_data = true,
     .usage = Message::kUsageCheck},
    {.spelling = "--keys",
     .form = OptionForm::kWord,
     .value = OptionValue::kNames,
     .command = Command::kKeys,
     .read_by = kReadByKeys,
     .refuses_others = ParseOutcome::kNotWithKeys,
     .output_is_data = true,
     .usage = Message::kUsageKeys},
    {.spelling = "--diff",
     .form = OptionForm::kWord,
     .value = OptionValue::kNone,
     .flag = &RunOptions::dry_run,
     .read_by = kReadByPatch | kReadByStamp,
     .output_is_data = true,
     .dry_run = true,
     .usage = Message::kUsageDiff},
    {.spelling = "--time=",
     .form = OptionForm::kWordValue,
     .value = OptionValue::kStamp,
     .stamp = &RunOptions::typed_stamp,
     .read_by = kReadByPatch | kReadByStamp,
     .usage = Message::kUsageTypedTime},
    {.spelling = "--stamp",
     .form = OptionForm::kWord,
     .value = OptionValue::kNone,
     .command = Command::kStamp,
     .read_by = kReadByStamp,
     .refuses_others = ParseOutcome::kNotWithStamp,
     .usage = Message::kUsageStamp},
    {.spelling = "--help",
     .form = OptionForm::kWord,
     .value = OptionValue::kNone,
     .command = Command::kUsage,
     .ends_reading = true,
     .usage = Message::kUsageLongHelp},
    {.spelling = "--version",
     .form = OptionForm::kWord,
     .value = OptionValue::kNone,
     .command = Command::kVersion,
     .ends_reading = true,
     .usage = Message::kUsageVersion},
    {.spelling = "--utf8",
     .form = OptionForm::kWord,
     .value = OptionValue::kNone,
     .flag = &RunOptions::show_utf8,
     .read_by = kReadByShow,
     .refusal = ParseOutcome::kOutputWithoutShow},
    {.spelling = {},
     .form = OptionForm::kOperand,
     .value = OptionValue::kLine,
     .read_by = kReadByPatch,
     .usage = Message::kUsageDirectLineKeeps},
};

// The table's own rules, checked as it is compiled: a row sets what its
// value needs, a word is "--" and a name, no two rows share a spelling, one
// row takes the direct line, and whatever a patch does not read is either a
// command of its own or says why it is refused.
constexpr bool option_row_is_whole(const OptionRow& row) {
  const int targets = (row.name != nullptr) + (row.number != nullptr) + (row.stamp != nullptr) +
                      (row.flag != nullptr);
  switch (row.value) {
    case OptionValue::kName:
      if (targets != 1 || row.name == nullptr) return false;
      break;
    case OptionValue::kLine:  // taken once all arguments are read: by the parser itself
      if (targets != 0) return false;
      break;
    case OptionValue::kNumber:
      if (targets != 1 || row.number == nullptr) return false;
      break;
    case OptionValue::kStamp:
      if (targets != 1 || row.stamp == nullptr || row.form != OptionForm::kWordValue) {
        return false;
      }
      break;
    case OptionValue::kNames:  // the names go where the parser puts them
      if (targets != 0 || !row.command.has_value()) return false;
      break;
    case OptionValue::kNone:
      if (targets != (row.flag != nullptr) || (row.flag == nullptr) == !row.command.has_value()) {
        return false;
      }
      break;
  }
  if ((row.value == OptionValue::kLine) != (row.form == OptionForm::kOperand)) return false;
  if ((row.form == OptionForm::kWord || row.form == OptionForm::kWordValue) &&
      (row.spelling.size() < 3 || row.spelling.substr(0, 2) != "--")) {
    return false;
  }
  if ((row.form == OptionForm::kWordValue) != row.spelling.ends_with('=')) return false;
  if (row.dry_run && !row.output_is_data) return false;
  if (row.form == OptionForm::kLetter &&
      (row.spelling.empty() || row.spelling.find_first_of("-/") != std::string_view::npos)) {
    return false;
  }
  if (row.refuses_others != ParseOutcome::kRun && !row.command.has_value()) return false;
  const bool read_by_patch = (row.read_by & command_bit(Command::kPatch)) != 0;
  return read_by_patch || row.command.has_value() || row.refusal != ParseOutcome::kRun;
}
constexpr bool options_are_whole() {
  int operands = 0;
  for (size_t i = 0; i < std::size(kOptions); ++i) {
    const OptionRow& row = kOptions[i];
    if (!option_row_is_whole(row)) return false;
    if (row.form == OptionForm::kOperand) ++operands;
    for (size_t j = 0; j < i; ++j) {
      const OptionRow& earlier = kOptions[j];
      if (earlier.form != row.form) continue;
      if (row.form != OptionForm::kLetter && earlier.spelling == row.spelling) return false;
      if (row.form == OptionForm::kLetter &&
          earlier.spelling.find_first_of(row.spelling) != std::string_view::npos) {
        return false;
      }
    }
  }
  return operands == 1;
}
static_assert(options_are_whole());

// The row that `argument` is an option or the direct line of, or null for an
// option that no row names.
const OptionRow* find_option(std::string_view argument);

// Reads argv[1] .. argv[argc - 1] into *options, which starts from its
// initial values. A row that ends the reading (-h, -?, --help, --version)
// stops it at once, and so does an unknown option, a name option without
// its name or a --time= without a date and time it takes (refused). After
// --keys every argument that is not an option is a name for
// options->key_names. Once all arguments are read, the first argument that
// the command does not read is refused, then what --time leaves no room for
// (-d, -t, --stamp's -i, a patch without -r), then the direct line is
// checked, in the order of ParseOutcome. *refused is set to the argument a refusal names,
// and left alone otherwise. Given a converter (the user's terminal is UTF-8),
// a direct line that is valid UTF-8 with a character beyond ASCII is
// converted to Shift-JIS, as a UTF-8 file is, and its 79 bytes are counted
// after the conversion.
ParseOutcome parse_command_line(int argc, const char* const* argv, RunOptions* options,
                                std::string_view* refused,
                                platform::CodePage932* utf8_converter = nullptr);

// Whether any argument is an option whose command line keeps standard
// output for its data (--show, --check, --keys, --diff), so that even a
// refusal of such a command line is told on standard error.
bool names_inspecting_command(int argc, const char* const* argv);

// Whether any argument asks for a dry run (--diff), looked for before
// anything is refused: its trouble of any kind has its own exit status.
bool names_dry_run(int argc, const char* const* argv);

// The message that tells a refusal; its "%s", where it has one, is *refused.
// REQUIRES: outcome is not kRun.
constexpr Message refusal_message(ParseOutcome outcome) {
  return kRefusals[static_cast<size_t>(outcome)].message;
}

// The value of -d or -t: blanks and tabs skipped, one '+' or '-', decimal
// digits up to the first other character, negated after '-', modulo 65536.
// No digits give 0.
uint16_t read_option_number(std::string_view value);

// The usage text to `err`: the ten lines the tool has always printed,
// unchanged, then the line of each row that has one, in the table's order.
// Returns 0, or the error number of a failed write.
int print_usage(std::FILE* err, platform::MessageEncoding encoding);

}  // namespace customizer

#endif  // CUSTOMIZER_COMMAND_LINE_H_
