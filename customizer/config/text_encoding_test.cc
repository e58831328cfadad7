// Tests of telling Shift-JIS lines from UTF-8 ones and from bytes that are
// no text.
#include "customizer/config/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace customizer {
namespace {

TEST(ClassifyLineEncodingTest, ShiftJisUtf8AndNeither) {
  static const struct {
    std::string_view line;
    LineEncoding encoding;
  } kCases[] = {
      {"ROX@TAB=8\n", LineEncoding::kShiftJis},
      {"", LineEncoding::kShiftJis},
      {"ROX@EDITOR=\x83\x47\x83\x66\x83\x42\x83\x5E\n", LineEncoding::kShiftJis},  // エディタ
      {"\xC3\xDE\xCC\xAB\xD9\xC4", LineEncoding::kShiftJis},  // ﾃﾞﾌｫﾙﾄ: kana, not UTF-8
      {"\xC2\xB1", LineEncoding::kShiftJis},          // ﾂｱ, also UTF-8 "±": Shift-JIS wins
      {"\x81\x40\x8D\x73", LineEncoding::kShiftJis},  // 　行
      {"ROX@EDITOR=\xE3\x82\xA8\xE3\x83\x87\n", LineEncoding::kUtf8},  // エデ in UTF-8
      {"\xE8\xA8\xAD", LineEncoding::kUtf8},        // 設: also 訂ｭ in Shift-JIS
      {"caf\xC3\xA9\x81", LineEncoding::kNeither},  // a lone lead byte after a UTF-8 é
      {"\xF0\x9F\x98\x80", LineEncoding::kUtf8},    // four bytes
      {"\x82", LineEncoding::kNeither},             // a lead byte at the end
      {"\x82\x0A", LineEncoding::kNeither},         // a lead byte before the line feed
      {"\x80", LineEncoding::kNeither},
      {"\xA0", LineEncoding::kNeither},
      {"\xFD\xFE\xFF", LineEncoding::kNeither},
      {std::string_view("R\0O\0X\0", 6), LineEncoding::kNeither},  // UTF-16
      {"\xE0\x80\x80", LineEncoding::kNeither},  // overlong UTF-8, not Shift-JIS either
      {"\xED\xA0\x80", LineEncoding::kNeither},  // a surrogate
  };
  for (const auto& c : kCases) {
    const std::string shown = testing::PrintToString(std::string(c.line));
    EXPECT_EQ(c.encoding, classify_line_encoding(c.line)) << shown;
    // A long line comes in pieces, cut anywhere, even inside a character.
    for (size_t cut = 0; cut <= c.line.size(); ++cut) {
      LineEncodingScan scan;
      scan.add(c.line.substr(0, cut));
      scan.add(c.line.substr(cut));
      EXPECT_EQ(c.encoding, scan.result()) << shown << " cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace customizer
