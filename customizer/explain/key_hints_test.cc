// Tests of the hints for setting lines that no key takes.
#include "customizer/explain/key_hints.h"

#include <gtest/gtest.h>

#include <string>

namespace customizer {
namespace {

TEST(FindKeyHintTest, BlankPrefixAndNearKeys) {
  static const struct {
    std::string_view line;
    HintKind kind;
    std::string_view key;
  } kCases[] = {
      {" ROX@TAB=8\n", HintKind::kLeadingBlank, "ROX@TAB="},
      {"\t\x81\x40rox@help=yes\n", HintKind::kLeadingBlank, "ROX@HELP="},  // second group
      {"  [StartCommand]\n", HintKind::kLeadingBlank, "[STARTCOMMAND]"},
      {"TAB=8\n", HintKind::kWithoutPrefix, "ROX@TAB="},
      {"SingleClickMode=1\n", HintKind::kWithoutPrefix, "ROX@SingleClickMode="},
      {"ROX@SCROLSPEED=5\n", HintKind::kNearKey, "ROX@SCROLLSPEED="},  // one dropped
      {"ROX@MOUESPEED=2\n", HintKind::kNearKey, "ROX@MOUSESPEED="},    // two swapped
      {"ROX@TAB =8\n", HintKind::kNearKey, "ROX@TAB="},                // a blank before "="
      {"ROX@MOUSECOLOUR=6\n", HintKind::kNearKey, "ROX@MOUSECOLOR="},  // one added
      {"SCROLSPEED=5\n", HintKind::kNearKey, "ROX@SCROLLSPEED="},      // and no ROX@
      {"[STARTCOMAND]\n", HintKind::kNearKey, "[STARTCOMMAND]"},
      {"ROX@EDITOR\n", HintKind::kNearKey, "ROX@EDITOR="},              // no "=": the first word
      {"ROX@SCROLLSPEED:5\n", HintKind::kNearKey, "ROX@SCROLLSPEED="},  // ":" for "=", "5" more
      {"ROX@XYZZYSPEED=5\n", HintKind::kNone, ""},                      // three letters away
      {"X=1\n", HintKind::kNone, ""},    // too short to be near anything
      {"hello\n", HintKind::kNone, ""},  // HELP= is two away, too many for five bytes
      {"\n", HintKind::kNone, ""},
  };
  for (const auto& c : kCases) {
    const KeyHint hint = find_key_hint(c.line);
    EXPECT_EQ(c.kind, hint.kind) << testing::PrintToString(std::string(c.line));
    EXPECT_EQ(c.key, hint.key) << testing::PrintToString(std::string(c.line));
  }
}

TEST(LettersAwayTest, EditsSwapsCaseAndLimit) {
  static const struct {
    std::string_view a;
    std::string_view b;
    size_t away;
  } kCases[] = {
      {"TAB=", "tab=", 0},  {"TAB=", "TAX=", 1}, {"TAB=", "TBA=", 1}, {"TAB=", "TA=", 1},
      {"TAB=", "TABS=", 1}, {"TAB=", "BAT=", 2}, {"TAB=", "", 3},     {"ABCDEFG", "GFEDCBA", 3},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.away, letters_away(c.a, c.b, 2)) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace customizer
