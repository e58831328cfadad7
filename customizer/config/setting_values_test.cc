// Tests of the key comparison and the value forms of setting lines.
#include "customizer/config/setting_values.h"

#include <gtest/gtest.h>

#include <string>

namespace customizer {
namespace {

std::string printed(std::string_view text) { return testing::PrintToString(std::string(text)); }

TEST(MatchesKeyTest, FoldsOnlyAsciiLettersAndSkipsNothing) {
  static const struct {
    std::string_view line;
    std::string_view key;
    bool match;
  } kCases[] = {
      {"ROX@TAB=8\n", "ROX@TAB=", true},
      {"rox@tab=8\n", "ROX@TAB=", true},
      {"Rox@Tab=", "ROX@TAB=", true},  // nothing after the key is needed
      {"rox@color_normal=1", "ROX@Color_NORMAL=", true},
      {"[startcommand]\n", "[STARTCOMMAND]", true},
      {"ROX@TAB", "ROX@TAB=", false},     // the key's whole length, "=" included
      {" ROX@TAB=8", "ROX@TAB=", false},  // a leading blank
      {"\tROX@TAB=8", "ROX@TAB=", false},
      {"ROX`TAB=8", "ROX@TAB=", false},                       // 0x60 is not a folded 0x40
      {"ROX@Color\x7FNORMAL=1", "ROX@Color_NORMAL=", false},  // 0x7F is not a folded 0x5F
      {"{STARTCOMMAND}", "[STARTCOMMAND]", false},            // nor 0x7B, 0x7D of 0x5B, 0x5D
      {"ROX@TAB\x1D", "ROX@TAB=", false},                     // 0x1D is not a folded 0x3D
      {"ROX@TA\xC2=", "ROX@TAB=", false},                     // nothing beyond ASCII folds
      {"", "ROX@TAB=", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(matches_key(c.line, c.key), c.match) << printed(c.line) << " vs " << c.key;
  }
}

TEST(ReadNumberTest, SignsWhiteSpaceDigitsAndSaturation) {
  static const struct {
    std::string_view value;
    int16_t number;
  } kNumbers[] = {
      {"8", 8},
      {"8 and more\n", 8},
      {"+8", 8},
      {"-3\n", -3},
      {" \t\v\f\r\n12", 12},
      {"007", 7},
      {"12abc", 12},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", 32767},  // beyond 16 bits: saturated, never wrapped
      {"65544", 32767},
      {"-40000", -32768},
      {"99999999999999999999999", 32767},
      {"-99999999999999999999999", -32768},
  };
  for (const auto& c : kNumbers) {
    int16_t number = 0;
    EXPECT_TRUE(read_number(c.value, &number)) << printed(c.value);
    EXPECT_EQ(number, c.number) << printed(c.value);
  }

  static const std::string_view kNoNumbers[] = {
      "",
      "\n",
      "   ",
      "x1",
      "+",
      "-",
      "+-1",
      "- 3",
      "\x81\x40"
      "5",  // a full-width space
  };
  for (const std::string_view value : kNoNumbers) {
    int16_t number = 99;
    EXPECT_FALSE(read_number(value, &number)) << printed(value);
    EXPECT_EQ(number, 99) << printed(value);
  }
}

TEST(ValueFormTest, WordsAndTheTextAfterThem) {
  static const struct {
    std::string_view value;
    std::string_view word;
    std::string_view after;  // the value behind the word
  } kCases[] = {
      {"RED -s\n", "RED", " -s\n"},
      {"  \tRED\n", "RED", "\n"},
      {"RED", "RED", ""},
      {"\x81\x40"
       "A B",
       "\x81\x40"
       "A",
       " B"},  // a full-width space belongs to the word
      {"\x95\xB6\x8E\x9A x", "\x95\xB6\x8E\x9A", " x"},
      {"\n", "", ""},
      {"", "", ""},
  };
  for (const auto& c : kCases) {
    const std::string_view word = read_word(c.value);
    EXPECT_EQ(word, c.word) << printed(c.value);
    EXPECT_EQ(text_after(c.value, word), c.after) << printed(c.value);
  }
  const std::string_view value = "A B C";
  const std::string_view first = read_word(value);
  EXPECT_EQ(read_word(text_after(value, first)), "B");
}

TEST(ValueFormTest, RestOfLineDropsOnlyAFinalLineFeed) {
  static const struct {
    std::string_view value;
    std::string_view rest;
  } kCases[] = {
      {" a b \n", " a b "}, {"a b", "a b"},  // a last line without its line feed
      {"a\r\n", "a\r"},     {"\n\n", "\n"}, {"\n", ""}, {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(rest_of_line(c.value), c.rest) << printed(c.value);
  }
}

TEST(ChoiceWordTest, YesNoAndWordBeginnings) {
  static const struct {
    std::string_view word;
    YesNo answer;
  } kAnswers[] = {
      {"YES", YesNo::kYes},     {"yes", YesNo::kYes},     {"yEsterday", YesNo::kYes},
      {"NO", YesNo::kNo},       {"no", YesNo::kNo},       {"nO", YesNo::kNo},
      {"NOT", YesNo::kNeither}, {"NON", YesNo::kNeither}, {"N", YesNo::kNeither},
      {"YE", YesNo::kNeither},  {"", YesNo::kNeither},    {"1", YesNo::kNeither},
  };
  for (const auto& c : kAnswers) {
    EXPECT_EQ(read_yes_no(c.word), c.answer) << printed(c.word);
  }

  EXPECT_TRUE(word_begins_with("blinking", "BLINK"));
  EXPECT_TRUE(word_begins_with("Reverse", "REVERSE"));
  EXPECT_FALSE(word_begins_with("BLIN", "BLINK"));
  EXPECT_FALSE(word_begins_with("", ""));  // the empty word matches no choice
}

}  // namespace
}  // namespace customizer
