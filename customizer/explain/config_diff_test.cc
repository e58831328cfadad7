// Tests of the dry run's comparison: key lines, list entries and bytes no
// line tells, between blocks that configuration files make; alike blocks
// give no change; the report's words and time stamp line in each form.
#include "customizer/explain/config_diff.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "customizer/explain/config_diff_words.h"
#include "testing/expected_block.h"
#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

ConfigBlock file_block(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = read_file(path.string());
  EXPECT_FALSE(bytes.empty()) << path;
  return compiled_block(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const std::filesystem::path kExample =
    std::filesystem::path(ROX_TESTDATA_DIR) / ".." / "examples" / "ROX.CFG";

TEST(ConfigDiffTest, ChangesAreToldKeyByKey) {
  static const struct {
    const char* now;
    const char* after;
    const char* lines;
  } kCases[] = {
      {"ROX@TAB=8\n", "ROX@TAB=4\n", "ROX@TAB=8 -> ROX@TAB=4\n"},
      // A value only the built-in block holds has no line: --show's comment line
      // in its place stands for it.
      {"", "ROX@EDITOR=VZ -x\n",
       ";ROX@EDITOR= (built in: no line writes this value) -> ROX@EDITOR=VZ -x\n"},
      {"ROX@EDITOR=VZ -x\n", "",
       "ROX@EDITOR=VZ -x -> ;ROX@EDITOR= (built in: no line writes this value)\n"},
      // Keys in the order of the tables, lists after them.
      {"[STARTCOMMAND]\nA=dir\n[ENDCOMMAND]\nROX@HELP=NO\nROX@TAB=2\n",
       "ROX@TAB=8\n[STARTCOMMAND]\nA=dir\nB=type\n[ENDCOMMAND]\n",
       "ROX@TAB=2 -> ROX@TAB=8\nROX@HELP=NO -> "
       "ROX@HELP=YES\n[STARTCOMMAND]\n+B=type\n[ENDCOMMAND]\n"},
      // Entries that go and come, as the shortest edit.
      {"[STARTCOMMAND]\nA=dir\nB=type\nC=copy\n[ENDCOMMAND]\n",
       "[STARTCOMMAND]\nA=dir\nB=more\nC=copy\nD=del\n[ENDCOMMAND]\n",
       "[STARTCOMMAND]\n-B=type\n+B=more\n+D=del\n[ENDCOMMAND]\n"},
      {"[STARTWILDCARD]\n*.TXT\n*.DOC\n[ENDWILDCARD]\n",
       "[STARTWILDCARD]\n*.DOC\n*.TXT\n[ENDWILDCARD]\n",
       "[STARTWILDCARD]\n-*.TXT\n+*.TXT\n[ENDWILDCARD]\n"},
      // Of a list printed twice (earlier entries kept beyond the count), the
      // section read last counts.
      {"[STARTCOMMAND]\nA=dir\nB=type\n[ENDCOMMAND]\n[STARTCOMMAND]\nX=ls\n[ENDCOMMAND]\n",
       "[STARTCOMMAND]\nX=ls\nY=cat\n[ENDCOMMAND]\n", "[STARTCOMMAND]\n+Y=cat\n[ENDCOMMAND]\n"},
      // A text printed in two lines: the last one sets the value.
      {"ROX@EDITTOPLINE=ABCDEFGH\nROX@EDITTOPLINE=AB\n", "ROX@EDITTOPLINE=XY\n",
       "ROX@EDITTOPLINE=AB -> ROX@EDITTOPLINE=XY\n"},
      // Bytes that change where the settings stay: behind a text's end, the
      // tab marks that TABMODE=2 leaves.
      {"ROX@EDITTOPLINE=ABCDEFGH\nROX@EDITTOPLINE=AB\n", "ROX@EDITTOPLINE=AB\n",
       ";!EDITTOPLINE 41420044454647480000 -> ;!EDITTOPLINE 41420000000000000000\n"},
      {"ROX@TABMODE=1\n", "ROX@TABMODE=2\nROX@TABMODE=1\n",
       ";!tab_marks[0] 83 -> ;!tab_marks[0] 1C\n;!tab_marks[1] 2E -> ;!tab_marks[1] 20\n"},
      // Texts in the file's bytes: 編集 in Shift-JIS.
      {"", "ROX@EDITTOPLINE=\x95\xD2\x8F\x57\n",
       "ROX@EDITTOPLINE=- -> ROX@EDITTOPLINE=\x95\xD2\x8F\x57\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.now) + " => " + c.after));
    const ConfigChanges changes = config_changes(compiled_block(c.now), compiled_block(c.after));
    EXPECT_TRUE(changes.differs);
    EXPECT_EQ(c.lines, changes.lines);
  }
}

// Bytes no line writes: --show's ";!" lines now and after, beside the key
// line whose value no line can give.
TEST(ConfigDiffTest, BytesNoLineWritesAreNamed) {
  ConfigBlock after = kBuiltinBlock;
  after.bytes[field_row(Field::reserved_000B).offset] = 0x5A;
  set_int16(after, Field::SEARCHFILE, 5);
  const ConfigChanges changes = config_changes(kBuiltinBlock, after);
  EXPECT_TRUE(changes.differs);
  EXPECT_EQ(
      "ROX@SEARCHFILE=1 -> ;ROX@SEARCHFILE= (no line writes the value it holds)\n"
      ";!reserved_000B 00 -> ;!reserved_000B 5A\n"
      ";!SEARCHFILE 0100 -> ;!SEARCHFILE 0500\n",
      changes.lines);
}

// Every bundled configuration: alike blocks give nothing; against the
// built-in block, either way, something is told.
TEST(ConfigDiffTest, BundledConfigurations) {
  const std::filesystem::path root = ROX_TESTDATA_DIR;
  std::vector<std::filesystem::path> paths = {kExample};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "customizer")) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == ".CFG") paths.push_back(entry.path());
  }
  for (const std::filesystem::path& path : paths) {
    SCOPED_TRACE(path.string());
    const ConfigBlock block = file_block(path);
    const ConfigChanges alike = config_changes(block, block);
    EXPECT_FALSE(alike.differs);
    EXPECT_EQ("", alike.lines);
    for (const ConfigChanges& changes :
         {config_changes(kBuiltinBlock, block), config_changes(block, kBuiltinBlock)}) {
      EXPECT_TRUE(changes.differs);
      EXPECT_TRUE(changes.lines.ends_with("\n")) << changes.lines;
    }
  }
  const ConfigChanges example = config_changes(kBuiltinBlock, file_block(kExample));
  for (const std::string_view line :
       {"\nROX@TAB=4 -> ROX@TAB=8\n",
        "\n;ROX@CKEYWORDCOLOR= (built in: no line writes this value) -> ROX@CKEYWORDCOLOR=5\n",
        "\n[STARTCOMMAND]\n+\x95\xD2\x8F\x57=VZ %s\n+\x88\xF3\x8D\xFC=PR -n %s\n"}) {
    EXPECT_NE(example.lines.find(line), std::string::npos) << line;
  }
}

TEST(ConfigDiffTest, ReportEndsWithTheTimeStamp) {
  const ConfigBlock example = file_block(kExample);
  constexpr platform::DosStamp kOld = {7489, 24576};   // 1994-10-01 12:00:00
  constexpr platform::DosStamp kNew = {22689, 20480};  // 2024-05-01 10:00:00
  constexpr ReferenceForm kEnglish = {.english = true};
  constexpr ReferenceForm kUtf8 = {};
  constexpr ReferenceForm kShiftJis = {.encoding = platform::MessageEncoding::kShiftJis};

  DryRunReport report = dry_run_report(example, example, kOld, kOld, kEnglish);
  EXPECT_FALSE(report.block_changes);
  EXPECT_FALSE(report.stamp_changes);
  EXPECT_EQ(
      "; no setting would change\n"
      "; time stamp 1994-10-01 12:00:00 (-d7489 -t24576), unchanged\n",
      report.text);

  report = dry_run_report(example, example, kOld, kNew, kUtf8);
  EXPECT_FALSE(report.block_changes);
  EXPECT_TRUE(report.stamp_changes);
  EXPECT_EQ(
      "; 変わる設定はありません\n"
      "; タイムスタンプ 1994-10-01 12:00:00 (-d7489 -t24576) -> 2024-05-01 10:00:00 (-d22689 "
      "-t20480)\n",
      report.text);

  report = dry_run_report(compiled_block("ROX@TAB=2\n"), example, kNew, kNew, kShiftJis);
  EXPECT_TRUE(report.block_changes);
  EXPECT_FALSE(report.stamp_changes);
  EXPECT_TRUE(report.text.starts_with(
      ";ROX@EDITOR= (built in: no line writes this value) -> ROX@EDITOR=VZ -x\n"))
      << report.text;
  EXPECT_NE(report.text.find("\nROX@TAB=2 -> ROX@TAB=8\n"), std::string::npos) << report.text;
  EXPECT_TRUE(report.text.ends_with("\n; " + to_shift_jis("タイムスタンプ 2024-05-01 10:00:00 "
                                                          "(-d22689 -t20480)（変更なし）\n")))
      << report.text;
}

TEST(ConfigDiffTest, WordsAreTheirTextInShiftJis) {
  ASSERT_NE("<iconv failed>", to_shift_jis("ROX")) << "iconv has no CP932 conversion here";
  for (size_t i = 0; i < std::size(kDiffWords); ++i) {
    const DiffWordsRow& row = kDiffWords[i];
    SCOPED_TRACE(row.en);
    EXPECT_EQ(to_shift_jis(row.ja.text), std::string(row.ja.bytes));
    for (const char c : row.en) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  }
}

}  // namespace
}  // namespace customizer
