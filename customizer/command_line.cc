// Parsing of the customizer's command line: each argument is found in the
// table of options, what it sets is taken, and once all are read the table
// tells what the chosen command refuses.
#include "customizer/command_line.h"

#include <span>

#include "customizer/config/setting_keys.h"
#include "platform/dos_time_text.h"

namespace customizer {
namespace {

bool is_option_argument(std::string_view argument) {
  return !argument.empty() && (argument[0] == '-' || argument[0] == '/');
}

bool row_spells(const OptionRow& row, std::string_view argument) {
  switch (row.form) {
    case OptionForm::kWord:
      return argument == row.spelling;
    case OptionForm::kWordValue:  // "--time" alone is the word without its value
      return argument.starts_with(row.spelling) ||
             argument == row.spelling.substr(0, row.spelling.size() - 1);
    case OptionForm::kLetter:
      return is_option_argument(argument) && argument.size() >= 2 &&
             row.spelling.find(argument[1]) != std::string_view::npos;
    case OptionForm::kOperand:
      return !is_option_argument(argument);
  }
  return false;
}

// What `argument` of `row` sets in *options. A letter's value is what
// follows it, a word's what follows its '='. False for a value the row
// cannot take: a date and time that is none.
bool take_option(const OptionRow& row, std::string_view argument, RunOptions* options) {
  switch (row.value) {
    case OptionValue::kName:
      options->*row.name = argument.substr(2);
      break;
    case OptionValue::kNumber:
      options->*row.number = read_option_number(argument.substr(2));
      break;
    case OptionValue::kStamp: {
      platform::DosStamp stamp;
      if (argument.size() < row.spelling.size() ||
          !platform::parse_dos_stamp_text(argument.substr(row.spelling.size()), &stamp)) {
        return false;
      }
      options->*row.stamp = stamp;
      break;
    }
    case OptionValue::kNone:
      if (row.flag != nullptr) options->*row.flag = true;
      break;
    case OptionValue::kLine:
    case OptionValue::kNames:
      break;
  }
  if (row.command.has_value()) options->command = *row.command;
  return true;
}

// The row that asks for `command` and refuses what it does not read, or
// null when the command refuses nothing itself.
const OptionRow* inspecting_row(Command command) {
  for (const OptionRow& row : kOptions) {
    if (row.command == command && row.refuses_others != ParseOutcome::kRun) return &row;
  }
  return nullptr;
}

// A typed line that a UTF-8 terminal gave as such: UTF-8 throughout, with a
// character beyond ASCII.
bool is_utf8_beyond_ascii(std::string_view line) {
  for (const char c : line) {
    if (static_cast<uint8_t>(c) >= 0x80) return platform::is_valid_utf8(line);
  }
  return false;
}

// The direct line `typed` into options->direct_line, in Shift-JIS where the
// converter is given and it is UTF-8, and checked.
ParseOutcome take_direct_line(const char* typed_line, RunOptions* options,
                              std::string_view* refused, platform::CodePage932* utf8_converter) {
  const std::string_view typed(typed_line);
  std::string& line = options->direct_line;
  if (utf8_converter != nullptr && is_utf8_beyond_ascii(typed)) {
    // With room to tell a line too long.
    line.assign(kDirectLineMaxChars + 1, '\0');
    const platform::Conversion converted =
        utf8_converter->utf8_to_shift_jis(typed, std::span<char>(line.data(), line.size()));
    if (converted.result == platform::ConversionResult::kUnconvertible) {
      line.clear();
      *refused = typed.substr(converted.offset, converted.character_length);
      return ParseOutcome::kDirectLineUnconvertible;
    }
    line.resize(converted.result == platform::ConversionResult::kOk ? converted.length
                                                                    : line.size());
  } else {
    line = typed;
  }
  if (line.size() > kDirectLineMaxChars) {
    line.clear();
    return ParseOutcome::kDirectLineTooLong;
  }
  options->has_direct_line = true;
  if (!line_has_key(line + '\n')) {
    *refused = typed;
    return ParseOutcome::kDirectLineNoKey;
  }
  return ParseOutcome::kRun;
}

}  // namespace

const OptionRow* find_option(std::string_view argument) {
  for (const OptionRow& row : kOptions) {
    if (row_spells(row, argument)) return &row;
  }
  return nullptr;
}

bool names_inspecting_command(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const OptionRow* row = find_option(argv[i]);
    if (row != nullptr && row->output_is_data) return true;
  }
  return false;
}

bool names_dry_run(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const OptionRow* row = find_option(argv[i]);
    if (row != nullptr && row->dry_run) return true;
  }
  return false;
}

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

ParseOutcome parse_command_line(int argc, const char* const* argv, RunOptions* options,
                                std::string_view* refused, platform::CodePage932* utf8_converter) {
  const char* direct_line = nullptr;
  int direct_lines = 0;
  int names_after = argc;  // the argument after which operands are names (--keys)
  // What --time leaves no room for: the first -d or -t, the first -i.
  const char* stamp_word = nullptr;
  const char* cfg_named = nullptr;
  const char* time_typed = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const OptionRow* row = find_option(argument);
    if (row == nullptr) {
      *refused = argument;
      return ParseOutcome::kUnknownOption;
    }
    if (row->value == OptionValue::kLine) {
      if (i > names_after) {
        options->key_names.emplace_back(argument);
        continue;
      }
      direct_line = argv[i];
      ++direct_lines;
      continue;
    }
    // A blank between the letter and the name leaves the option without
    // it; an empty name would be looked for as a file.
    if (row->value == OptionValue::kName && argument.size() == 2) {
      *refused = argument;
      return ParseOutcome::kNameMissing;
    }
    if (!take_option(*row, argument, options)) {
      *refused = argument;
      return ParseOutcome::kTimeInvalid;
    }
    if (row->ends_reading) return ParseOutcome::kRun;
    if (row->value == OptionValue::kNames && names_after == argc) names_after = i;
    if (row->value == OptionValue::kNumber && stamp_word == nullptr) stamp_word = argv[i];
    if (row->name == &RunOptions::cfg_name && cfg_named == nullptr) cfg_named = argv[i];
    if (row->value == OptionValue::kStamp && time_typed == nullptr) time_typed = argv[i];
  }

  // The first argument that the command does not read: every row that the
  // arguments name is known by now. The names after --keys are its own.
  const OptionRow* own = inspecting_row(options->command);
  for (int i = 1; i < argc; ++i) {
    const OptionRow& row = *find_option(argv[i]);
    if ((row.read_by & command_bit(options->command)) != 0) continue;
    if (row.form == OptionForm::kOperand && i > names_after) continue;
    *refused = argv[i];
    return own != nullptr ? own->refuses_others : row.refusal;
  }

  // A date and time typed gives the stamp alone: words beside it, a
  // configuration file's time beside it, or a patch that takes no stamp
  // would leave a doubt which one counts.
  if (time_typed != nullptr) {
    const char* other = stamp_word;
    if (other == nullptr && options->command == Command::kStamp) other = cfg_named;
    if (other != nullptr) {
      *refused = other;
      return ParseOutcome::kNotWithTime;
    }
    if (options->command == Command::kPatch && !options->reset_requested) {
      *refused = time_typed;
      return ParseOutcome::kTimeWithoutReset;
    }
  }
  if (direct_line == nullptr) return ParseOutcome::kRun;

  // The usual slips end here rather than in a patch that does nothing: a
  // value written apart from its letter ("-d 7489"), a key without "ROX@".
  if (direct_lines > 1) return ParseOutcome::kDirectLineTwice;
  if (options->reset_requested) return ParseOutcome::kDirectLineWithReset;
  return take_direct_line(direct_line, options, refused, utf8_converter);
}

int print_usage(std::FILE* err, platform::MessageEncoding encoding) {
  std::string text;
  for (const Message line : kOriginalUsageLines) text += message_row(line).pattern(encoding);
  for (const OptionRow& row : kOptions) {
    if (row.usage.has_value()) text += message_row(*row.usage).pattern(encoding);
  }
  return platform::write_data(err, text);
}

}  // namespace customizer
