// Which files are read as UTF-8, and what their lines become.
#include "customizer/config/config_line_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "customizer/config/compile.h"
#include "customizer/config/text_encoding.h"
#include "platform/code_page_932.h"
#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Every piece that read_line(max_chars) gives for `text`, and the first
// character left out.
struct Read {
  bool utf8 = false;
  std::vector<std::string> pieces;
  UnconvertibleCharacter left_out;
};
Read read_all(std::string_view text, size_t max_chars, platform::CodePage932& converter) {
  platform::MemoryPieces file(as_bytes(text));
  ConfigLineSource source(file.pieces());
  EXPECT_EQ(0, source.decide_encoding(converter.converter()));
  Read read;
  read.utf8 = source.converts_utf8();
  char buffer[512];
  while (const size_t got = source.read_line(buffer, max_chars)) {
    read.pieces.emplace_back(buffer, got);
    if (read.left_out.line == 0) read.left_out = source.last_unconvertible();
  }
  return read;
}

class ConfigLineSourceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(converter_.is_available()); }
  platform::CodePage932 converter_;
};

// The whole file decides, whatever stands where: the long cases put the
// telling bytes past the first pass's first piece, and characters across
// its seams.
TEST_F(ConfigLineSourceTest, TheWholeFileDecidesOnce) {
  const std::string kanji_utf8 = "編集";                    // E7 B7 A8 E9 9B 86: no Shift-JIS
  const std::string kanji_sjis = "\x95\xD2\x8F\x57";        // the same in Shift-JIS
  const std::string both = "ROX@EDITTOPLINE=\xC3\xB1\r\n";  // ﾃｱ, and ñ in UTF-8
  const std::string long_ascii(5000, 'a');
  std::string long_kanji;  // one line of 4 500 bytes: three-byte characters cut by every seam
  while (long_kanji.size() < 4500) long_kanji += "集";
  const struct {
    const char* name;
    std::string text;
    bool utf8;
  } kCases[] = {
      {"empty", "", false},
      {"ASCII only", "ROX@TAB=4\r\n", false},
      {"Shift-JIS", "ROX@EDITTOPLINE=" + kanji_sjis + "\r\n", false},
      {"UTF-8", "ROX@EDITTOPLINE=" + kanji_utf8 + "\r\n", true},
      {"valid as both", both, false},
      {"byte-order mark, ASCII", "\xEF\xBB\xBFROX@TAB=4\r\n", true},
      {"byte-order mark, valid as both", "\xEF\xBB\xBF" + both, true},
      {"byte-order mark before Shift-JIS", "\xEF\xBB\xBF" + kanji_sjis + "\r\n", false},
      {"UTF-8 far down", long_ascii + "\r\n" + kanji_utf8 + "\r\n", true},
      {"Shift-JIS far down", kanji_utf8 + "\r\n" + long_ascii + kanji_sjis + "\r\n", false},
      {"long UTF-8 line", "; " + long_kanji + "\r\n" + both, true},
      {"UTF-8 behind a Ctrl-Z is not read", both + "\x1A" + kanji_utf8, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.utf8, read_all(c.text, 180, converter_).utf8);
  }
}

// A coding that line 1 declares decides before the guess: Shift-JIS bytes as
// they are (a byte-order mark before them dropped), UTF-8 converted, and a
// file declared UTF-8 that holds other bytes named by its first such line.
// An unknown name leaves the guess to decide.
TEST_F(ConfigLineSourceTest, ADeclaredCodingDecides) {
  const std::string alpha = "ROX@EDITTOPLINE=\xCE\xB1\r\n";  // ﾎｱ, and α in UTF-8
  const std::string kanji_utf8 = "ROX@EDITTOPLINE=編集\r\n";
  const std::string long_ascii(5000, 'a');
  const struct {
    const char* name;
    std::string text;
    bool utf8;
    std::string first_piece;  // "": the file's own first line
    uint32_t not_utf8_line;
  } kCases[] = {
      {"UTF-8 that passes for Shift-JIS", "; coding: utf-8\r\n" + alpha, true, "", 0},
      {"Shift-JIS that passes for UTF-8", "; -*- coding: cp932 -*-\r\n" + kanji_utf8, false, "", 0},
      {"a mark before Shift-JIS", "\xEF\xBB\xBF; coding: sjis\r\n" + kanji_utf8, false,
       "; coding: sjis\n", 0},
      {"a mark before UTF-8", "\xEF\xBB\xBF; coding: UTF-8\r\n" + alpha, true, "; coding: UTF-8\n",
       0},
      {"declared UTF-8, not UTF-8",
       "; -*- coding: utf-8 -*-\r\n" + kanji_utf8 + long_ascii + "\r\nROX@EDITTOPLINE=\x95\xD2\r\n",
       false, "", 4},
      {"an unknown name", "; coding: euc-jp\r\n" + kanji_utf8, true, "", 0},
      {"on line 2, no declaration", "ROX@TAB=4\r\n; coding: utf-8\r\n" + alpha, false, "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::MemoryPieces file(as_bytes(c.text));
    ConfigLineSource source(file.pieces());
    ASSERT_EQ(0, source.decide_encoding(converter_.converter()));
    EXPECT_EQ(c.utf8, source.converts_utf8());
    EXPECT_EQ(c.not_utf8_line, source.not_utf8_line());
    char buffer[512];
    const size_t got = source.read_line(buffer, 180);
    const std::string first_line = c.text.substr(0, c.text.find('\r')) + "\n";
    EXPECT_EQ(c.first_piece.empty() ? first_line : c.first_piece, std::string(buffer, got));
  }
}

// The pieces of a UTF-8 file are those of the same file in Shift-JIS, cut
// where the limit falls, halved two-byte characters included.
TEST_F(ConfigLineSourceTest, PiecesAreThoseOfTheShiftJisFile) {
  const std::string utf8 = "\xEF\xBB\xBFROX@EDITTOPLINE=ｱ編集あいう\r\nabc\rdef\r\n漢字";
  const std::string sjis = to_shift_jis(utf8.substr(3));
  for (const size_t limit : {1u, 2u, 3u, 5u, 16u, 17u, 18u, 180u}) {
    SCOPED_TRACE(limit);
    const Read converted = read_all(utf8, limit, converter_);
    EXPECT_TRUE(converted.utf8);
    EXPECT_EQ(read_all(sjis, limit, converter_).pieces, converted.pieces);
    EXPECT_EQ(0u, converted.left_out.line);
  }
}

TEST_F(ConfigLineSourceTest, ACharacterWithoutShiftJisIsLeftOutAndNoted) {
  const struct {
    const char* name;
    std::string text;
    uint32_t line;
    std::string code_point;
  } kCases[] = {
      {"emoji", "ROX@TAB=4\r\nROX@EDITTOPLINE=編\U0001F600集\r\n", 2, "U+1F600"},
      {"snowman", "\xEF\xBB\xBF; x\r\n; y\n\xE2\x98\x83\r\n", 3, "U+2603"},
      {"accent", "\xEF\xBB\xBFROX@EDITTOPLINE=\xC3\xA9\r\n", 1, "U+00E9"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Read read = read_all(c.text, 180, converter_);
    EXPECT_TRUE(read.utf8);
    EXPECT_EQ(c.line, read.left_out.line);
    EXPECT_EQ(c.code_point, read.left_out.code_point());
  }
  const Read emoji = read_all(kCases[0].text, 180, converter_);
  EXPECT_EQ("ROX@EDITTOPLINE=" + to_shift_jis("編集") + "\n", emoji.pieces[1]);
  EXPECT_EQ("\xF0\x9F\x98\x80", emoji.left_out.utf8());
}

// The bundled example saved as UTF-8, with a byte-order mark or without,
// makes the block that its Shift-JIS original makes.
TEST_F(ConfigLineSourceTest, TheExampleSavedAsUtf8GivesTheSameBlock) {
  const std::vector<uint8_t> original =
      read_file(std::string(ROX_TESTDATA_DIR) + "/../examples/ROX.CFG");
  ASSERT_FALSE(original.empty());
  const std::string_view sjis(reinterpret_cast<const char*>(original.data()), original.size());
  std::string utf8(sjis.size() * 3, '\0');
  const platform::Conversion converted = converter_.shift_jis_to_utf8(sjis, utf8);
  ASSERT_EQ(platform::ConversionResult::kOk, converted.result);
  utf8.resize(converted.length);
  ASSERT_NE(utf8, sjis);
  const ConfigBlock expected = compile_bytes(original, {}, &converter_.converter());
  ASSERT_NE(0, std::memcmp(kBuiltinBlock.bytes, expected.bytes, kConfigBlockSize));
  for (const std::string& text : {utf8, std::string(kUtf8ByteOrderMark) + utf8}) {
    UnconvertibleCharacter left_out;
    const ConfigBlock block = compile_bytes(as_bytes(text), {}, &converter_.converter(), &left_out);
    EXPECT_EQ(0, std::memcmp(expected.bytes, block.bytes, kConfigBlockSize));
    EXPECT_EQ(0u, left_out.line);
  }
}

}  // namespace
}  // namespace customizer
