// The outline of a configuration: each line's role in files that reach the
// edges of the reading (sections ended by their end line, their line
// maximum or the input, comments inside them, long lines, Ctrl-Z, UTF-8, a
// declared encoding and a byte-order mark),
// and, on the examples, the same block from the lines it names as from the
// whole file.
#include "customizer/config/config_outline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "customizer/config/compile.h"
#include "platform/code_page_932.h"

namespace customizer {
namespace {

std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// One letter a line: Other, Comment, Key, Start, Entry, End.
std::string roles(const ConfigOutline& outline) {
  static constexpr char kLetters[] = "OCKSEe";
  std::string letters;
  for (const OutlineLine& line : outline.lines) letters += kLetters[static_cast<int>(line.role)];
  return letters;
}

std::string repeated(std::string_view text, size_t times) {
  std::string all;
  for (size_t i = 0; i < times; ++i) all += text;
  return all;
}

TEST(ConfigOutlineTest, EachLineAsTheCompilerReadsIt) {
  static const struct {
    std::string text;
    std::string roles;
    uint32_t open_section;
  } kCases[] = {
      {"; note\nROX@TAB=4\r\n\r\nrox@mouse=YES\n ROX@TAB=2\nROX@NOSUCH=1", "CKOKOO", 0},
      {"[STARTCOMMAND]\nA=1\n; inside\nno equals\n[endcommand] more\nROX@TAB=2\n", "SECEeK", 0},
      // The input ends inside a section: every line after its start is its own.
      {"ROX@TAB=2\n[STARTWILDCARD]\n*.*\nROX@TAB=8\n", "KSEE", 2},
      // Ten counted lines end the section (a comment counts for nothing); the
      // next line is the main reader's, and so is the end line after it.
      {"[STARTAUTOEXTENT]\n" + repeated("A=1\n", 5) + ";c\n" + repeated("B=2\n", 5) +
           "ROX@TAB=2\n[ENDAUTOEXTENT]\n",
       "S" + repeated("E", 5) + "C" + repeated("E", 5) + "KO", 0},
      // A line longer than one read is told by its first piece.
      {";" + repeated("x", 200) + "ROX@TAB=2\nROX@TAB=4\n", "CK", 0},
      {"ROX@TAB=2 " + repeated("x", 200) + "\n", "K", 0},
      // A list line longer than the section's read counts once a piece: twenty
      // pieces end the section, and the main reader reads on.
      {"[STARTWILDCARD]\n" + repeated("x", 79 * 20) + "\nROX@TAB=2\n", "SEK", 0},
      // CR LF is one line end, a lone CR is not; a Ctrl-Z ends the input.
      {"ROX@TAB=2\rROX@TAB=4\r\nROX@MOUSE=YES\x1A\nROX@TAB=8\n", "KK", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const ConfigOutline outline = outline_config(bytes_of(c.text));
    EXPECT_EQ(c.roles, roles(outline));
    EXPECT_EQ(c.open_section, outline.open_section);
    EXPECT_FALSE(outline.utf8);
  }
}

TEST(ConfigOutlineTest, KeysAndSectionsNamedWithTheirText) {
  platform::CodePage932 converter;
  // UTF-8 (with a byte-order mark) is read as Shift-JIS, as file mode reads it.
  const std::string text =
      "\xEF\xBB\xBF"
      "ROX@EDITTOPLINE=\xE7\xB7\xA8\r\n[STARTCOMMAND]\r\nX=1\r\n[ENDCOMMAND]\r\n";
  const ConfigOutline outline = outline_config(bytes_of(text), &converter.converter());
  EXPECT_TRUE(outline.utf8);
  ASSERT_EQ("KSEe", roles(outline));
  EXPECT_EQ("ROX@EDITTOPLINE=", outline.lines[0].row->key);
  EXPECT_EQ("ROX@EDITTOPLINE=\x95\xD2", outline.lines[0].text);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ("[STARTCOMMAND]", outline.lines[i].row->key);
  EXPECT_EQ(2u, outline.lines[2].section);
  EXPECT_EQ(2u, outline.lines[3].section);
}

// What line 1 declares, and whether a byte-order mark before it was passed
// over, as the compiler reads the file.
TEST(ConfigOutlineTest, DeclarationAndByteOrderMark) {
  platform::CodePage932 converter;
  static const struct {
    std::string text;
    DeclaredCoding declared;
    bool utf8;
    bool byte_order_mark;
    std::string roles;
  } kCases[] = {
      {"\xEF\xBB\xBF; -*- coding: cp932 -*-\r\nROX@TAB=2\r\n", DeclaredCoding::kShiftJis, false,
       true, "CK"},
      {"; coding: cp932\nROX@EDITTOPLINE=A\xCF\x99\n", DeclaredCoding::kShiftJis, false, false,
       "CK"},
      {"\xEF\xBB\xBF; coding: utf-8\nROX@TAB=2\n", DeclaredCoding::kUtf8, true, true, "CK"},
      // Shift-JIS bytes after a mark and no declaration: the mark stays, in line 1.
      {"\xEF\xBB\xBFROX@TAB=2\n\x95\xD2\n", DeclaredCoding::kNone, false, false, "OO"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const ConfigOutline outline = outline_config(bytes_of(c.text), &converter.converter());
    EXPECT_EQ(c.declared, outline.declared);
    EXPECT_EQ(c.utf8, outline.utf8);
    EXPECT_EQ(c.byte_order_mark, outline.byte_order_mark);
    EXPECT_EQ(c.roles, roles(outline));
  }
}

// The lines that the outline names as key lines and sections, alone, make
// the block that the whole file makes: it took no entry for a setting line
// and no setting line for an entry.
TEST(ConfigOutlineTest, ItsLinesMakeTheFilesBlock) {
  for (const char* name : {"ROX.CFG", "ROX_MISTAKES.CFG", "../testdata/customizer/every_key.cfg"}) {
    SCOPED_TRACE(name);
    std::ifstream file(std::string(ROX_TESTDATA_DIR) + "/../examples/" + name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    ASSERT_FALSE(text.empty());
    const ConfigOutline outline = outline_config(bytes_of(text));
    std::string lines;
    size_t at = 0;
    for (const OutlineLine& line : outline.lines) {
      const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
      if (line.role != LineRole::kOther && line.role != LineRole::kComment) {
        lines.append(text, at, end - at);
      }
      at = end;
    }
    const ConfigBlock whole = compile_bytes(bytes_of(text));
    const ConfigBlock named = compile_bytes(bytes_of(lines));
    EXPECT_EQ(0, std::memcmp(whole.bytes, named.bytes, kConfigBlockSize));
  }
}

}  // namespace
}  // namespace customizer
