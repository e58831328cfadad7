// Tests of the findings' line numbers, of what only the whole file shows
// (unknown lines, keys given again, sections left open, encodings) and of
// the report's form. The readers' own hooks are tested with the checker.
#include "customizer/config_findings.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

// A finding as the tests compare it.
std::string describe(const Finding& f) {
  return std::to_string(f.line) + " " + std::to_string(static_cast<int>(f.kind)) + " " + f.text +
         " " + std::to_string(f.number);
}

// The findings as they are handed on, each described.
struct Described {
  std::vector<std::string> lines;
  ConfigFindings findings{{take, this}};

  static bool take(void* context, const Finding& f) {
    static_cast<Described*>(context)->lines.push_back(describe(f));
    return true;
  }
};

Finding make(uint32_t line, FindingKind kind, std::string_view text = {}, int number = 0,
             int other = 0, std::string_view choices = {}) {
  return {line, kind, std::string(text), number, other, std::string(choices)};
}

std::string expect(uint32_t line, FindingKind kind, std::string_view text = {}, int number = 0) {
  return describe(make(line, kind, text, number));
}

TEST(ConfigFindingsTest, PhysicalLinesCountCommentsListLinesAndPiecesOnce) {
  Described described;
  ConfigFindings& findings = described.findings;
  findings.line_read(";comment\n", 180, LineReader::kMain);
  findings.line_read("[STARTCOMMAND]\n", 180, LineReader::kMain);
  findings.key_matched("[STARTCOMMAND]");
  findings.line_read("A=", 79, LineReader::kList);  // a long list line, in two reads
  findings.line_read("B\n", 79, LineReader::kList);
  findings.line_read("no equals\n", 79, LineReader::kList);
  findings.note(FindingKind::kEntryNotTaken, {}, 24);
  findings.list_ended(ListEnd::kEndOfInput, "[ENDCOMMAND]", 15);
  findings.finish();
  EXPECT_EQ((std::vector<std::string>{
                expect(2, FindingKind::kSectionNotEnded, "[ENDCOMMAND]"),
                expect(3, FindingKind::kLineTooLong, {}, 79),
                expect(4, FindingKind::kEntryNotTaken, {}, 24),
            }),
            described.lines);
}

// What a section's start line gets once the section is read still comes
// before the findings of the section's lines.
TEST(ConfigFindingsTest, ASectionStartGivenAgainComesBeforeItsLines) {
  Described described;
  ConfigFindings& findings = described.findings;
  const auto section = [&](std::string_view entry) {
    findings.line_read("[STARTCOMMAND]\n", 180, LineReader::kMain);
    findings.key_matched("[STARTCOMMAND]");
    findings.line_read(entry, 79, LineReader::kList);
    if (!entry.starts_with("A=")) findings.note(FindingKind::kEntryNotTaken, {}, 24);
    findings.line_read("[ENDCOMMAND]\n", 79, LineReader::kList);
    findings.list_ended(ListEnd::kEndLine, "[ENDCOMMAND]", 15);
  };
  section("A=B\n");                                           // 1-3
  section("no equals\n");                                     // 4-6
  findings.line_read("ROX@TAB=8\n", 180, LineReader::kMain);  // 7
  findings.key_matched("ROX@TAB=");
  findings.finish();
  EXPECT_EQ((std::vector<std::string>{
                expect(4, FindingKind::kKeyRepeated, {}, 1),
                expect(5, FindingKind::kEntryNotTaken, {}, 24),
            }),
            described.lines);
}

// A section counts no comment lines, so it may run on for ever; the rest of
// a long comment that is read as a comment again loses nothing and is not
// told, so nothing of such lines waits for the section's start line.
TEST(ConfigFindingsTest, LongCommentsInAnOpenSectionAreNotTold) {
  Described described;
  ConfigFindings& findings = described.findings;
  findings.line_read("[STARTCOMMAND]\n", 180, LineReader::kMain);  // 1
  findings.key_matched("[STARTCOMMAND]");
  const std::string comment(79, ';');
  for (int i = 0; i < 1000; ++i) {  // 2 .. 1001
    findings.line_read(comment, 79, LineReader::kList);
    findings.line_read(";;\n", 79, LineReader::kList);
  }
  findings.line_read(comment, 79, LineReader::kList);  // 1002: its rest is no comment
  findings.line_read("A=B\n", 79, LineReader::kList);
  findings.list_ended(ListEnd::kEndOfInput, "[ENDCOMMAND]", 15);
  findings.finish();
  EXPECT_EQ((std::vector<std::string>{
                expect(1, FindingKind::kSectionNotEnded, "[ENDCOMMAND]"),
                expect(1002, FindingKind::kLineTooLong, {}, 79),
            }),
            described.lines);
}

TEST(ConfigFindingsTest, UnknownLinesWithHintsButNotBlankOrExplainedOnes) {
  Described described;
  ConfigFindings& findings = described.findings;
  findings.line_read("\xEF\xBB\xBFROX@TAB=8\n", 180, LineReader::kMain);  // 1: the mark tells it
  findings.line_read(" \t\x81\x40\n", 180, LineReader::kMain);            // 2: blank
  findings.line_read("TAB=8\n", 180, LineReader::kMain);                  // 3
  findings.line_read("hello\n", 180, LineReader::kMain);                  // 4
  findings.line_read(std::string(180, 'x'), 180, LineReader::kMain);      // 5, first piece
  findings.line_read("ROX@TAB=8\n", 180, LineReader::kMain);              // 5, its rest
  findings.finish();
  EXPECT_EQ((std::vector<std::string>{
                expect(1, FindingKind::kByteOrderMark),
                expect(3, FindingKind::kWithoutPrefix, "ROX@TAB="),
                expect(4, FindingKind::kUnknownLine),
                expect(5, FindingKind::kUnknownLine),
                expect(5, FindingKind::kLineTooLong, {}, 180),
            }),
            described.lines);
}

TEST(ConfigFindingsTest, AKeyGivenAgainNamesTheLastLineThatTookEffect) {
  Described described;
  ConfigFindings& findings = described.findings;
  const auto line = [&](std::string_view text, bool ignored) {
    findings.line_read(text, 180, LineReader::kMain);
    findings.key_matched("ROX@TAB=");
    if (ignored) findings.note(FindingKind::kValueIgnored, "x");
  };
  line("ROX@TAB=8\n", false);  // 1
  line("ROX@TAB=x\n", true);   // 2: changes nothing, replaces nothing
  line("ROX@TAB=2\n", false);  // 3: replaces line 1
  line("ROX@TAB=4\n", false);  // 4: replaces line 3
  findings.finish();
  EXPECT_EQ((std::vector<std::string>{
                expect(2, FindingKind::kValueIgnored, "x"),
                expect(3, FindingKind::kKeyRepeated, {}, 1),
                expect(4, FindingKind::kKeyRepeated, {}, 3),
            }),
            described.lines);
}

TEST(ConfigFindingsTest, LinesBackFromAFullSectionAndEncodings) {
  Described described;
  ConfigFindings& findings = described.findings;
  findings.line_read("[STARTAUTOEXTENT]\n", 180, LineReader::kMain);  // 1
  findings.key_matched("[STARTAUTOEXTENT]");
  findings.line_read("LZH=1\n", 79, LineReader::kList);  // 2
  findings.list_ended(ListEnd::kLineMaximum, "[ENDAUTOEXTENT]", 1);
  findings.line_read("[ENDAUTOEXTENT]\n", 180, LineReader::kMain);          // 3: told as going back
  findings.line_read("ROX@EDITOR=\xE3\x82\xA8\n", 180, LineReader::kMain);  // 4
  findings.key_matched("ROX@EDITOR=");
  findings.line_read(";\xE3\x82\xA8\n", 180, LineReader::kMain);  // 5: a comment, not looked at
  findings.line_read("ROX@HELP=\x82", 180, LineReader::kMain);    // 6: no line feed at the end
  findings.key_matched("ROX@HELP=");
  findings.finish();
  EXPECT_EQ((std::vector<std::string>{
                expect(3, FindingKind::kListLinesBack, "[STARTAUTOEXTENT]", 1),
                expect(4, FindingKind::kUtf8Text),
                expect(6, FindingKind::kNotShiftJis),
            }),
            described.lines);
}

// format_finding for each of `findings`, one after the other.
std::string format_all(platform::MessageEncoding encoding, std::string_view file,
                       std::span<const Finding> findings) {
  std::string report;
  for (const Finding& f : findings) report += format_finding(encoding, file, f);
  return report;
}

TEST(FormatFindingTest, FileLineAndTheMessageWithItsFieldsInOrder) {
  const Finding findings[] = {
      make(3, FindingKind::kUnknownLine),
      make(12, FindingKind::kNotAChoiceStored, "4", 0, 0, "1/2/3"),
      make(40, FindingKind::kPositionOff, "25", 1, 20, "ROX@ExtKeywordColorYN="),
      make(41, FindingKind::kTextRefused, "ROX@TAGFILENAME=", 12),
  };
  EXPECT_EQ(to_shift_jis("A.CFG:3: どのｷｰにも該当しない行です\n"
                         "A.CFG:12: 「4」は1/2/3のどれでもありません→0として扱います\n"
                         "A.CFG:40: 「25」は1～20の外です→ROX@ExtKeywordColorYN=がNOになります\n"
                         "A.CFG:41: ROX@TAGFILENAME=の値が長すぎます(12ﾊﾞｲﾄまで)→切り詰めずに"
                         "この設定を無効にします\n"),
            format_all(platform::MessageEncoding::kShiftJis, "A.CFG", findings));
  // The readable form.
  const Finding word[] = {make(7, FindingKind::kFallback, "abc", 10)};
  EXPECT_EQ("B.CFG:7: 「abc」は使えない値です→10として扱います\n",
            format_all(platform::MessageEncoding::kUtf8, "B.CFG", word));
}

}  // namespace
}  // namespace customizer
