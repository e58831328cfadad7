// The first lines that declare an encoding, in the forms Emacs reads, and
// those that do not.
#include "customizer/config/coding_declaration.h"

#include <gtest/gtest.h>

namespace customizer {
namespace {

TEST(CodingDeclarationTest, FirstLines) {
  constexpr DeclaredCoding kNone = DeclaredCoding::kNone;
  constexpr DeclaredCoding kShiftJis = DeclaredCoding::kShiftJis;
  constexpr DeclaredCoding kUtf8 = DeclaredCoding::kUtf8;
  constexpr DeclaredCoding kUnknown = DeclaredCoding::kUnknown;
  static const struct {
    std::string_view line;
    DeclaredCoding coding;
    std::string_view name;
  } kCases[] = {
      {"; -*- coding: cp932 -*-\r\n", kShiftJis, "cp932"},
      {";-*-coding:UTF-8-*-", kUtf8, "UTF-8"},
      {";; -*- mode: conf; coding: Shift_JIS -*-", kShiftJis, "Shift_JIS"},
      {"; -*- coding: utf-8-dos; mode: conf -*-", kUtf8, "utf-8-dos"},
      {"; coding: sjis", kShiftJis, "sjis"},
      {";\tcoding : windows-31j  \r\n", kShiftJis, "windows-31j"},
      {"; coding: latin-1", kUnknown, "latin-1"},
      {"; -*- coding: euc-jp -*-", kUnknown, "euc-jp"},
      // No declaration: not a comment, no coding variable, no closing mark,
      // a coding later in a comment of words.
      {"ROX@TAB=8 ; coding: utf-8", kNone, ""},
      {" ; coding: utf-8", kNone, ""},
      {"; -*- conf -*-", kNone, ""},
      {"; -*- coding: utf-8", kNone, ""},
      {"; saved with coding: utf-8", kNone, ""},
      {"; coding:", kNone, ""},
      {";", kNone, ""},
      {"", kNone, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    const CodingDeclaration declared = declared_coding(c.line);
    EXPECT_EQ(c.coding, declared.coding);
    EXPECT_EQ(c.name, declared.name);
  }
  EXPECT_EQ(kShiftJis, declared_coding(kShiftJisDeclaration).coding);
  EXPECT_EQ(kUtf8, declared_coding(kUtf8Declaration).coding);
}

}  // namespace
}  // namespace customizer
