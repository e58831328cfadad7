// The customizer's command line: option letters and prefixes, values glued to
// the letter, the long options, the stop at -h, later values replacing
// earlier ones, the refusals and their order, and the reading of -d and -t
// numbers.
#include "customizer/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/roxcust_usage.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"

namespace customizer {
namespace {

struct Parsed {
  ParseOutcome outcome = ParseOutcome::kRun;
  RunOptions options;
  std::string refused = "(not set)";
};

Parsed parse(const std::vector<std::string>& args,
             platform::CodePage932* utf8_converter = nullptr) {
  std::vector<const char*> argv = {"roxcust"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  Parsed parsed;
  std::string_view refused = "(not set)";
  parsed.outcome = parse_command_line(static_cast<int>(argv.size()), argv.data(), &parsed.options,
                                      &refused, utf8_converter);
  parsed.refused = std::string(refused);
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
  EXPECT_EQ(Command::kPatch, parsed.options.command);
  EXPECT_EQ("ROX.EXE", parsed.options.exe_name);
  EXPECT_EQ("ROX.CFG", parsed.options.cfg_name);
  EXPECT_FALSE(parsed.options.has_direct_line);
  EXPECT_FALSE(parsed.options.reset_requested);
  EXPECT_EQ(0, parsed.options.stamp_date);
  EXPECT_EQ(0, parsed.options.stamp_time);
  EXPECT_EQ("", parsed.options.direct_line);
}

// From a UTF-8 terminal a direct line that is UTF-8 beyond ASCII is taken
// in Shift-JIS, its 79 bytes counted after the conversion; any other line,
// or any line from another terminal, as its bytes.
TEST(CommandLineTest, ATypedUtf8LineIsConvertedForAUtf8Terminal) {
  platform::CodePage932 converter;
  ASSERT_TRUE(converter.is_available());
  std::string kanji_utf8 = "a", kanji_sjis = "a";  // 79 bytes with the key, 110 in UTF-8
  for (int i = 0; i < 31; ++i) kanji_utf8 += "編", kanji_sjis += "\x95\xD2";
  const std::string key = "ROX@EDITTOPLINE=";
  const struct {
    const char* name;
    std::string typed;
    bool utf8_terminal;
    ParseOutcome outcome;
    std::string line;  // the direct line taken, or what the refusal names
  } kCases[] = {
      {"UTF-8", key + "編集", true, ParseOutcome::kRun, key + "\x95\xD2\x8F\x57"},
      {"UTF-8, another terminal", key + "編集", false, ParseOutcome::kRun, key + "編集"},
      {"Shift-JIS", key + "\x95\xD2\x8F\x57", true, ParseOutcome::kRun, key + "\x95\xD2\x8F\x57"},
      {"79 bytes once converted", key + kanji_utf8, true, ParseOutcome::kRun, key + kanji_sjis},
      {"80 bytes once converted", key + kanji_utf8 + "a", true, ParseOutcome::kDirectLineTooLong,
       "(not set)"},
      {"no Shift-JIS code", key + "編\U0001F600", true, ParseOutcome::kDirectLineUnconvertible,
       "\U0001F600"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Parsed parsed = parse({c.typed}, c.utf8_terminal ? &converter : nullptr);
    EXPECT_EQ(c.outcome, parsed.outcome);
    if (c.outcome == ParseOutcome::kRun) {
      EXPECT_EQ(c.line, parsed.options.direct_line);
    } else {
      EXPECT_EQ(c.line, parsed.refused);
    }
  }
}

TEST(CommandLineTest, Options) {
  const std::string longest = "ROX@EDITOR=" + std::string(68, 'a');
  static_assert(kDirectLineMaxChars == 79);
  const struct {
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
      {{"-r", "-d7489", "-t24576"}, "ROX.EXE", "ROX.CFG", "", true, 7489, 24576},
      {{"/Rnonsense", "/D7489", "/T24576", "-d1", "-t2"}, "ROX.EXE", "ROX.CFG", "", true, 1, 2},
      {{"-d-1", "-t65537"}, "ROX.EXE", "ROX.CFG", "", false, 65535, 1},
      // -d and -t do nothing beside a direct line, but are not refused.
      {{"ROX@TAB=8", "-eX", "-d7489"}, "X", "ROX.CFG", "ROX@TAB=8", false, 7489, 0},
      {{"rox@tab=x"}, "ROX.EXE", "ROX.CFG", "rox@tab=x", false, 0, 0},
      {{"[STARTCOMMAND]"}, "ROX.EXE", "ROX.CFG", "[STARTCOMMAND]", false, 0, 0},
      {{"[startautoextentcommand]"}, "ROX.EXE", "ROX.CFG", "[startautoextentcommand]", false, 0, 0},
      {{"ROX@EDITOR=\x83\x5C\x95\x5C"},
       "ROX.EXE",
       "ROX.CFG",
       "ROX@EDITOR=\x83\x5C\x95\x5C",
       false,
       0,
       0},
      {{longest}, "ROX.EXE", "ROX.CFG", longest, false, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    const Parsed parsed = parse(c.args);
    ASSERT_EQ(ParseOutcome::kRun, parsed.outcome);
    const RunOptions& o = parsed.options;
    EXPECT_EQ(Command::kPatch, o.command);
    EXPECT_EQ(c.exe_name, o.exe_name);
    EXPECT_EQ(c.cfg_name, o.cfg_name);
    EXPECT_EQ(!c.direct_line.empty(), o.has_direct_line);
    EXPECT_EQ(c.direct_line, o.direct_line);
    EXPECT_EQ(c.reset, o.reset_requested);
    EXPECT_EQ(c.date, o.stamp_date);
    EXPECT_EQ(c.time, o.stamp_time);
    EXPECT_EQ("(not set)", parsed.refused);
  }
}

// What ends the reading early, and what is refused once all is read: the
// first stop or refusal wins, and the direct line's checks come in order.
TEST(CommandLineTest, StopsAndRefusals) {
  using enum ParseOutcome;
  const std::string too_long = "ROX@EDITOR=" + std::string(69, 'a');
  const std::string not_set = "(not set)";
  const struct {
    std::vector<std::string> args;
    ParseOutcome outcome;
    Command command;
    std::string refused;
  } kCases[] = {
      {{"-h"}, kRun, Command::kUsage, not_set},
      {{"/?"}, kRun, Command::kUsage, not_set},
      {{"-help"}, kRun, Command::kUsage, not_set},
      {{"--help"}, kRun, Command::kUsage, not_set},
      {{"--version"}, kRun, Command::kVersion, not_set},
      {{"-eFOO.EXE", "ROX@TAB=8", "-r", "/H"}, kRun, Command::kUsage, not_set},
      // A stop leaves every later argument unread, refusals included.
      {{"-h", "-x", "a", "b"}, kRun, Command::kUsage, not_set},
      {{"--version", "--help"}, kRun, Command::kVersion, not_set},
      {{too_long, "-?"}, kRun, Command::kUsage, not_set},
      // Options that no letter or row names, refused where they stand.
      {{"-x"}, kUnknownOption, Command::kPatch, "-x"},
      {{"-"}, kUnknownOption, Command::kPatch, "-"},
      {{"/"}, kUnknownOption, Command::kPatch, "/"},
      {{"/1"}, kUnknownOption, Command::kPatch, "/1"},
      {{"--"}, kUnknownOption, Command::kPatch, "--"},
      {{"-v"}, kUnknownOption, Command::kPatch, "-v"},
      {{"--HELP"}, kUnknownOption, Command::kPatch, "--HELP"},
      {{"--helpme"}, kUnknownOption, Command::kPatch, "--helpme"},
      {{"/-help"}, kUnknownOption, Command::kPatch, "/-help"},
      {{"-eA", "-Zebra", "-h"}, kUnknownOption, Command::kPatch, "-Zebra"},
      {{"a", "b", "-x"}, kUnknownOption, Command::kPatch, "-x"},
      // The direct line's checks, each winning over the ones after it.
      {{"-r", "-d", "7489", "-t", "24576"}, kDirectLineTwice, Command::kPatch, not_set},
      {{too_long, "nothing", "-r"}, kDirectLineTwice, Command::kPatch, not_set},
      {{"ROX@TAB=8", "-r"}, kDirectLineWithReset, Command::kPatch, not_set},
      {{"-rX", too_long}, kDirectLineWithReset, Command::kPatch, not_set},
      {{too_long}, kDirectLineTooLong, Command::kPatch, not_set},
      {{std::string(200, 'a')}, kDirectLineTooLong, Command::kPatch, not_set},
      {{"TAB=8"}, kDirectLineNoKey, Command::kPatch, "TAB=8"},
      // A name option without its name is refused at once, before the
      // arguments after it are read.
      {{"-e", "FOO.EXE"}, kNameMissing, Command::kPatch, "-e"},
      {{"-eA", "/I", "-h"}, kNameMissing, Command::kPatch, "/I"},
      {{"--show", "-E", "-x"}, kNameMissing, Command::kShow, "-E"},
      {{" ROX@TAB=8"}, kDirectLineNoKey, Command::kPatch, " ROX@TAB=8"},
      {{"ROX@TAB"}, kDirectLineNoKey, Command::kPatch, "ROX@TAB"},
      {{"[STARTCOMMAND"}, kDirectLineNoKey, Command::kPatch, "[STARTCOMMAND"},
      {{"[ENDCOMMAND]"}, kDirectLineNoKey, Command::kPatch, "[ENDCOMMAND]"},
      {{""}, kDirectLineNoKey, Command::kPatch, ""},
      // The inspecting commands take their own name option and nothing else
      // that plays a part in a patch: the first other argument is refused.
      {{"--show", "-eA.EXE", "-eB.EXE", "--show"}, kRun, Command::kShow, not_set},
      {{"-iA.CFG", "--check", "-iB.CFG"}, kRun, Command::kCheck, not_set},
      {{"-eSH.EXE", "--show", "ROX@TAB=1"}, kNotWithShow, Command::kShow, "ROX@TAB=1"},
      {{"--show", "TAB=8", "b"}, kNotWithShow, Command::kShow, "TAB=8"},
      {{"--show", "-t1", "-r", "-d1"}, kNotWithShow, Command::kShow, "-t1"},
      {{"-d1", "--show"}, kNotWithShow, Command::kShow, "-d1"},
      {{"--show", "-iX.CFG"}, kNotWithShow, Command::kShow, "-iX.CFG"},
      {{"--check", "-eX.EXE"}, kNotWithCheck, Command::kCheck, "-eX.EXE"},
      {{"--check", "/R"}, kNotWithCheck, Command::kCheck, "/R"},
      {{"ROX@TAB=1", "--check"}, kNotWithCheck, Command::kCheck, "ROX@TAB=1"},
      // -o is where --show writes, and nothing else has one.
      {{"--show", "-oA.CFG", "-OB.CFG"}, kRun, Command::kShow, not_set},
      {{"--check", "-oA.CFG"}, kNotWithCheck, Command::kCheck, "-oA.CFG"},
      {{"-oA.CFG"}, kOutputWithoutShow, Command::kPatch, "-oA.CFG"},
      {{"-r", "/OA.CFG", "-d1", "-t1"}, kOutputWithoutShow, Command::kPatch, "/OA.CFG"},
      {{"--show", "-o"}, kNameMissing, Command::kShow, "-o"},
      // --utf8 is how --show writes: nothing else takes it.
      {{"--utf8", "--show", "-oA.CFG"}, kRun, Command::kShow, not_set},
      {{"--check", "--utf8"}, kNotWithCheck, Command::kCheck, "--utf8"},
      {{"--utf8"}, kOutputWithoutShow, Command::kPatch, "--utf8"},
      {{"-r", "--utf8", "-oA.CFG"}, kOutputWithoutShow, Command::kPatch, "--utf8"},
      {{"ROX@TAB=1", "-oA.CFG", "--utf8"}, kOutputWithoutShow, Command::kPatch, "-oA.CFG"},
      {{"--UTF8", "--show"}, kUnknownOption, Command::kPatch, "--UTF8"},
      // --force is whether --show -o replaces a file: nothing else takes it.
      {{"--show", "--force", "-oA.CFG"}, kRun, Command::kShow, not_set},
      {{"--force", "ROX@TAB=1"}, kOutputWithoutShow, Command::kPatch, "--force"},
      {{"--check", "--force"}, kNotWithCheck, Command::kCheck, "--force"},
      // Together, the one given last is the command and the other is refused.
      {{"--show", "--check"}, kNotWithCheck, Command::kCheck, "--show"},
      {{"--check", "-iA.CFG", "--show"}, kNotWithShow, Command::kShow, "--check"},
      // A stop still wins.
      {{"--show", "-r", "-h"}, kRun, Command::kUsage, not_set},
      // After --keys the operands are names; an option or a direct line
      // before it is refused, and a stop still wins.
      {{"--keys", "TAB", "[STARTCOMMAND]", "x"}, kRun, Command::kKeys, not_set},
      {{"--keys", "TAB", "-eX.EXE"}, kNotWithKeys, Command::kKeys, "-eX.EXE"},
      {{"ROX@TAB=1", "--keys", "TAB"}, kNotWithKeys, Command::kKeys, "ROX@TAB=1"},
      {{"--keys", "--diff"}, kNotWithKeys, Command::kKeys, "--diff"},
      {{"--keys", "TAB", "-h"}, kRun, Command::kUsage, not_set},
      {{"--keys", "--version"}, kRun, Command::kVersion, not_set},
      {{"--keys", "TAB", "--show"}, kNotWithShow, Command::kShow, "--keys"},
      // --stamp takes -e, and -i or --time; a dry run of it too.
      {{"--stamp", "-eA.EXE", "-iA.CFG", "--diff"}, kRun, Command::kStamp, not_set},
      {{"--stamp", "--time=1994-10-01T12:00"}, kRun, Command::kStamp, not_set},
      {{"--stamp", "-r"}, kNotWithStamp, Command::kStamp, "-r"},
      {{"-d7489", "--stamp"}, kNotWithStamp, Command::kStamp, "-d7489"},
      {{"--stamp", "ROX@TAB=1"}, kNotWithStamp, Command::kStamp, "ROX@TAB=1"},
      {{"--stamp", "-iA.CFG", "--time=1994-10-01T12:00"}, kNotWithTime, Command::kStamp, "-iA.CFG"},
      // --time gives reset mode's stamp alone.
      {{"-r", "--time=1980-01-01 00:00", "--diff"}, kRun, Command::kPatch, not_set},
      {{"-r", "-t1", "--time=1994-10-01T12:00", "-d1"}, kNotWithTime, Command::kPatch, "-t1"},
      {{"--time=1994-10-01T12:00"}, kTimeWithoutReset, Command::kPatch, "--time=1994-10-01T12:00"},
      {{"ROX@TAB=1", "--time=1994-10-01T12:00"},
       kTimeWithoutReset,
       Command::kPatch,
       "--time=1994-10-01T12:00"},
      {{"--show", "--time=1994-10-01T12:00"},
       kNotWithShow,
       Command::kShow,
       "--time=1994-10-01T12:00"},
      // A value that is no date and time is refused where it stands.
      {{"-r", "--time=1994-10-01"}, kTimeInvalid, Command::kPatch, "--time=1994-10-01"},
      {{"--time=2108-01-01T00:00", "-h"}, kTimeInvalid, Command::kPatch, "--time=2108-01-01T00:00"},
      {{"-r", "--time"}, kTimeInvalid, Command::kPatch, "--time"},
      {{"-r", "--time=", "-x"}, kTimeInvalid, Command::kPatch, "--time="},
      {{"--timex"}, kUnknownOption, Command::kPatch, "--timex"},
      {{"--TIME=1994-10-01T12:00"}, kUnknownOption, Command::kPatch, "--TIME=1994-10-01T12:00"},
      // --diff tries what a patch does, and nothing else.
      {{"--diff", "ROX@TAB=1", "-eA.EXE", "-iA.CFG"}, kRun, Command::kPatch, not_set},
      {{"--show", "--diff"}, kNotWithShow, Command::kShow, "--diff"},
      {{"--diff", "-oA.CFG"}, kOutputWithoutShow, Command::kPatch, "-oA.CFG"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    const Parsed parsed = parse(c.args);
    EXPECT_EQ(c.outcome, parsed.outcome);
    EXPECT_EQ(c.command, parsed.options.command);
    EXPECT_EQ(c.refused, parsed.refused);
  }
}

// What the options added to a patch set: the names after --keys in their
// order, --time's words (00:00 a time like any other), the dry run.
TEST(CommandLineTest, KeysTimeAndDiffSetTheirFields) {
  Parsed parsed = parse({"--keys", "tab", "ROX@MOUSESPEED=", "[startcommand]"});
  ASSERT_EQ(ParseOutcome::kRun, parsed.outcome);
  EXPECT_EQ((std::vector<std::string>{"tab", "ROX@MOUSESPEED=", "[startcommand]"}),
            parsed.options.key_names);
  EXPECT_FALSE(parsed.options.has_direct_line);

  parsed = parse({"-r", "--time=2107-12-31T23:59:59", "--diff"});
  ASSERT_EQ(ParseOutcome::kRun, parsed.outcome);
  ASSERT_TRUE(parsed.options.typed_stamp.has_value());
  EXPECT_EQ(65439, parsed.options.typed_stamp->date);
  EXPECT_EQ(49021, parsed.options.typed_stamp->time);  // the odd second rounded down
  EXPECT_TRUE(parsed.options.dry_run);

  parsed = parse({"-r", "--time=1994-10-01T12:00", "--time=1980-01-01 00:00"});
  ASSERT_TRUE(parsed.options.typed_stamp.has_value());
  EXPECT_EQ(33, parsed.options.typed_stamp->date);
  EXPECT_EQ(0, parsed.options.typed_stamp->time);
  EXPECT_FALSE(parse({}).options.typed_stamp.has_value());
}

// --diff is found wherever it stands, before anything is refused; only the
// word itself is one.
TEST(CommandLineTest, DryRunIsFoundBeforeAnyRefusal) {
  const struct {
    std::vector<std::string> args;
    bool dry_run;
  } kCases[] = {
      {{"--diff"}, true},         {{"-x", "--diff"}, true}, {{"--keys", "--diff"}, true},
      {{"-e--diff"}, false},      {{"--DIFF"}, false},      {{"--diff=1"}, false},
      {{"--show", "-eA"}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    std::vector<const char*> argv = {"roxcust"};
    for (const std::string& arg : c.args) argv.push_back(arg.c_str());
    EXPECT_EQ(c.dry_run, names_dry_run(static_cast<int>(argv.size()), argv.data()));
  }
}

TEST(CommandLineTest, StopsLeaveLaterArgumentsUnread) {
  for (const char* stop : {"-h", "--help", "--version"}) {
    SCOPED_TRACE(stop);
    const Parsed parsed = parse({"-eA.EXE", stop, "-eB.EXE", "ROX@TAB=8"});
    EXPECT_EQ(ParseOutcome::kRun, parsed.outcome);
    EXPECT_EQ("A.EXE", parsed.options.exe_name);
    EXPECT_FALSE(parsed.options.has_direct_line);
  }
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

// The ten lines the tool has always printed come first, unchanged; the
// lines of the options added since follow them, from the option rows.
TEST(CommandLineTest, UsageIsTheTenLinesThenTheLaterOptions) {
  platform::CapturedOutput err;
  ASSERT_NE(nullptr, err.stream());
  EXPECT_EQ(0, print_usage(err.stream(), platform::MessageEncoding::kShiftJis));
  const std::string printed = err.take();
  const std::string ten_lines = to_shift_jis(kRoxcustOriginalUsage);
  EXPECT_EQ(ten_lines, printed.substr(0, ten_lines.size()));
  EXPECT_EQ(to_shift_jis(kRoxcustUsage), printed);
}

}  // namespace
}  // namespace customizer
