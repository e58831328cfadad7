/*
 * Checks encoding_of_locale against a table of variable triples, and file_name_for_message for the
 * Shift-JIS form. Both are called with literal arguments, so the results don't depend on the
 * environment the tests run in.
 */
#include "platform/message_encoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MessageEncodingTest, FirstSetNonEmptyVariableNamesTheLocale) {
  constexpr MessageEncoding kSjis = MessageEncoding::kShiftJis;
  constexpr MessageEncoding kUtf8 = MessageEncoding::kUtf8;
  static const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    MessageEncoding expected;
  } kCases[] = {
      {nullptr, nullptr, nullptr, kSjis},        {"C", nullptr, "ja_JP.UTF-8", kSjis},
      {"POSIX", nullptr, nullptr, kSjis},        {nullptr, nullptr, "ja_JP.UTF-8", kUtf8},
      {nullptr, nullptr, "ja_JP.SJIS", kSjis},   {"C.UTF-8", nullptr, "C", kUtf8},
      {"", nullptr, "ja_JP.UTF-8", kUtf8},       {"", "", "C", kSjis},
      {nullptr, "en_US.utf8", "C", kUtf8},       {nullptr, "de_DE.Utf-8@euro", nullptr, kUtf8},
      {nullptr, nullptr, "ja_JP.eucJP", kSjis},  {nullptr, "UTF-8", nullptr, kUtf8},
      {nullptr, nullptr, "ja_JP.UTF-16", kSjis}, {nullptr, nullptr, "ja_JP", kSjis},
  };
  // A null variable and an empty one are both passed over, but "C" counts as set and hides a UTF-8
  // `lang`. "de_DE.Utf-8@euro" is cut after the dot and before the '@', leaving "Utf-8", which
  // matches once folded.
  for (const auto& c : kCases) {
    EXPECT_EQ(encoding_of_locale(c.lc_all, c.lc_ctype, c.lang), c.expected)
        << (c.lc_all ? c.lc_all : "(unset)") << " / " << (c.lc_ctype ? c.lc_ctype : "(unset)")
        << " / " << (c.lang ? c.lang : "(unset)");
  }
}

// The second byte of 0x95 0x5C equals a backslash, yet must come through untouched.
TEST(MessageEncodingTest, ShiftJisNamesPassUnchanged) {
  EXPECT_EQ(file_name_for_message("C:\\ROX\\\x95\x5C.CFG", MessageEncoding::kShiftJis),
            "C:\\ROX\\\x95\x5C.CFG");
}

}  // namespace
}  // namespace platform
