// Tests of what the key groups and list readers tell --check about each line:
// configuration files in memory, read as file mode reads them.
#include "customizer/explain/config_checker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "customizer/config/compile.h"
#include "customizer/config/setting_keys.h"
#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

// "LINE kind text number [other choices]", the kind by its message's name.
std::string describe(const Finding& f) {
  // The name comes by way of finding_message_code, so the tests pin which message a kind maps to
  // but not its wording: rewording a message leaves them passing, renaming its entry in kMessages
  // does not.
  std::string out = std::to_string(f.line) + " " +
                    kMessages[static_cast<size_t>(finding_message_code(f.kind))].name;
  // Parts that are empty or zero are left out, so an expected line shows no zero that came from
  // number or other. In "1 kCheckFallback 0 10" the 0 is therefore the text of the value and 10
  // the number. ROX@HELP= has no text to show, so its line stops after the kind.
  if (!f.text.empty()) out += " " + f.text;
  if (f.number != 0) out += " " + std::to_string(f.number);
  if (f.other != 0) out += " " + std::to_string(f.other);
  if (!f.choices.empty()) out += " " + f.choices;
  return out;
}

std::vector<std::string> check(std::string_view text) {
  std::vector<std::string> all;
  // The bytes are viewed in place, not copied, so text has to live until check_config_bytes
  // returns; a temporary string in the caller's expression does.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // No converter is given here, so compile_bytes gets a null one. The returned vector lives until
  // the loop ends, and describe makes strings of its own.
  for (const Finding& f : check_config_bytes({bytes, text.size()})) all.push_back(describe(f));
  return all;
}

using Lines = std::vector<std::string>;

TEST(ConfigCheckerTest, KeyRulesTellWhatTheyDidWithTheValue) {
  // Most size cases sit at a limit or just past it. "--top-line" has 10 bytes and keeps 9. With
  // ABCDEFGH and a two-byte character, the ninth byte would be half a character, so 8 are kept.
  // For CUTFILENAME, 32 letters and a two-byte character make 34 bytes, and the cut at 33 leaves
  // the first half of the character in.
  const struct {
    std::string config;
    // The whole result for the configuration, in order; an empty list says that nothing may be
    // reported.
    Lines findings;
  } kCases[] = {
      // Taken as written: nothing to say, in either group.
      {"ROX@TAB=8\nROX@HELP=yes\nROX@CKEYWORDCOLOR=8\nROX@EDITOR=VZ\n", {}},
      // Numbers outside the rule, as if the fallback were written.
      {"ROX@TEXTCOLOR=16\n", {"1 kCheckFallback 16 7"}},
      {"ROX@TAB=3\n", {"1 kCheckFallback 3 4"}},
      {"ROX@MARKFILE=7\n", {"1 kCheckFallback 7 1"}},
      {"ROX@SCROLLSPEED=0\n", {"1 kCheckFallback 0 10"}},
      {"ROX@MOKUJIREADCOLOR=8\n", {"1 kCheckFallback 8 6"}},
      {"ROX@MaxBinaryRead=200\n", {"1 kCheckFallback 200 96"}},
      {"ROX@BinaryDispLine=0\n", {"1 kCheckFallback 0 22"}},
      // Values that change nothing.
      {"ROX@TAB=eight\n", {"1 kCheckValueIgnored eight"}},
      {"ROX@VRAMMODE=1\n", {"1 kCheckValueIgnored 1"}},
      {"ROX@HELP=\n", {"1 kCheckValueIgnored"}},
      {"ROX@WILDAUTO=x\n", {"1 kCheckValueIgnored x"}},
      // Words outside the choices.
      {"ROX@TIMER=ON\n", {"1 kCheckNotAChoice ON YES/NO"}},
      {"ROX@zMBAT=NONE\n", {"1 kCheckNotAChoice NONE YES/NO"}},
      {"ROX@FUNCTIONACTION=FLASH\n", {"1 kCheckNotAChoice FLASH BLINK/REVERSE"}},
      {"ROX@RIGHTBUTTON=left\n", {"1 kCheckNotAChoiceStored left 1/2/3"}},
      // Texts cut to their fields, with the bytes kept.
      {"ROX@EDITTOPLINE=--top-line\n", {"1 kCheckTextCut ROX@EDITTOPLINE= 9"}},
      {"ROX@EDITOR=VERYLONGNAME -x\n", {"1 kCheckProgramCut ROX@EDITOR= 9"}},
      {"ROX@BINARYEDIT=BINARYEDIT.EXE -s\n", {"1 kCheckTextCut ROX@BINARYEDIT= 15"}},
      // A two-byte character at the cut is dropped whole by set_text ...
      {"ROX@EDITTOPLINE=ABCDEFGH\x8A\xBF\n", {"1 kCheckTextCut ROX@EDITTOPLINE= 8"}},
      // ... and halved by CUTFILENAME's cut at 33 bytes.
      {"ROX@CUTFILENAME=" + std::string(32, 'A') + "\x8A\xBF\n",
       {"1 kCheckTextCutSplit ROX@CUTFILENAME= 33"}},
      {"ROX@CUTFILENAME=" + std::string(34, 'A') + "\n", {"1 kCheckTextCut ROX@CUTFILENAME= 33"}},
      {"ROX@TAGFILENAME=SEARCHTAGS.TAG\n", {"1 kCheckTextRefused ROX@TAGFILENAME= 12"}},
      {"ROX@CUTFILECHAR=" + std::string(17, '-') + "\n",
       {"1 kCheckTextIgnored ROX@CUTFILECHAR= 16"}},
      {"ROX@CUTFILECHAR=" + std::string(16, '-') + "\n", {}},  // fills the field exactly
      // Comma lists.
      {"ROX@COLOREXTENT=DOC,MARKDOWN,TXT\n", {"1 kCheckPieceSkipped MARKDOWN 4"}},
      {"ROX@COLOREXTENT=A,B,C,D\n", {"1 kCheckPiecesIgnored 3"}},
      {"ROX@COLOREXTENT=A,B,C\n", {}},
      {"ROX@ExtKeywordColorPos=1,25\n", {"1 kCheckPositionOff 25 1 20 ROX@ExtKeywordColorYN="}},
      {"ROX@ExtKeywordColorPos=100,4\n", {"1 kCheckPieceSkipped 100 2"}},
  };
  for (const auto& c : kCases) {
    // Whole lists are compared, so an extra finding fails a case just as a missing one does.
    // PrintToString escapes bytes that are not plain text, such as \x8A, which keeps the failed
    // case readable.
    EXPECT_EQ(c.findings, check(c.config)) << testing::PrintToString(std::string(c.config));
  }
}

TEST(ConfigCheckerTest, LinesNoKeyTakesAndKeysGivenAgain) {
  EXPECT_EQ((Lines{"2 kCheckLeadingBlank ROX@TAB=", "3 kCheckWithoutPrefix ROX@MOUSE=",
                   "4 kCheckNearKey ROX@SCROLLSPEED=", "5 kCheckUnknownLine",
                   "7 kCheckKeyRepeated 1", "9 kCheckValueIgnored x", "10 kCheckKeyRepeated 7"}),
            check("ROX@TAB=8\n"         // 1
                  " ROX@TAB=4\n"        // 2
                  "MOUSE=YES\n"         // 3
                  "ROX@SCROLSPEED=5\n"  // 4
                  "ROX@SOUND=OFF\n"     // 5
                  "; a comment\n"       // 6
                  "rox@tab=2\n"         // 7: any letter case is the same key
                  "\n"                  // 8
                  "ROX@TAB=x\n"         // 9: changes nothing, replaces nothing
                  "ROX@TAB=1"));        // 10: the last line, without a line feed
}

TEST(ConfigCheckerTest, ListsTellWhatTheyLeftOut) {
  std::string cut_after = "[StartCutAfterCommand]\n";  // 10 slots, 15 lines
  for (int i = 1; i <= 11; ++i) cut_after += "P" + std::to_string(i) + "=PRINT\n";
  cut_after += "[EndCutAfterCommand]\n";
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Lines{"12 kCheckListFull [StartCutAfterCommand] 10"}), check(cut_after));

  std::string extents = "[STARTAUTOEXTENT]\n";  // 10 lines
  for (int i = 1; i <= 11; ++i) extents += "E" + std::to_string(i) + "=1\n";
  extents += "[ENDAUTOEXTENT]\n";
  EXPECT_EQ((Lines{"12 kCheckListLinesBack [STARTAUTOEXTENT] 10", "13 kCheckUnknownLine"}),
            check(extents));

  EXPECT_EQ((Lines{"3 kCheckEntryNotTaken 24", "6 kCheckEntryNotTaken 3", "7 kCheckFallback 11 1",
                   "8 kCheckFallback x 1", "11 kCheckTextCut [STARTWILDCARD] 12",
                   "13 kCheckSectionNotEnded [ENDAUTOEXTENTCOMMAND]",
                   "14 kCheckTextCut [StartAutoExtentCommand] 29"}),
            check("[STARTCOMMAND]\n"  // 1
                  "; a comment\n"     // 2
                  "Edit the file\n"   // 3: no "=" within the label's 24 bytes
                  "[ENDCOMMAND]\n"    // 4
                  "[STARTAUTOEXTENT]\n"
                  "ARCH=1\n"  // 6: a 4-byte extension
                  "LZH=11\n"  // 7
                  "ZIP=x\n"   // 8
                  "[ENDAUTOEXTENT]\n"
                  "[STARTWILDCARD]\n"
                  "*.DOCUMENTATION\n"  // 11: a pattern ends at the line's 12th byte
                  "[ENDWILDCARD]\n"
                  "[StartAutoExtentCommand]\n"  // 13: the file ends inside it
                  "LZH=" +
                  std::string(30, 'L') + "\n"));
}

TEST(ConfigCheckerTest, LongLinesAndEncodings) {
  EXPECT_EQ((Lines{"1 kCheckByteOrderMark", "2 kCheckUtf8Text", "3 kCheckNotShiftJis",
                   "4 kCheckTextCut ROX@EDITOR= 81", "4 kCheckProgramCut ROX@EDITOR= 9",
                   "4 kCheckLineTooLong 180", "6 kCheckLineTooLong 79"}),
            check("\xEF\xBB\xBFROX@TAB=8\r\n"
                  "ROX@CMDLogDIR=\xE3\x82\xA8\r\n"
                  "ROX@ExternalTreeCommand=TREE\xA0/F\r\n"
                  "ROX@EDITOR=" +
                  std::string(200, 'v') +
                  "\r\n"
                  "[STARTCOMMAND]\r\n"
                  "L=" +
                  std::string(100, 'c') +
                  "\r\n"
                  "[ENDCOMMAND]\r\n"));
}

// Findings speak of keys and sections as a configuration file writes them,
// never of the block's fields: for a line of every kind (and every text a
// rule cuts), the report, its keys, section starts and end lines taken out,
// holds no field name of the layout.
TEST(ConfigCheckerTest, NoFindingNamesAFieldOfTheBlock) {
  std::string cut_after = "[StartCutAfterCommand]\n";
  for (int i = 1; i <= 11; ++i) cut_after += "P" + std::to_string(i) + "=PRINT\n";
  cut_after += "[EndCutAfterCommand]\n";
  std::string extents = "[STARTAUTOEXTENT]\n";
  for (int i = 1; i <= 11; ++i) extents += "E" + std::to_string(i) + "=1\n";
  const struct {
    // The kind that has to be among the findings; others may come with it, and their reports are
    // examined as well.
    FindingKind kind;
    std::string config;
  } kCases[] = {
      {FindingKind::kUnknownLine, "hello\n"},
      {FindingKind::kLeadingBlank, " ROX@TAB=8\n"},
      {FindingKind::kWithoutPrefix, "MOUSE=YES\n"},
      {FindingKind::kNearKey, "ROX@SCROLSPEED=5\n"},
      {FindingKind::kFallback, "ROX@TEXTCOLOR=16\n"},
      {FindingKind::kValueIgnored, "ROX@VRAMMODE=1\n"},
      {FindingKind::kNotAChoice, "ROX@TIMER=ON\n"},
      {FindingKind::kNotAChoiceStored, "ROX@RIGHTBUTTON=left\n"},
      {FindingKind::kTextCut, "ROX@EDITOR=" + std::string(100, 'v') + "\n"},
      {FindingKind::kTextCut, "ROX@BINARYEDIT=BINARYEDIT.EXE -s\n"},
      {FindingKind::kTextCut, "ROX@EDITTOPLINE=--top-line\n"},
      {FindingKind::kTextCut, "ROX@ExternalTreeCommand=" + std::string(30, 't') + "\n"},
      {FindingKind::kTextCut, "[STARTWILDCARD]\n*.DOCUMENTATION\n[ENDWILDCARD]\n"},
      {FindingKind::kTextCut, "[StartAutoExtentCommand]\nLZH=" + std::string(30, 'L') + "\n"},
      {FindingKind::kTextCutSplit, "ROX@CUTFILENAME=" + std::string(32, 'A') + "\x8A\xBF\n"},
      {FindingKind::kProgramCut, "ROX@OASYSBINtoTEXT=LONGPROGRAM -x\n"},
      {FindingKind::kTextRefused, "ROX@TAGFILENAME=SEARCHTAGS.TAG\n"},
      {FindingKind::kTextRefused, "ROX@CMDLogDIR=" + std::string(70, 'd') + "\n"},
      {FindingKind::kTextIgnored, "ROX@CUTFILECHAR=" + std::string(17, '-') + "\n"},
      {FindingKind::kPieceSkipped, "ROX@COLOREXTENT=DOC,MARKDOWN,TXT\n"},
      {FindingKind::kPiecesIgnored, "ROX@COLOREXTENT=A,B,C,D\n"},
      {FindingKind::kPositionOff, "ROX@ExtKeywordColorPos=1,25\n"},
      {FindingKind::kKeyRepeated, "ROX@TAB=8\nROX@TAB=4\n"},
      {FindingKind::kEntryNotTaken, "[STARTCOMMAND]\nno equals\n[ENDCOMMAND]\n"},
      {FindingKind::kListFull, cut_after},
      {FindingKind::kListLinesBack, extents},
      {FindingKind::kSectionNotEnded, "[STARTINDEX]\n"},
      {FindingKind::kLineTooLong, "ROX@HELP=YES" + std::string(200, ' ') + "\n"},
      {FindingKind::kNotShiftJis, "ROX@ExternalTreeCommand=TREE\xA0/F\n"},
      {FindingKind::kUtf8Text, "ROX@CMDLogDIR=\xE3\x82\xA8\n"},
      {FindingKind::kByteOrderMark, "\xEF\xBB\xBFROX@TAB=8\x81\n"},
      {FindingKind::kReadAsUtf8, "ROX@EDITTOPLINE=編集\n"},
      {FindingKind::kUnconvertible, "ROX@EDITTOPLINE=編集\U0001F600\n"},
      {FindingKind::kUnconvertibleIgnored, "; 編集\U0001F600\n"},
      {FindingKind::kUnknownCoding, "; -*- coding: euc-jp -*-\nROX@TAB=8\n"},
      {FindingKind::kNotUtf8AsDeclared, "; coding: utf-8\nROX@EDITTOPLINE=\x95\xD2\n"},
      {FindingKind::kValueReadInPart, "ROX@TAB=2junk\n"},
      {FindingKind::kCarriageReturn, "ROX@TAB=2\rROX@HELP=NO\n"},
  };
  platform::CodePage932 converter;
  std::vector<std::string_view> spelt;  // what a configuration file writes
  for_each_setting_key([&](const KeyRow& row) {
    // For a list row the key is the section's start line, so only the end line has to be added to
    // it.
    spelt.push_back(row.key);
    if (row.list) spelt.push_back(list_section(*row.list).end_line);
  });
  // Indexed directly by a kind's value, so the values must stay below the number of rows in
  // kFindingRows.
  std::vector<bool> told(std::size(kFindingRows));
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.config));
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.config.data());
    bool found = false;
    for (const Finding& f : check_config_bytes({bytes, c.config.size()}, &converter)) {
      found = found || f.kind == c.kind;
      told[static_cast<size_t>(f.kind)] = true;
      std::string report = format_finding(platform::MessageEncoding::kUtf8, "A.CFG", f);
      for (const std::string_view key : spelt) {
        // Takes out every occurrence, since a report may name a key more than once. Each pass
        // shortens the report, which ends the loop; that needs keys that are not empty, as an
        // empty one would be found forever.
        for (size_t at; (at = report.find(key)) != std::string::npos;) report.erase(at, key.size());
      }
      for (const FieldRow& field : kFieldLayout) {
        // This has to follow the removal above, or a field name that is also part of a key's
        // spelling would count as a leak. The search is case-sensitive.
        EXPECT_EQ(std::string::npos, report.find(field.name)) << report;
      }
    }
    EXPECT_TRUE(found) << kMessages[static_cast<size_t>(finding_message_code(c.kind))].name;
  }
  // A kind added to kFindingRows fails here until some configuration above brings it out.
  for (const FindingRow& row : kFindingRows) {
    EXPECT_TRUE(told[static_cast<size_t>(row.kind)])
        << kMessages[static_cast<size_t>(finding_message_code(row.kind))].name << " has no case";
  }
}

// The hooks only watch: each example and fixture gives the same block read
// with them and without them.
TEST(ConfigCheckerTest, FindingsChangeNothingInTheBlock) {
  const std::string examples = std::string(ROX_TESTDATA_DIR) + "/../examples/";
  for (const std::string& path : {examples + "ROX.CFG", examples + "ROX_MISTAKES.CFG",
                                  std::string(ROX_TESTDATA_DIR) + "/customizer/every_key.cfg"}) {
    SCOPED_TRACE(path);
    const std::vector<uint8_t> bytes = read_file(path);
    // With no bytes to read, the two blocks could agree without anything having been tested. A
    // failure here leaves the test at once, so the remaining paths are not tried.
    ASSERT_FALSE(bytes.empty());
    // Both start from the same built-in values, so a later difference can only come from the two
    // readings.
    ConfigBlock blocks[2] = {kBuiltinBlock, kBuiltinBlock};
    // The lambda captures nothing, so it can serve as the sink's plain function, and it ignores
    // its context, so null will do.
    const FindingSink watching = {[](void*, const Finding&) {}, nullptr};
    for (const FindingSink sink : {FindingSink{}, watching}) {
      platform::MemoryPieces config_file(bytes);
      // The comparison picks the block: false, index 0, for the empty sink and true, index 1, for
      // the watching one. The source is built anew for each pass so that both read from the first
      // byte.
      EXPECT_TRUE(compile(ConfigSource::of_pieces(config_file.pieces()),
                          blocks[sink.take == watching.take], sink)
                      .ok());
    }
    // Compares the full block, so a change in a byte that no key writes would show too.
    EXPECT_EQ(0, std::memcmp(blocks[0].bytes, blocks[1].bytes, kConfigBlockSize));
  }
}

}  // namespace
}  // namespace customizer
