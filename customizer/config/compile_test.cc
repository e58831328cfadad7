// Tests of the findings' line numbers and of what only the whole file shows
// (unknown lines, keys given again, sections left open, lines too long for
// one read, encodings), as the line cursor and the diagnostics make them
// from the lines compile() reads.
// The rules' own findings are tested with the checker.
#include "customizer/config/compile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customizer/explain/key_hints.h"
#include "testing/config_lines.h"

namespace customizer {
namespace {

// A finding as the tests compare it.
std::string describe(const Finding& f) {
  return std::to_string(f.line) + " " + std::to_string(static_cast<int>(f.kind)) + " " + f.text +
         " " + std::to_string(f.number);
}

void take(void* context, const Finding& finding) {
  Finding hinted = finding;
  give_key_hint(hinted);
  static_cast<std::vector<std::string>*>(context)->push_back(describe(hinted));
}

// The findings of `text` read as a configuration file, in the order they
// are handed on, each described.
std::vector<std::string> findings_of(std::string_view text) {
  std::vector<std::string> lines;
  compile_bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, {take, &lines});
  return lines;
}

std::string expect(uint32_t line, FindingKind kind, std::string_view text = {}, int number = 0) {
  return describe({line, kind, std::string(text), number, 0, {}});
}

TEST(CompileTest, PhysicalLinesCountCommentsListLinesAndPiecesOnce) {
  // Line 3 is a list line too long for one read of 79 bytes.
  EXPECT_EQ((std::vector<std::string>{
                expect(2, FindingKind::kSectionNotEnded, "[ENDCOMMAND]"),
                expect(3, FindingKind::kLineTooLong, {}, 79),
                expect(4, FindingKind::kEntryNotTaken, {}, 24),
            }),
            findings_of(";comment\n[STARTCOMMAND]\nA=" + std::string(77, 'x') + "B\nno equals\n"));
}

// What a section's start line gets once the section is read still comes
// before the findings of the section's lines.
TEST(CompileTest, ASectionStartGivenAgainComesBeforeItsLines) {
  EXPECT_EQ((std::vector<std::string>{
                expect(4, FindingKind::kKeyRepeated, {}, 1),
                expect(5, FindingKind::kEntryNotTaken, {}, 24),
            }),
            findings_of("[STARTCOMMAND]\nA=B\n[ENDCOMMAND]\n"        // 1-3
                        "[STARTCOMMAND]\nno equals\n[ENDCOMMAND]\n"  // 4-6
                        "ROX@TAB=8\n"));                             // 7
}

// A section counts no comment lines, so it may run on for ever; the rest of
// a long comment that is read as a comment again loses nothing and is not
// told, so nothing of such lines waits for the section's start line.
TEST(CompileTest, LongCommentsInAnOpenSectionAreNotTold) {
  std::string text = "[STARTCOMMAND]\n";  // 1
  const std::string comment(79, ';');
  for (int i = 0; i < 1000; ++i) text += comment + ";;\n";  // 2 .. 1001
  text += comment + "A=B\n";                                // 1002: its rest is no comment
  EXPECT_EQ((std::vector<std::string>{
                expect(1, FindingKind::kSectionNotEnded, "[ENDCOMMAND]"),
                expect(1002, FindingKind::kLineTooLong, {}, 79),
            }),
            findings_of(text));
}

TEST(CompileTest, UnknownLinesWithHintsButNotBlankOrExplainedOnes) {
  EXPECT_EQ((std::vector<std::string>{
                expect(1, FindingKind::kByteOrderMark),
                expect(3, FindingKind::kWithoutPrefix, "ROX@TAB="),
                expect(4, FindingKind::kUnknownLine),
                expect(5, FindingKind::kUnknownLine),
                expect(5, FindingKind::kLineTooLong, {}, 180),
            }),
            findings_of("\xEF\xBB\xBFROX@TAB=8\n"  // 1: the mark tells it
                        " \t\x81\x40\n"            // 2: blank
                        "TAB=8\n"                  // 3
                        "hello\n" +                // 4
                        std::string(180, 'x') +    // 5, first piece
                        "ROX@TAB=8\n"));           // 5, its rest
}

TEST(CompileTest, AKeyGivenAgainNamesTheLastLineThatTookEffect) {
  EXPECT_EQ((std::vector<std::string>{
                expect(2, FindingKind::kValueIgnored, "x"),
                expect(3, FindingKind::kKeyRepeated, {}, 1),
                expect(4, FindingKind::kKeyRepeated, {}, 3),
            }),
            findings_of("ROX@TAB=8\n"     // 1
                        "ROX@TAB=x\n"     // 2: changes nothing, replaces nothing
                        "ROX@TAB=2\n"     // 3: replaces line 1
                        "ROX@TAB=4\n"));  // 4: replaces line 3
}

TEST(CompileTest, LinesBackFromAFullSectionAndEncodings) {
  std::string text = "[STARTAUTOEXTENT]\n";        // 1
  for (int i = 0; i < 10; ++i) text += "LZH=1\n";  // 2 .. 11: the line maximum
  text += "[ENDAUTOEXTENT]\n";                     // 12: told as going back
  text += "ROX@EDITOR=\xE3\x82\xA8\n";             // 13
  text += ";\xE3\x82\xA8\n";                       // 14: a comment, not looked at
  text += "ROX@TAGFILENAME=A\x82";                 // 15: no line feed at the end
  EXPECT_EQ((std::vector<std::string>{
                expect(12, FindingKind::kListLinesBack, "[STARTAUTOEXTENT]", 10),
                expect(13, FindingKind::kUtf8Text),
                expect(15, FindingKind::kNotShiftJis),
            }),
            findings_of(text));
}

// Lone lines (the direct line, the printer's candidates): a section start
// reads no lines and is no section left open; lines count from 1.
TEST(CompileTest, ALoneSectionStartReadsAnEmptySection) {
  ConfigBlock block = kBuiltinBlock;
  set_int16(block, Field::command_count, 7);
  std::vector<std::string> lines;
  ConfigLines alone = ConfigLines::alone({take, &lines});
  EXPECT_FALSE(alone.cursor().lines_follow());
  for (const std::string_view line : {"[STARTCOMMAND]\n", "ROX@TAB=x\n"}) alone.apply(line, block);
  alone.cursor().finish();
  EXPECT_EQ(get_int16(block, Field::command_count), 0);
  EXPECT_EQ(std::vector<std::string>{expect(2, FindingKind::kValueIgnored, "x")}, lines);
}

}  // namespace
}  // namespace customizer
