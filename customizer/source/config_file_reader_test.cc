// Tests of the configuration file reader: which lines reach the setting-line
// handler and in what pieces, how list readers share the file, and the
// results of locating, opening and reading a real file.
#include "customizer/source/config_file_reader.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "customizer/config/compile.h"
#include "customizer/config/setting_keys.h"
#include "testing/expected_block.h"

namespace customizer {
namespace {

std::string printed(std::string_view text) { return testing::PrintToString(std::string(text)); }

std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The block that `lines` give, each applied as a setting line.
ConfigBlock block_of_lines(const std::vector<std::string>& lines) {
  ConfigBlock block = kBuiltinBlock;
  for (const std::string& line : lines) compile(ConfigSource::of_line(line), block);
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

// A line of exactly kMaxLineChars that sets the editor.
const std::string kEditorKey = "ROX@EDITOR=";
const std::string kFullLine = kEditorKey + std::string(kMaxLineChars - kEditorKey.size(), 'x');

// Which lines reach the setting-line handler, and as what text: each case's
// file gives the block of its lines applied one by one. The keys are chosen
// so that a wrong line end, piece or cut shows in the block.
TEST(ReadSettingLinesTest, LinesCommentsAndPieces) {
  static const struct {
    std::string text;
    std::vector<std::string> lines;
  } kCases[] = {
      {"ROX@EDITOR=vi -x\nROX@TAB=8\n", {"ROX@EDITOR=vi -x\n", "ROX@TAB=8\n"}},
      {"ROX@EDITOR=vi -x\r\nROX@TAB=8\r\n", {"ROX@EDITOR=vi -x\n", "ROX@TAB=8\n"}},
      {";ROX@TAB=8\n ;x\nROX@MOUSECOLOR=3\n", {"ROX@MOUSECOLOR=3\n"}},
      {"ROX@TAB=2\nROX@EDITOR=vi", {"ROX@TAB=2\n", "ROX@EDITOR=vi"}},
      {"ROX@TAB=8\r\n\x1AROX@TAB=2\r\n", {"ROX@TAB=8\n"}},
      {"ROX@EDITOR=vi\x1AROX@TAB=2\r\n", {"ROX@EDITOR=vi"}},
      {"", {}},
      // A line of kMaxLineChars leaves its line feed as an empty line.
      {kFullLine + "\r\nROX@TAB=8\n", {kFullLine, "\n", "ROX@TAB=8\n"}},
      // Longer lines come in pieces of kMaxLineChars; only the last has the line feed.
      {kFullLine + "ROX@TAB=8\n", {kFullLine, "ROX@TAB=8\n"}},
      {kFullLine + kFullLine + "ROX@TAB=8", {kFullLine, kFullLine, "ROX@TAB=8"}},
      // The line ends at its first NUL.
      {std::string("ROX@EDITOR=ab\0cd\nROX@TAB=8\n", 27), {"ROX@EDITOR=ab", "ROX@TAB=8\n"}},
      {std::string("\0;\nROX@TAB=8\n", 13), {"", "ROX@TAB=8\n"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(printed(c.text));
    expect_same_block(compiled_block(c.text), block_of_lines(c.lines));
  }
}

TEST(ReadSettingLinesTest, ListReadersTakeLinesFromTheSameFile) {
  ConfigBlock block =
      compiled_block("ROX@TAB=8\n[STARTCOMMAND]\nA=x\n;y\n[ENDCOMMAND]\nROX@MOUSECOLOR=3\n");
  EXPECT_EQ(get_int16(block, Field::command_count), 1);
  EXPECT_EQ(get_text(block, Field::command_label, 0), "A");
  EXPECT_EQ(get_text(block, Field::command_text, 0), "x");
  EXPECT_EQ(get_int16(block, Field::TAB), 8);
  EXPECT_EQ(get_int16(block, Field::MOUSECOLOR), 3);
  // A section that runs to the end of the file takes every line up to it.
  block = compiled_block("[STARTCOMMAND]\r\nA=x\r\nROX@TAB=8");
  EXPECT_EQ(get_int16(block, Field::command_count), 2);
  EXPECT_EQ(get_text(block, Field::command_label, 1), "ROX@TAB");
  EXPECT_EQ(get_int16(block, Field::TAB), get_int16(kBuiltinBlock, Field::TAB));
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

TEST(ReadConfigFileTest, ReadsAFileIntoTheBlock) {
  ConfigBlock block = kBuiltinBlock;
  const platform::FoundFile file = platform::find_file(kFixture);
  const ConfigReadResult result = read_config_file(file, ConfigReadMode::kReadLines, block);
  EXPECT_EQ(result.failure.what, Failed::kNothing);
  EXPECT_EQ(result.failure.error_number, 0);
  EXPECT_EQ(file.path, kFixture);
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
  const ConfigReadResult result = read_config_file(platform::find_file(dir + "every_key.cfg"),
                                                   ConfigReadMode::kReadLines, block);
  ASSERT_TRUE(result.failure.ok());
  expect_same_fields(block, expected);
}

// A section over its line maximum hands the rest to the main reader, where a
// setting line is applied and the late end line matches nothing; a section
// that runs to the end of the file ends the reading.
TEST(ReadConfigFileTest, LinesPastASectionsMaximumAreSettingLines) {
  std::string text = "[STARTAUTOEXTENT]\r\n";
  for (int i = 0; i < 10; ++i) text += "E" + std::to_string(i) + "=1\r\n";
  text += "ROX@TAB=8\r\n[ENDAUTOEXTENT]\r\nROX@MOUSECOLOR=3\r\n[STARTCOMMAND]\r\nA=B\r\n";
  const ConfigBlock block = compile_bytes(as_bytes(text));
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
  const platform::FoundFile found_file = platform::find_file("ROX.CFG");
  const ConfigReadResult found = read_config_file(found_file, ConfigReadMode::kReadLines, block);
  const platform::FoundFile missing_file = platform::find_file("NOSUCH.CFG");
  const ConfigReadResult missing =
      read_config_file(missing_file, ConfigReadMode::kReadLines, block);
  ASSERT_EQ(chdir(cwd), 0);

  EXPECT_EQ(found.failure.what, Failed::kNothing);
  EXPECT_TRUE(found_file.path.ends_with("ROX.CFG")) << found_file.path;
  expect_same_block(block, fixture_block());
  EXPECT_EQ(missing.failure.what, Failed::kNotFound);
  EXPECT_EQ(missing.failure.file.printed, "NOSUCH.CFG");
  EXPECT_EQ(missing_file.path, "");
}

TEST(ReadConfigFileTest, FailuresLeaveTheBlockAlone) {
  const std::string absent = kFixtureDir + "/ABSENT.CFG";
  static const struct {
    std::string name;
    ConfigReadMode mode;
    Failed what;
    int error_number;
    bool located;
  } kCases[] = {
      // A name with a directory part is taken as it is, and must name a file.
      {absent, ConfigReadMode::kLocateOnly, Failed::kNotFound, ENOENT, true},
      {kFixture, ConfigReadMode::kLocateOnly, Failed::kNothing, 0, true},
      {absent, ConfigReadMode::kReadLines, Failed::kNotFound, ENOENT, true},
      {kFixtureDir + "/", ConfigReadMode::kLocateOnly, Failed::kOpen, EISDIR, true},
      {"NOSUCH.CFG", ConfigReadMode::kLocateOnly, Failed::kNotFound, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ConfigBlock block = kBuiltinBlock;
    const platform::FoundFile file = platform::find_file(c.name);
    const ConfigReadResult result = read_config_file(file, c.mode, block);
    EXPECT_EQ(result.failure.what, c.what);
    EXPECT_EQ(result.failure.error_number, c.error_number);
    EXPECT_EQ(result.failure.file.printed, c.what == Failed::kNothing ? "" : c.name);
    EXPECT_EQ(file.path, c.located ? c.name : "");
    expect_same_block(block, kBuiltinBlock);
  }
}

TEST(ReadConfigFileTest, AReadErrorIsReported) {
  // Reading the first page of the process's own memory fails on Linux.
  if (access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem";
  ConfigBlock block = kBuiltinBlock;
  const ConfigReadResult result =
      read_config_file(platform::find_file("/proc/self/mem"), ConfigReadMode::kReadLines, block);
  EXPECT_EQ(result.failure.what, Failed::kConfigRead);
  EXPECT_EQ(result.failure.error_number, EIO);
  expect_same_block(block, kBuiltinBlock);
}

}  // namespace
}  // namespace customizer
