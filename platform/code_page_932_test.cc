// Conversion between UTF-8 and code page 932 by the host's converters: the
// line-level behaviour, and every code of the code page against the answers
// recorded from Linux, so that each host is seen to convert alike.
#include "platform/code_page_932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

std::string hex(std::string_view bytes) {
  std::string text;
  char digits[4];
  for (const char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<uint8_t>(byte));
    text += digits;
  }
  return text;
}

// The code point of one valid UTF-8 character.
uint32_t code_point(std::string_view utf8) {
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(utf8[i])); };
  switch (utf8.size()) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
             (byte(3) & 0x3F);
  }
}

// One line for each code that converts: the code, its character, and the
// code it converts back to when that is another ("ED40 U+7E8A FA5C").
// Codes that do not convert are left out.
std::string describe_every_code(CodePage932& converter) {
  std::string table;
  const auto describe = [&](std::string_view code) {
    char utf8[4];
    const Conversion decoded = converter.shift_jis_to_utf8(code, utf8);
    if (decoded.result != ConversionResult::kOk) return;
    const std::string_view character(utf8, decoded.length);
    char back[2];
    const Conversion encoded = converter.utf8_to_shift_jis(character, back);
    char line[64];
    std::snprintf(line, sizeof line, "%s U+%04X", hex(code).c_str(), code_point(character));
    table += line;
    const std::string_view back_code(back, encoded.length);
    if (encoded.result != ConversionResult::kOk) {
      table += " none";
    } else if (back_code != code) {
      table += " " + hex(back_code);
    }
    table += '\n';
  };
  for (int first = 0; first <= 0xFF; ++first) {
    const char lead = static_cast<char>(first);
    if ((first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFC)) {
      for (int second = 0; second <= 0xFF; ++second) {
        const char code[2] = {lead, static_cast<char>(second)};
        describe(std::string_view(code, 2));
      }
    } else {
      describe(std::string_view(&lead, 1));
    }
  }
  return table;
}

TEST(CodePage932Test, EveryCodeConvertsAsRecorded) {
  CodePage932 converter;
  ASSERT_TRUE(converter.is_available());
  const std::string actual = describe_every_code(converter);
  std::ifstream file(ROX_TESTDATA_DIR "/code_page_932.txt", std::ios::binary);
  ASSERT_TRUE(file) << "no " ROX_TESTDATA_DIR "/code_page_932.txt";
  std::stringstream expected;
  expected << file.rdbuf();
  if (actual == expected.str()) return;
  const std::string written = testing::TempDir() + "code_page_932.txt";
  std::ofstream(written, std::ios::binary) << actual;
  std::istringstream actual_lines(actual);
  std::string want = "(end)";
  std::string got = "(end)";
  int line = 0;
  do {
    ++line;
    if (!std::getline(expected, want)) want = "(end)";
    if (!std::getline(actual_lines, got)) got = "(end)";
  } while (want == got);
  FAIL() << "this host converts otherwise (all of it in " << written << "): line " << line
         << " recorded \"" << want << "\", converted \"" << got << '"';
}

TEST(CodePage932Test, CodesWhereEditorsTypeOtherCharacters) {
  // The characters Japanese editors type for codes where code page 932 has
  // characters of its own take those codes; the codes convert back to code
  // page 932's characters, which take the same codes.
  static const struct {
    std::string_view typed;
    std::string_view sjis;
    std::string_view own;  // code page 932's character for the code
  } kCases[] = {
      {"\u301C", "\x81\x60", "\uFF5E"},  // WAVE DASH, FULLWIDTH TILDE
      {"\u2016", "\x81\x61", "\u2225"},  // DOUBLE VERTICAL LINE, PARALLEL TO
      {"\u2212", "\x81\x7C", "\uFF0D"},  // MINUS SIGN, FULLWIDTH HYPHEN-MINUS
      {"\u2014", "\x81\x5C", "\u2015"},  // EM DASH, HORIZONTAL BAR
      {"\u00A2", "\x81\x91", "\uFFE0"},  // CENT SIGN, FULLWIDTH CENT SIGN
      {"\u00A3", "\x81\x92", "\uFFE1"},  // POUND SIGN, FULLWIDTH POUND SIGN
      {"\u00AC", "\x81\xCA", "\uFFE2"},  // NOT SIGN, FULLWIDTH NOT SIGN
      {"\u00A5", "\x5C", "\\"},          // YEN SIGN, REVERSE SOLIDUS
      {"\u203E", "\x7E", "~"},           // OVERLINE, TILDE
      {"\uFF3C", "\x81\x5F", "\uFF3C"},  // FULLWIDTH REVERSE SOLIDUS: no other form
  };
  CodePage932 converter;
  for (const auto& c : kCases) {
    SCOPED_TRACE(hex(c.sjis));
    char out[8];
    const std::string typed = "a" + std::string(c.typed) + "b";
    const Conversion encoded = converter.utf8_to_shift_jis(typed, out);
    ASSERT_EQ(ConversionResult::kOk, encoded.result);
    EXPECT_EQ(hex("a" + std::string(c.sjis) + "b"), hex(std::string_view(out, encoded.length)));
    const Conversion decoded = converter.shift_jis_to_utf8(c.sjis, out);
    ASSERT_EQ(ConversionResult::kOk, decoded.result);
    EXPECT_EQ(hex(c.own), hex(std::string_view(out, decoded.length)));
    const Conversion again = converter.utf8_to_shift_jis(c.own, out);
    ASSERT_EQ(ConversionResult::kOk, again.result);
    EXPECT_EQ(hex(c.sjis), hex(std::string_view(out, again.length)));
  }
}

TEST(CodePage932Test, Utf8ToShiftJis) {
  static const struct {
    std::string_view utf8;
    size_t capacity;
    ConversionResult result;
    std::string_view sjis;  // what was written
    size_t offset;
    size_t character_length;
  } kCases[] = {
      {"", 0, ConversionResult::kOk, "", 0, 0},
      {"ROX@EDITTOPLINE=\u7DE8\u96C6", 40, ConversionResult::kOk,
       "ROX@EDITTOPLINE=\x95\xD2\x8F\x57", 22, 0},
      {"\uFF71\u3042\r\n", 8, ConversionResult::kOk, "\xB1\x82\xA0\r\n", 8, 0},
      {"ab\U0001F600c", 8, ConversionResult::kUnconvertible, "ab", 2, 4},  // an emoji
      {"a\u00E9", 8, ConversionResult::kUnconvertible, "a", 1, 2},         // no form, no best fit
      {"a\uFEFF", 8, ConversionResult::kUnconvertible, "a", 1, 3},         // a byte-order mark
      {"\u7DE8\u96C6", 3, ConversionResult::kNoRoom, "\x95\xD2", 3, 3},
      {"a\xE7\xB7", 8, ConversionResult::kMalformed, "a", 1, 1},    // cut short
      {"a\xC0\xAF", 8, ConversionResult::kMalformed, "a", 1, 1},    // overlong '/'
      {"\xED\xA0\x80", 8, ConversionResult::kMalformed, "", 0, 1},  // a surrogate
      {"\x95\xD2", 8, ConversionResult::kMalformed, "", 0, 1},      // Shift-JIS
  };
  CodePage932 converter;
  for (const auto& c : kCases) {
    SCOPED_TRACE(hex(c.utf8));
    char out[40];
    const Conversion done = converter.utf8_to_shift_jis(c.utf8, std::span(out, c.capacity));
    EXPECT_EQ(c.result, done.result);
    EXPECT_EQ(hex(c.sjis), hex(std::string_view(out, done.length)));
    EXPECT_EQ(c.offset, done.offset);
    EXPECT_EQ(c.character_length, done.character_length);
  }
}

TEST(CodePage932Test, ShiftJisToUtf8) {
  static const struct {
    std::string_view sjis;
    size_t capacity;
    ConversionResult result;
    std::string_view utf8;  // what was written
    size_t offset;
  } kCases[] = {
      {"ROX@EDITTOPLINE=\x95\xD2\x8F\x57", 40, ConversionResult::kOk,
       "ROX@EDITTOPLINE=\u7DE8\u96C6", 20},
      {"\xB1\x82\xA0\r\n", 8, ConversionResult::kOk, "\uFF71\u3042\r\n", 5},
      {"\xED\x40\xFA\x5C", 8, ConversionResult::kOk, "\u7E8A\u7E8A", 4},  // one character twice
      {"a\x85\x40", 8, ConversionResult::kUnconvertible, "a", 1},         // no character there
      {"a\x81\x20", 8, ConversionResult::kUnconvertible, "a", 1},         // no second byte
      {"a\x81", 8, ConversionResult::kUnconvertible, "a", 1},             // a lone lead byte
      {"a\xA0", 8, ConversionResult::kUnconvertible, "a", 1},  // Windows has U+F8F0 for it
      {"\x95\xD2\x8F\x57", 5, ConversionResult::kNoRoom, "\u7DE8", 2},
  };
  CodePage932 converter;
  for (const auto& c : kCases) {
    SCOPED_TRACE(hex(c.sjis));
    char out[40];
    const Conversion done = converter.shift_jis_to_utf8(c.sjis, std::span(out, c.capacity));
    EXPECT_EQ(c.result, done.result);
    EXPECT_EQ(hex(c.utf8), hex(std::string_view(out, done.length)));
    EXPECT_EQ(c.offset, done.offset);
  }
}

TEST(CodePage932Test, ValidText) {
  static const struct {
    std::string_view text;
    bool utf8;
    bool sjis;
  } kCases[] = {
      {"", true, true},
      {"ROX@TAB=8\r\n", true, true},
      {"\u7DE8\u96C6", true, false},           // E7 B7 A8 E9 9B 86: ends on a lead byte
      {"\u00E9", true, true},                  // C3 A9 is also two half-width katakana
      {"\x95\xD2\x8F\x57", false, true},       // Shift-JIS only
      {"\xE7\xB7\xA8\x85\x40", false, false},  // neither
      {"\xF4\x90\x80\x80", false, false},      // past U+10FFFF; 0x80 is no character
  };
  CodePage932 converter;
  for (const auto& c : kCases) {
    SCOPED_TRACE(hex(c.text));
    EXPECT_EQ(c.utf8, is_valid_utf8(c.text));
    EXPECT_EQ(c.sjis, converter.is_valid_shift_jis(c.text));
  }
  // Longer than the pieces it is checked in, with a character across each seam.
  std::string long_text(1001, 'a');
  for (int i = 0; i < 300; ++i) long_text += "\x95\xD2";
  EXPECT_TRUE(converter.is_valid_shift_jis(long_text));
  EXPECT_FALSE(converter.is_valid_shift_jis(long_text + "\x81"));
  EXPECT_FALSE(converter.is_valid_shift_jis(long_text + "\x85\x40" + long_text));
}

}  // namespace
}  // namespace platform
