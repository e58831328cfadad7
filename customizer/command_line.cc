// Parsing of the customizer's command line.
#include "customizer/command_line.h"

#include <cstring>
#include <iterator>

#include "customizer/config/setting_keys.h"

namespace customizer {
namespace {

const LongOptionRow* find_long_option(std::string_view argument) {
  for (const LongOptionRow& row : kLongOptions) {
    if (row.name == argument) return &row;
  }
  return nullptr;
}

ArgumentKind kind_of_command(Command command) {
  switch (command) {
    case Command::kShow:
      return ArgumentKind::kShow;
    case Command::kCheck:
      return ArgumentKind::kCheck;
    case Command::kPatch:
    case Command::kUsage:
    case Command::kVersion:
      break;
  }
  return ArgumentKind::kOther;
}

// One option argument into *options. False when it names no option. Sets
// *stop when the reading ends with it, and *kind to what it gives.
bool read_option(const char* argument, RunOptions* options, bool* stop, ArgumentKind* kind) {
  *kind = ArgumentKind::kOther;
  if (argument[0] == '-' && argument[1] == '-') {
    if (argument == kUtf8Option) {
      options->show_utf8 = true;
      *kind = ArgumentKind::kUtf8;
      return true;
    }
    const LongOptionRow* row = find_long_option(argument);
    if (row == nullptr) return false;
    options->command = row->command;
    *stop = row->ends_reading;
    *kind = kind_of_command(row->command);
    return true;
  }
  const std::string_view value = argument[1] != '\0' ? argument + 2 : "";
  switch (argument[1]) {
    case 'e':
    case 'E':
      options->exe_name = value;
      *kind = ArgumentKind::kExeName;
      return true;
    case 'i':
    case 'I':
      options->cfg_name = value;
      *kind = ArgumentKind::kCfgName;
      return true;
    case 'o':
    case 'O':
      options->out_name = value;
      *kind = ArgumentKind::kOutName;
      return true;
    case 'd':
    case 'D':
      options->stamp_date = read_option_number(value);
      *kind = ArgumentKind::kDate;
      return true;
    case 't':
    case 'T':
      options->stamp_time = read_option_number(value);
      *kind = ArgumentKind::kTime;
      return true;
    case 'r':
    case 'R':
      options->reset_requested = true;  // anything after the letter is ignored
      *kind = ArgumentKind::kReset;
      return true;
    case 'h':
    case 'H':
    case '?':
      options->command = Command::kUsage;
      *stop = true;
      return true;
    default:
      return false;  // another letter, or none: '-' or '/' alone
  }
}

// A typed line that a UTF-8 terminal gave as such: UTF-8 throughout, with a
// character beyond ASCII.
bool is_utf8_beyond_ascii(std::string_view line) {
  for (const char c : line) {
    if (static_cast<uint8_t>(c) >= 0x80) return platform::is_valid_utf8(line);
  }
  return false;
}

const InspectingCommandRow* find_inspecting_command(Command command) {
  for (const InspectingCommandRow& row : kInspectingCommands) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

}  // namespace

bool names_inspecting_command(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const LongOptionRow* row = find_long_option(argv[i]);
    if (row != nullptr && find_inspecting_command(row->command) != nullptr) return true;
  }
  return false;
}

Message refusal_message(ParseOutcome outcome) {
  switch (outcome) {
    case ParseOutcome::kUnknownOption:
      return Message::kUnknownOption;
    case ParseOutcome::kNameMissing:
      return Message::kNameMissing;
    case ParseOutcome::kDirectLineTwice:
      return Message::kDirectLineTwice;
    case ParseOutcome::kDirectLineWithReset:
      return Message::kDirectLineWithReset;
    case ParseOutcome::kDirectLineTooLong:
      return Message::kDirectLineTooLong;
    case ParseOutcome::kDirectLineUnconvertible:
      return Message::kDirectLineUnconvertible;
    case ParseOutcome::kDirectLineNoKey:
      return Message::kDirectLineNoKey;
    case ParseOutcome::kNotWithShow:
      return Message::kNotWithShow;
    case ParseOutcome::kNotWithCheck:
      return Message::kNotWithCheck;
    case ParseOutcome::kOutputWithoutShow:
      return Message::kOutputWithoutShow;
    case ParseOutcome::kRun:
      break;
  }
  return Message::kUnknownOption;  // not reached: kRun is no refusal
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
  // The first argument of each kind, for the inspecting commands' refusals.
  const char* first_of_kind[static_cast<size_t>(ArgumentKind::kOther) + 1] = {};
  int first_index[std::size(first_of_kind)] = {};
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    ArgumentKind kind = ArgumentKind::kDirectLine;
    if (argument[0] != '-' && argument[0] != '/') {
      direct_line = argument;
      ++direct_lines;
    } else {
      bool stop = false;
      if (!read_option(argument, options, &stop, &kind)) {
        *refused = argument;
        return ParseOutcome::kUnknownOption;
      }
      // A blank between the letter and the name leaves the option without
      // it; an empty name would be looked for as a file.
      if ((kind == ArgumentKind::kExeName || kind == ArgumentKind::kCfgName ||
           kind == ArgumentKind::kOutName) &&
          argument[2] == '\0') {
        *refused = argument;
        return ParseOutcome::kNameMissing;
      }
      if (stop) return ParseOutcome::kRun;
    }
    const size_t k = static_cast<size_t>(kind);
    if (first_of_kind[k] == nullptr) {
      first_of_kind[k] = argument;
      first_index[k] = i;
    }
  }

  if (const InspectingCommandRow* row = find_inspecting_command(options->command)) {
    const char* unread = nullptr;
    int unread_index = argc;
    for (size_t k = 0; k < std::size(first_of_kind); ++k) {
      const bool read = (row->reads & argument_bit(static_cast<ArgumentKind>(k))) != 0;
      if (read || first_of_kind[k] == nullptr || first_index[k] >= unread_index) continue;
      unread = first_of_kind[k];
      unread_index = first_index[k];
    }
    if (unread != nullptr) {
      *refused = unread;
      return row->refusal;
    }
  } else {
    // Where the shown configuration goes and in what: nothing else has one.
    const char* out = first_of_kind[static_cast<size_t>(ArgumentKind::kOutName)];
    const char* utf8 = first_of_kind[static_cast<size_t>(ArgumentKind::kUtf8)];
    const size_t out_index = static_cast<size_t>(ArgumentKind::kOutName);
    const size_t utf8_index = static_cast<size_t>(ArgumentKind::kUtf8);
    if (out != nullptr && (utf8 == nullptr || first_index[out_index] < first_index[utf8_index])) {
      *refused = out;
      return ParseOutcome::kOutputWithoutShow;
    }
    if (utf8 != nullptr) {
      *refused = utf8;
      return ParseOutcome::kOutputWithoutShow;
    }
  }
  if (direct_line == nullptr) return ParseOutcome::kRun;

  // The usual slips end here rather than in a patch that does nothing: a
  // value written apart from its letter ("-d 7489"), a key without "ROX@".
  if (direct_lines > 1) return ParseOutcome::kDirectLineTwice;
  if (options->reset_requested) return ParseOutcome::kDirectLineWithReset;
  const std::string_view typed(direct_line);
  std::memset(options->direct_line, 0, kDirectLineSize);
  size_t length = typed.size();
  if (utf8_converter != nullptr && is_utf8_beyond_ascii(typed)) {
    // Converted into the line's own buffer, with room to tell a line too long.
    const platform::Conversion converted = utf8_converter->utf8_to_shift_jis(
        typed, std::span<char>(options->direct_line, kDirectLineMaxChars + 1));
    if (converted.result == platform::ConversionResult::kUnconvertible) {
      *refused = typed.substr(converted.offset, converted.character_length);
      return ParseOutcome::kDirectLineUnconvertible;
    }
    if (converted.result != platform::ConversionResult::kOk) {
      return ParseOutcome::kDirectLineTooLong;  // no room left: longer than 79
    }
    length = converted.length;
    if (length > kDirectLineMaxChars) return ParseOutcome::kDirectLineTooLong;
  } else {
    if (length > kDirectLineMaxChars) return ParseOutcome::kDirectLineTooLong;
    std::memcpy(options->direct_line, direct_line, length);
  }
  options->direct_line[length] = '\n';
  options->has_direct_line = true;
  if (!line_has_key(std::string_view(options->direct_line, length + 1))) {
    *refused = direct_line;
    return ParseOutcome::kDirectLineNoKey;
  }
  return ParseOutcome::kRun;
}

}  // namespace customizer
