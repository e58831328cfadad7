// Tests of text layers: the texts that, written one after another, leave a
// slot holding given bytes behind its NUL, and the values that recreate a
// command field together with its program name.
#include "customizer/config/text_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customizer/config/setting_values.h"
#include "platform/shift_jis.h"

namespace customizer {
namespace {

std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Writes `text` and its NUL at the start of `slot`, as a text rule does.
void write_text(std::string* slot, std::string_view text) {
  slot->replace(0, text.size(), text);
  if (text.size() < slot->size()) (*slot)[text.size()] = '\0';
}

TEST(TextLayersTest, EarlierLongerTextsComeFirst) {
  using namespace std::string_literals;
  static const struct {
    std::string target, now;
    size_t longest, full_width;
    std::vector<std::string> texts;  // with '.' for the bytes a later text covers
  } kCases[] = {
      {"ab\0\0\0\0"s, "\0\0\0\0\0\0"s, 5, 0, {"ab"}},
      {"\0b\0de\0"s, "\0\0\0\0\0\0"s, 5, 0, {"...de", ".b", ""}},
      {"\0\0\0\0\0\0"s, "!RED\0\0"s, 5, 0, {"...", "..", ".", ""}},  // zeros over old text
      {"xy\0D\0\0"s, "!RED\0\0"s, 5, 0, {"xy"}},                     // the old text's tail stays
      {"ab\0defg"s, "\0\0\0\0\0\0\0"s, 6, 7, {"...defg", "ab"}},     // a full-width first text
      {"abcdef"s, "\0\0\0\0\0\0"s, 5, 0, {}},                        // no NUL to end a text
      {"\0\0\0\0\0x"s, "\0\0\0\0\0\0"s, 4, 0, {}},                   // beyond the longest text
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.target));
    std::vector<TextLayer> layers;
    const bool ok =
        text_layers({{bytes_of(c.target), bytes_of(c.now)}}, c.longest, '.', &layers, c.full_width);
    ASSERT_EQ(ok, !c.texts.empty());
    std::vector<std::string> texts;
    std::string slot = c.now;
    for (const TextLayer& layer : layers) {
      texts.push_back(layer.text);
      write_text(&slot, layer.text);
    }
    EXPECT_EQ(texts, c.texts);
    if (ok) {
      EXPECT_EQ(slot, c.target);
    }
  }
}

TEST(TextLayersTest, SlotsWrittenTogetherMustAgreeWhereTheTextsReach) {
  using namespace std::string_literals;
  const std::string pattern = "*.C\0\0\0\0"s, default_now = "*.*\0\0\0\0"s;
  const std::string zeros(7, '\0');
  std::vector<TextLayer> layers;
  ASSERT_TRUE(text_layers(
      {{bytes_of(pattern), bytes_of(zeros)}, {bytes_of(pattern), bytes_of(default_now)}}, 6, '.',
      &layers));
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0].text, "*.C");
  const std::string other = "*.D\0\0\0\0"s;
  EXPECT_FALSE(
      text_layers({{bytes_of(pattern), bytes_of(zeros)}, {bytes_of(other), bytes_of(default_now)}},
                  6, '.', &layers));
}

// The values, applied as the rule applies them, must leave both fields as
// they were made.
TEST(CommandAndProgramTest, ValuesRecreateBothFields) {
  static const std::vector<std::string> kHistories[] = {
      {"abcdefg", "xy", ""},
      {"EMACS -nw", "   "},
      {"LONGPROGRAMNAME x y", " vi", "a  bcdefghijkl"},
      {"\x83\x65\x83\x4C\x83\x58\x83\x67\x95\xD2\x8F\x57 file", "ab"},  // テキスト編集
      {"ABCDEFGHI", "AB", "      CDE"},
      {"!RED"},
  };
  for (const std::vector<std::string>& history : kHistories) {
    SCOPED_TRACE(testing::PrintToString(history));
    const std::string command_now = std::string("!RED") + std::string(78, '\0');
    const std::string program_now = std::string("!RED") + std::string(6, '\0');
    const auto apply = [](std::string* command, std::string* program, std::string_view value) {
      write_text(command, value);
      const std::string_view word = read_word(value);
      if (!word.empty()) {
        write_text(program, word.substr(0, platform::sjis_cut_length(word, program->size() - 1)));
      }
    };
    std::string command = command_now, program = program_now;
    for (const std::string& value : history) apply(&command, &program, value);
    std::vector<std::string> values;
    ASSERT_TRUE(command_and_program_values({bytes_of(command), bytes_of(command_now)},
                                           {bytes_of(program), bytes_of(program_now)}, &values));
    std::string command_again = command_now, program_again = program_now;
    for (const std::string& value : values) apply(&command_again, &program_again, value);
    EXPECT_EQ(command_again, command) << testing::PrintToString(values);
    EXPECT_EQ(program_again, program) << testing::PrintToString(values);
  }
}

}  // namespace
}  // namespace customizer
