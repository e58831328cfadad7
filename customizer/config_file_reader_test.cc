// Tests of the configuration file reader: which lines reach the handler and
// in what pieces, how list readers share the file, and the results of
// locating, opening and reading a real file.
#include "customizer/config_file_reader.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "customizer/first_group_keys.h"
#include "testing/expected_block.h"

namespace customizer {
namespace {

std::string printed(std::string_view text) { return testing::PrintToString(std::string(text)); }

std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> g_lines;  // what the handler was given, in order
bool g_text_has_nul = false;       // then the bytes behind a line's NUL are the line's rest

// Records each line and checks that the buffer behind it holds zero bytes
// up to its 181st byte.
void record_line(std::string_view line, platform::DosTextReader*, ConfigBlock&) {
  g_lines.emplace_back(line);
  const size_t end = g_text_has_nul ? line.size() : kMaxLineChars;
  for (size_t i = line.size(); i <= end; ++i) {
    if (line.data()[i] != '\0') {
      ADD_FAILURE() << "byte " << i << " behind " << printed(line) << " is not 0";
      break;
    }
  }
}

// Plays a list reader: "[S]" takes the lines up to "[E]" or the end itself.
void record_with_section(std::string_view line, platform::DosTextReader* config_file,
                         ConfigBlock&) {
  g_lines.emplace_back(line);
  if (line != "[S]\n") return;
  char buffer[kMaxLineChars + 1];
  for (size_t n = config_file->read_line(buffer, kMaxLineChars); n != 0;
       n = config_file->read_line(buffer, kMaxLineChars)) {
    const std::string taken(buffer, n);
    g_lines.push_back("taken " + taken);
    if (taken == "[E]\n") return;
  }
}

std::vector<std::string> lines_of(std::string_view text, SettingLineHandler handler) {
  g_lines.clear();
  platform::DosTextReader config_file;
  config_file.open_memory(as_bytes(text));
  ConfigBlock block = kBuiltinBlock;
  EXPECT_EQ(read_setting_lines(config_file, handler, block), ConfigReadStatus::kOk);
  return g_lines;
}

const std::string k180(180, 'a');

TEST(ReadSettingLinesTest, LinesCommentsAndPieces) {
  static const struct {
    std::string text;
    std::vector<std::string> lines;
  } kCases[] = {
      {"ROX@TAB=8\nROX@TAB=4\n", {"ROX@TAB=8\n", "ROX@TAB=4\n"}},
      {"ROX@TAB=8\r\nROX@TAB=4\r\n", {"ROX@TAB=8\n", "ROX@TAB=4\n"}},
      {";comment\n ;not one\n;\n", {" ;not one\n"}},
      {"a\n\n\nb\n", {"a\n", "\n", "\n", "b\n"}},
      {"last\nno line feed", {"last\n", "no line feed"}},
      {"a\r\n\x1A"
       "b\r\n",
       {"a\n"}},
      {"a\x1A"
       "b\r\n",
       {"a"}},
      {"", {}},
      {"\r\n", {"\n"}},
      // A line of 180 characters leaves its line feed as an empty line.
      {k180 + "\r\n" + "b\n", {k180, "\n", "b\n"}},
      // Longer lines come in pieces of 180; only the last has the line feed.
      {k180 + "bbbbb\n", {k180, "bbbbb\n"}},
      {k180 + k180 + "cc\n", {k180, k180, "cc\n"}},
      {k180 + k180, {k180, k180}},
      {k180 + ";tail\nnext\n", {k180, "next\n"}},  // a piece that begins with ';' is skipped
      // The line ends at its first NUL.
      {std::string("ROX@TAB=\0"
                   "8\n",
                   11) +
           "x\n",
       {"ROX@TAB=", "x\n"}},
      {std::string("\0;\n", 3), {""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(printed(c.text));
    g_text_has_nul = c.text.find('\0') != std::string::npos;
    EXPECT_EQ(lines_of(c.text, record_line), c.lines);
  }
}

TEST(ReadSettingLinesTest, ListReadersTakeLinesFromTheSameFile) {
  EXPECT_EQ(
      lines_of("a\n[S]\nx\n;y\n[E]\nb\n", record_with_section),
      (std::vector<std::string>{"a\n", "[S]\n", "taken x\n", "taken ;y\n", "taken [E]\n", "b\n"}));
  // A section that runs to the end of the file: nothing is read after it.
  EXPECT_EQ(lines_of("[S]\r\nx\r\ny", record_with_section),
            (std::vector<std::string>{"[S]\n", "taken x\n", "taken y"}));
  EXPECT_EQ(lines_of("[S]\nx\n", record_with_section),
            (std::vector<std::string>{"[S]\n", "taken x\n"}));
}

// --- Files --------------------------------------------------------------

const std::string kFixtureDir = ROX_TESTDATA_DIR "/customizer/config_reader";
const std::string kFixture = kFixtureDir + "/ROX.CFG";

// The fixture's settings applied to the built-in block, one by one.
ConfigBlock fixture_block() {
  ConfigBlock block = kBuiltinBlock;
  set_int16(block, Field::TAB, 8);
  set_int16(block, Field::tab_shift, 3);
  set_int16(block, Field::SCROLLSPEED, 2);
  set_int32(block, Field::scroll_delay, 100000);
  set_int16(block, Field::TEXTCOLOR, 11);
  set_text(block, Field::EDITOR, "VZ -x");
  set_text(block, Field::editor_program, "VZ");
  set_int16(block, Field::editor_set, 1);
  set_text(block, Field::TAGFILENAME, "\x93\xFA\x96\x7B\x8C\xEA.TAG");  // 日本語.TAG
  set_int16(block, Field::tagfilename_set, 1);
  set_int16(block, Field::MOKUJIREADCOLOR, 2);
  set_int16(block, Field::mokujireadcolor_group, 1);
  set_text(block, Field::CUTFILENAME, std::string(33, 'c'));
  set_int16(block, Field::MOUSESPEED, 2, 0);  // from the tail of the long line
  set_int16(block, Field::MOUSESPEED, 2, 1);
  set_int32(block, Field::MaxBinaryRead, 65536);
  set_int16(block, Field::VRAMMODE, 1);
  set_int16(block, Field::SEARCHTAGFILE, 1);
  set_text(block, Field::CMDLogDIR, "C:\\LOG");  // the last line, cut by the Ctrl-Z
  set_int16(block, Field::cmdlogdir_set, 1);
  return block;
}

void expect_same_block(const ConfigBlock& got, const ConfigBlock& expected) {
  for (size_t i = 0; i < kConfigBlockSize; ++i) {
    if (got.bytes[i] != expected.bytes[i]) {
      ADD_FAILURE() << "blocks differ first at 0x" << std::hex << i;
      return;
    }
  }
}

TEST(ReadConfigFileTest, ReadsAFileIntoTheBlock) {
  ConfigBlock block = kBuiltinBlock;
  const ConfigReadResult result = read_config_file(kFixture, ConfigReadMode::kReadLines, block);
  EXPECT_EQ(result.status, ConfigReadStatus::kOk);
  EXPECT_EQ(result.error_number, 0);
  EXPECT_EQ(result.config_path, kFixture);
  expect_same_block(block, fixture_block());
  // TAB and its shift where the viewer looks for them.
  EXPECT_EQ(block.bytes[0x00BC], 8);
  EXPECT_EQ(block.bytes[0x00BD], 0);
  EXPECT_EQ(block.bytes[0x00C4], 3);
  EXPECT_EQ(block.bytes[0x00C5], 0);
}

// Where two blocks differ, by field and slot, so a failure names the field.
void expect_same_fields(const ConfigBlock& got, const ConfigBlock& expected) {
  for (const FieldRow& row : kFieldLayout) {
    for (size_t slot = 0; slot < row.slots; ++slot) {
      const auto a = field_bytes(got, row.field, slot);
      const auto b = field_bytes(expected, row.field, slot);
      EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << row.name << "[" << slot << "]";
    }
  }
}

// Every key of both groups and every list section, read from one file with
// CR LF line ends, comments inside sections and Shift-JIS labels.
TEST(ReadConfigFileTest, EveryKeyAndEverySectionGiveTheExpectedBlock) {
  const std::string dir = std::string(ROX_TESTDATA_DIR) + "/customizer/";
  ConfigBlock expected;
  std::string error;
  ASSERT_TRUE(load_expected_block(dir + "every_key.expected.txt", &expected, &error)) << error;
  ConfigBlock block = kBuiltinBlock;
  const ConfigReadResult result =
      read_config_file(dir + "every_key.cfg", ConfigReadMode::kReadLines, block);
  ASSERT_EQ(result.status, ConfigReadStatus::kOk);
  expect_same_fields(block, expected);
}

// A section over its line maximum hands the rest to the main reader, where a
// setting line is applied and the late end line matches nothing; a section
// that runs to the end of the file ends the reading.
TEST(ReadConfigFileTest, LinesPastASectionsMaximumAreSettingLines) {
  std::string text = "[STARTAUTOEXTENT]\r\n";
  for (int i = 0; i < 10; ++i) text += "E" + std::to_string(i) + "=1\r\n";
  text += "ROX@TAB=8\r\n[ENDAUTOEXTENT]\r\nROX@MOUSECOLOR=3\r\n[STARTCOMMAND]\r\nA=B\r\n";
  platform::DosTextReader config_file;
  config_file.open_memory(as_bytes(text));
  ConfigBlock block = kBuiltinBlock;
  ASSERT_EQ(read_setting_lines(config_file, apply_setting_line, block), ConfigReadStatus::kOk);
  EXPECT_EQ(get_int16(block, Field::auto_extent_count), 10);
  EXPECT_EQ(get_int16(block, Field::TAB), 8);
  EXPECT_EQ(get_int16(block, Field::MOUSECOLOR), 3);
  EXPECT_EQ(get_int16(block, Field::command_count), 1);
  EXPECT_EQ(get_text(block, Field::command_label, 0), "A");
  EXPECT_EQ(get_text(block, Field::command_text, 0), "B");
}

TEST(ReadConfigFileTest, ABareNameIsFoundInTheCurrentDirectory) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(kFixtureDir.c_str()), 0);
  ConfigBlock block = kBuiltinBlock;
  const ConfigReadResult found = read_config_file("ROX.CFG", ConfigReadMode::kReadLines, block);
  const ConfigReadResult missing =
      read_config_file("NOSUCH.CFG", ConfigReadMode::kReadLines, block);
  ASSERT_EQ(chdir(cwd), 0);

  EXPECT_EQ(found.status, ConfigReadStatus::kOk);
  EXPECT_TRUE(found.config_path.ends_with("ROX.CFG")) << found.config_path;
  expect_same_block(block, fixture_block());
  EXPECT_EQ(missing.status, ConfigReadStatus::kNotFound);
  EXPECT_EQ(missing.config_path, "");
}

TEST(ReadConfigFileTest, FailuresLeaveTheBlockAlone) {
  const std::string absent = kFixtureDir + "/ABSENT.CFG";
  static const struct {
    std::string name;
    ConfigReadMode mode;
    ConfigReadStatus status;
    int error_number;
    bool located;
  } kCases[] = {
      // A name with a directory part is taken as it is when only locating.
      {absent, ConfigReadMode::kLocateOnly, ConfigReadStatus::kOk, 0, true},
      {kFixture, ConfigReadMode::kLocateOnly, ConfigReadStatus::kOk, 0, true},
      {absent, ConfigReadMode::kReadLines, ConfigReadStatus::kOpenFailed, ENOENT, true},
      {kFixtureDir + "/", ConfigReadMode::kReadLines, ConfigReadStatus::kReadFailed, EISDIR, true},
      {"NOSUCH.CFG", ConfigReadMode::kLocateOnly, ConfigReadStatus::kNotFound, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ConfigBlock block = kBuiltinBlock;
    const ConfigReadResult result = read_config_file(c.name, c.mode, block);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.error_number, c.error_number);
    EXPECT_EQ(result.config_path, c.located ? c.name : "");
    expect_same_block(block, kBuiltinBlock);
  }
}

TEST(ReadConfigFileTest, AReadErrorIsReported) {
  // Reading the first page of the process's own memory fails on Linux.
  if (access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem";
  ConfigBlock block = kBuiltinBlock;
  const ConfigReadResult result =
      read_config_file("/proc/self/mem", ConfigReadMode::kReadLines, block);
  EXPECT_EQ(result.status, ConfigReadStatus::kReadFailed);
  EXPECT_EQ(result.error_number, EIO);
  expect_same_block(block, kBuiltinBlock);
}

}  // namespace
}  // namespace customizer
