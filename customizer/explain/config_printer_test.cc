// Tests of the configuration printer: what it prints comes back, read in
// file mode into the built-in block, as the block it was printed from, for
// the bundled configurations, the fixtures, the built-in block and blocks
// made by lines that leave texts, lists and shared fields in awkward states;
// bytes no line can produce are named and everything else still comes back.
#include "customizer/explain/config_printer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "customizer/config/first_group_keys.h"
#include "customizer/config/setting_keys.h"
#include "testing/expected_block.h"
#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

// The fields (and slots) in which two blocks differ, by name.
std::vector<std::string> differences(const ConfigBlock& a, const ConfigBlock& b) {
  std::vector<std::string> names;
  for (const FieldRow& row : kFieldLayout) {
    for (size_t slot = 0; slot < row.slots; ++slot) {
      const auto x = field_bytes(a, row.field, slot);
      const auto y = field_bytes(b, row.field, slot);
      if (!std::equal(x.begin(), x.end(), y.begin())) {
        names.push_back(std::string(row.name) + "[" + std::to_string(slot) + "]");
      }
    }
  }
  return names;
}

std::vector<std::string> unprintable_lines(std::string_view file) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < file.size();) {
    const size_t end = file.find("\r\n", at);
    const std::string_view line = file.substr(at, end - at);
    if (line.starts_with(kUnprintableMark)) lines.emplace_back(line);
    at = end == std::string_view::npos ? file.size() : end + 2;
  }
  return lines;
}

// Prints `block` and reads the print back: it must come back whole, with no
// line naming unprintable bytes, and print the same again.
void expect_round_trip(const ConfigBlock& block) {
  const std::string file = print_config(block, "ROX.EXE");
  EXPECT_EQ(unprintable_lines(file), std::vector<std::string>{}) << file;
  const ConfigBlock again = compiled_block(file);
  EXPECT_EQ(differences(again, block), std::vector<std::string>{}) << file;
  EXPECT_EQ(print_config(again, "ROX.EXE"), file);
}

// The bundled example and every configuration among the fixtures, found by
// their extension so that a new fixture is covered too.
TEST(ConfigPrinterTest, BundledConfigurationsComeBack) {
  const std::filesystem::path root = ROX_TESTDATA_DIR;
  std::vector<std::filesystem::path> paths = {root / ".." / "examples" / "ROX.CFG"};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "customizer")) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == ".CFG") paths.push_back(entry.path());
  }
  ASSERT_GE(paths.size(), 3u);
  for (const std::filesystem::path& path : paths) {
    SCOPED_TRACE(path.string());
    const std::vector<uint8_t> bytes = read_file(path.string());
    ASSERT_FALSE(bytes.empty());
    const ConfigBlock block =
        compiled_block(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_NE(differences(block, kBuiltinBlock), std::vector<std::string>{});
    expect_round_trip(block);
  }
}

TEST(ConfigPrinterTest, BuiltinBlockPrintsAsDosTextAndComesBack) {
  expect_round_trip(kBuiltinBlock);
  const std::string file = print_config(kBuiltinBlock, "C:\\ROX\\ROX.EXE");
  EXPECT_TRUE(
      file.starts_with("; -*- coding: cp932 -*-\r\n"
                       "; configuration held by C:\\ROX\\ROX.EXE\r\n"))
      << file;
  EXPECT_TRUE(file.ends_with("[ENDAUTOEXTENTCOMMAND]\r\n")) << file;
  for (size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1)) {
    ASSERT_EQ(file[at - 1], '\r') << "a line feed without its carriage return at " << at;
  }
  for (const std::string_view line :
       {"\r\nROX@TAB=4\r\n", "\r\nROX@SCROLLSPEED=10\r\n", "\r\nROX@MaxBinaryRead=30\r\n",
        "\r\nROX@BINARYEDIT=RED -s\r\n", "\r\nROX@HELP=YES\r\n",
        "\r\n[STARTCOMMAND]\r\n[ENDCOMMAND]\r\n"}) {
    EXPECT_NE(file.find(line), std::string::npos) << testing::PrintToString(std::string(line));
  }
  // Values that no line stores stay as built in, their keys named on a
  // comment line in their place; so is a list no line needs to leave empty.
  for (const std::string_view line :
       {"\r\n;ROX@VRAMMODE= (built in: no line writes this value)\r\n",
        "\r\n;ROX@EDITOR= (built in: no line writes this value)\r\n",
        "\r\n;ROX@CKEYWORDCOLOR= (built in: no line writes this value)\r\n",
        "\r\n;ROX@COLOREXTENT= (as built in: it needs no line)\r\n"}) {
    EXPECT_NE(file.find(line), std::string::npos) << testing::PrintToString(std::string(line));
  }
  // Every key of the tables is named, on its line or on the comment line in
  // its place.
  for_each_setting_key([&](const KeyRow& row) {
    if (row.list) return;
    const std::string key(row.key);
    EXPECT_TRUE(file.find("\r\n" + key) != std::string::npos ||
                file.find("\r\n;" + key + " (") != std::string::npos)
        << key;
  });
}

// Configurations whose blocks need more than one line per key or section to
// print back: texts that keep bytes of earlier, longer texts, shared fields,
// slots beyond a list's count, lines that fill a read exactly.
TEST(ConfigPrinterTest, AwkwardBlocksComeBack) {
  const std::string long_label(24, 'L');
  static const std::string kCases[] = {
      // Texts behind their NUL.
      "ROX@EDITOR=abcdefg\nROX@EDITOR=xy\nROX@EDITOR=\n",
      "ROX@EDITOR=EMACS -nw\nROX@EDITOR=   \nROX@OASYSBINtoTEXT=ABCDEFGHIJKL MN\n"
      "ROX@OASYSBINtoTEXT=Q\n",
      "ROX@EDITOR=LONGPROGRAMNAME x y\nROX@EDITOR= vi\nROX@EDITOR=a  bcdefghijkl\n",
      "ROX@EDITOR=\x83\x65\x83\x4C\x83\x58\x83\x67\x95\xD2\x8F\x57 file\nROX@EDITOR=ab\n",
      "ROX@BINARYEDIT=ABCDEFGHIJKLMNOPQ\nROX@BINARYEDIT=AB CD\nROX@BINARYEDIT=A\n",
      "ROX@EDITTOPLINE=ABCDEFGH\nROX@EDITTOPLINE=AB\n",
      "ROX@TAGFILENAME=ABCDEFGHIJ\nROX@TAGFILENAME=AB\nROX@TAGFILENAME=\n",
      "ROX@CMDLogDIR=C:\\LOG\\DIR\\ROX\nROX@CMDLogDIR=C:\\\n",
      "ROX@CUTFILENAME=" + std::string(40, 'c') + "\nROX@CUTFILENAME=abc\n",
      "ROX@CUTFILECHAR=0123456789ABCDEF\nROX@CUTFILECHAR=XY\n",
      "ROX@ExternalTreeCommand=TREE /F /A\nROX@ExternalTreeCommand=  \n",
      "ROX@ExternalTreeCommand=x\nROX@ExternalTreeCommand=\n",
      "ROX@CUTFILENAME=ends in CR\r\r\n",
      // Two keys, one field; marks that stay.
      "ROX@ExtKeywordColorYN=YES\nROX@ExtKeywordColorPos=25,3\n",
      "ROX@ExtKeywordColorPos=1,5,20\nROX@ExtKeywordColorPos=9\n",
      "ROX@ExtKeywordColorPos=-9,99,0\nROX@ExtKeywordColorPos=abc\n",
      "ROX@TABMODE=2\nROX@TABMODE=1\n",
      "ROX@MOKUJIREADCOLOR=12\nROX@MOKUJIREADCOLOR=3\nROX@SEARCHREADCOLOR=23\n",
      "ROX@COLOREXTENT=DOC,TXT,LOG\nROX@COLOREXTENT=C,,H\nROX@COLOREXTENT=ABCDE\n",
      "ROX@COLOREXTENT=ABCD,EFGH\nROX@COLOREXTENT=\n",
      // Lists: slots beyond the count, texts of empty values, residues.
      "[STARTCOMMAND]\nA=dir\nB=type\nC=copy\n[ENDCOMMAND]\n[STARTCOMMAND]\nX=\n[ENDCOMMAND]\n",
      "[StartCutAfterCommand]\n;c\n;label=x\n =a\n[EndCutAfterCommand]=b\n[EndCutAfterCommand]\n",
      "[STARTINDEX]\nMail=From: someone long\nNIFTY-HP\xB2\xDD\xC3\xDE\xAF\xB8\xBD\n[ENDINDEX]\n"
      "[STARTINDEX]\nMail=To\n nifty-hp\xB2\xDD\xC3\xDE\xAF\xB8\xBD=x\n[ENDINDEX]\n",
      "[STARTINDEX]\nA=x\n[ENDINDEX]\n[STARTINDEX]"
      "\nROX\x8E\xAF\x95\xCA\xB2\xDD\xC3\xDE\xAF\xB8\xBD\n"
      "[ENDINDEX]\n",
      "[STARTAUTOEXTENT]\nLZH=3\nZIP=\nARC=11\n[ENDAUTOEXTENT]\n[STARTAUTOEXTENT]\n[ENDAUTOEXTENT]"
      "\n",
      "[STARTAUTOEXTENT]\n=\n[ENDAUTOEXTENT]\n",
      "[STARTAUTOEXTENT]\n=1\n[ENDAUTOEXTENT]\n[STARTAUTOEXTENT]\n[ENDAUTOEXTENT]\n",
      "[STARTWILDCARD]\n*.DOCUMENTS\n*.TXT\n\n[ENDWILDCARD]\n[STARTWILDCARD]\n*.C\n[ENDWILDCARD]\n",
      "[STARTWILDCARD]\n\n[ENDWILDCARD]\n",
      "[STARTWILDCARD]\n;x\n *.;\n[ENDWILDCARD]\n",
      "[StartAutoExtentCommand]\nLZH=lha l\nZIP=" + std::string(40, 'z') +
          "\n[ENDAUTOEXTENTCOMMAND]\n[StartAutoExtentCommand]\n=x\n[ENDAUTOEXTENTCOMMAND]\n",
      // A command line longer than one read: two entries from one line.
      "[STARTCOMMAND]\n" + long_label + "=" + std::string(70, 'v') + "\n[ENDCOMMAND]\n",
      "[STARTCOMMAND]\n" + std::string(79, 'q') + "=\n[ENDCOMMAND]\n",
      // Texts kept from an earlier entry, too long to go with the later label.
      "[STARTCOMMAND]\n=" + std::string(70, 't') + "\n[ENDCOMMAND]\n[STARTCOMMAND]\n" + long_label +
          "=\n[ENDCOMMAND]\n",
      "[STARTCOMMAND]\nA=\n=" + std::string(70, 't') + "\n[ENDCOMMAND]\n[STARTCOMMAND]\nA=\n" +
          long_label + "=\n[ENDCOMMAND]\n[STARTCOMMAND]\n[ENDCOMMAND]\n",
      "[STARTINDEX]\n=" + std::string(170, 'd') + "\n=abc\n[ENDINDEX]\n[STARTINDEX]\n" +
          long_label + "=\n" + long_label + "=\n[ENDINDEX]\n[STARTINDEX]\nA=\n[ENDINDEX]\n",
      "[STARTWILDCARD]\nROX@CMDLOG=\r\r\n[ENDWILDCARD]\n",
  };
  for (const std::string& config : kCases) {
    SCOPED_TRACE(testing::PrintToString(config));
    expect_round_trip(compiled_block(config));
  }
}

TEST(ConfigPrinterTest, TextsAreTheirBytes) {
  // 日本語.TAG in Shift-JIS, whatever the host's locale.
  const std::string name = "\x93\xFA\x96\x7B\x8C\xEA.TAG";
  const std::string file =
      print_config(compiled_block("ROX@TAGFILENAME=" + name + "\n"), "ROX.EXE");
  EXPECT_NE(file.find("\r\nROX@TAGFILENAME=" + name + "\r\n"), std::string::npos) << file;
}

// Bytes that no line can produce: each slot named once with its bytes, and
// every other field still comes back.
TEST(ConfigPrinterTest, UnprintableBytesAreNamedAndTheRestComesBack) {
  ConfigBlock block = compiled_block("ROX@TAB=8\n[STARTCOMMAND]\nA=dir\n[ENDCOMMAND]\n");
  block.bytes[field_row(Field::reserved_000B).offset] = 0x5A;
  set_int16(block, Field::SEARCHFILE, 5);
  set_int16(block, Field::TABMODE, 2);                 // without the marks it sets
  set_text(block, Field::command_text, "dir\ncd", 1);  // a line feed, beyond the count
  set_uint8(block, Field::CKEYWORDCOLOR, 0x10);
  set_int16(block, Field::cutfilechar_set, 1);  // a flag without its text
  const std::string file = print_config(block, "ROX.EXE");
  const std::string text_slot = ";!command_text[1] 6469720A6364" + std::string(2 * (82 - 6), '0');
  EXPECT_EQ(unprintable_lines(file),
            (std::vector<std::string>{";!reserved_000B 5A", ";!SEARCHFILE 0500", ";!TABMODE 0200",
                                      text_slot, ";!cutfilechar_set 0100", ";!CKEYWORDCOLOR 10"}));
  const ConfigBlock again = compiled_block(file);
  EXPECT_EQ(
      differences(again, block),
      (std::vector<std::string>{"reserved_000B[0]", "SEARCHFILE[0]", "TABMODE[0]",
                                "command_text[1]", "cutfilechar_set[0]", "CKEYWORDCOLOR[0]"}));
}

}  // namespace
}  // namespace customizer
