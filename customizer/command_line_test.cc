// The customizer's command line: option letters and prefixes, values glued to
// the letter, the stop at -h, later values replacing earlier ones, the direct
// line and its length, and the reading of -d and -t numbers.
#include "customizer/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace customizer {
namespace {

struct Parsed {
  ParseOutcome outcome;
  RunOptions options;
};

Parsed parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"roxcust"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  Parsed parsed{ParseOutcome::kRun, RunOptions{}};
  parsed.outcome = parse_command_line(static_cast<int>(argv.size()), argv.data(), &parsed.options);
  return parsed;
}

std::string joined(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& arg : args) out += "[" + arg + "]";
  return out;
}

TEST(CommandLineTest, NoArgumentsMeansFileModeWithDefaultNames) {
  const Parsed parsed = parse({});
  EXPECT_EQ(ParseOutcome::kRun, parsed.outcome);
  EXPECT_EQ("ROX.EXE", parsed.options.exe_name);
  EXPECT_EQ("ROX.CFG", parsed.options.cfg_name);
  EXPECT_FALSE(parsed.options.has_direct_line);
  EXPECT_FALSE(parsed.options.reset_requested);
  EXPECT_EQ(0, parsed.options.stamp_date);
  EXPECT_EQ(0, parsed.options.stamp_time);
  EXPECT_EQ(std::string(kDirectLineSize, '\0'),
            std::string(parsed.options.direct_line, kDirectLineSize));
}

TEST(CommandLineTest, Options) {
  static const struct {
    std::vector<std::string> args;
    std::string exe_name;
    std::string cfg_name;
    std::string direct_line;  // empty: none
    bool reset;
    uint16_t date;
    uint16_t time;
  } kCases[] = {
      {{"-eFOO.EXE"}, "FOO.EXE", "ROX.CFG", "", false, 0, 0},
      {{"-EFOO.EXE", "/Ibar\\X.CFG"}, "FOO.EXE", "bar\\X.CFG", "", false, 0, 0},
      {{"/eA.EXE", "-eB.EXE"}, "B.EXE", "ROX.CFG", "", false, 0, 0},
      // A blank between letter and value: the name is empty, the value is a direct line.
      {{"-e", "FOO.EXE"}, "", "ROX.CFG", "FOO.EXE\n", false, 0, 0},
      {{"-r", "-d7489", "-t24576"}, "ROX.EXE", "ROX.CFG", "", true, 7489, 24576},
      {{"/Rnonsense", "/D7489", "/T24576", "-d1", "-t2"}, "ROX.EXE", "ROX.CFG", "", true, 1, 2},
      {{"-d-1", "-t65537"}, "ROX.EXE", "ROX.CFG", "", false, 65535, 1},
      // Unknown letters and bare prefixes are ignored.
      {{"-", "/", "-x", "-Zebra", "/1"}, "ROX.EXE", "ROX.CFG", "", false, 0, 0},
      {{"ROX@TAB=8", "-eX", "ROX@TAB=4"}, "X", "ROX.CFG", "ROX@TAB=4\n", false, 0, 0},
      {{"ROX@TAB=8", "-r", "-d7489"}, "ROX.EXE", "ROX.CFG", "ROX@TAB=8\n", true, 7489, 0},
      {{""}, "ROX.EXE", "ROX.CFG", "\n", false, 0, 0},
      {{"ROX@EDITOR=\x83\x5C\x95\x5C"},
       "ROX.EXE",
       "ROX.CFG",
       "ROX@EDITOR=\x83\x5C\x95\x5C\n",
       false,
       0,
       0},
      {{std::string(79, 'a')}, "ROX.EXE", "ROX.CFG", std::string(79, 'a') + "\n", false, 0, 0},
      // Only the last direct line counts, so only its length matters.
      {{std::string(80, 'a'), "short"}, "ROX.EXE", "ROX.CFG", "short\n", false, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    const Parsed parsed = parse(c.args);
    ASSERT_EQ(ParseOutcome::kRun, parsed.outcome);
    const RunOptions& o = parsed.options;
    EXPECT_EQ(c.exe_name, o.exe_name);
    EXPECT_EQ(c.cfg_name, o.cfg_name);
    EXPECT_EQ(!c.direct_line.empty(), o.has_direct_line);
    std::string expected_line = c.direct_line;
    expected_line.resize(kDirectLineSize, '\0');  // zero bytes behind the line
    EXPECT_EQ(expected_line, std::string(o.direct_line, kDirectLineSize));
    EXPECT_EQ(c.reset, o.reset_requested);
    EXPECT_EQ(c.date, o.stamp_date);
    EXPECT_EQ(c.time, o.stamp_time);
  }
}

TEST(CommandLineTest, HelpStopsAtOnceAndLengthIsCheckedLast) {
  static const struct {
    std::vector<std::string> args;
    ParseOutcome expected;
  } kCases[] = {
      {{"-h"}, ParseOutcome::kShowUsage},
      {{"/?"}, ParseOutcome::kShowUsage},
      {{"-help"}, ParseOutcome::kShowUsage},
      {{"-eFOO.EXE", "ROX@TAB=8", "-r", "/H"}, ParseOutcome::kShowUsage},
      {{std::string(80, 'a'), "-?"}, ParseOutcome::kShowUsage},
      {{"-h", std::string(80, 'a')}, ParseOutcome::kShowUsage},
      {{std::string(80, 'a')}, ParseOutcome::kDirectLineTooLong},
      {{"short", std::string(200, 'a'), "-r"}, ParseOutcome::kDirectLineTooLong},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    EXPECT_EQ(c.expected, parse(c.args).outcome);
  }
}

TEST(CommandLineTest, HelpLeavesLaterArgumentsUnread) {
  const Parsed parsed = parse({"-eA.EXE", "-h", "-eB.EXE", "ROX@TAB=8"});
  EXPECT_EQ(ParseOutcome::kShowUsage, parsed.outcome);
  EXPECT_EQ("A.EXE", parsed.options.exe_name);
  EXPECT_FALSE(parsed.options.has_direct_line);
}

TEST(CommandLineTest, OptionNumbers) {
  static const struct {
    const char* value;
    uint16_t expected;
  } kCases[] = {
      {"", 0},
      {"0", 0},
      {"7489", 7489},
      {" \t 12", 12},
      {"+7", 7},
      {"-1", 65535},
      {"-65535", 1},
      {"65535", 65535},
      {"65536", 0},
      {"65537", 1},
      {"123456789012", 6676},
      {"12abc", 12},
      {"abc", 0},
      {"- 5", 0},
      {"+-5", 0},
      {" -3x", 65533},
      {"\n5", 0},
      {"1 2", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.expected, read_option_number(c.value));
  }
}

}  // namespace
}  // namespace customizer
