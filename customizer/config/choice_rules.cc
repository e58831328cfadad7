// The choice-word rules and their inverses: a word compared with fixed
// choices, and the choices that store what a block holds.
#include "customizer/config/choice_rules.h"

#include <string_view>

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/setting_values.h"

namespace customizer {
namespace {

// The choices, as --check names them.
constexpr std::string_view kYesNoChoices = "YES/NO";
constexpr std::string_view kBlink = "BLINK";
constexpr std::string_view kReverse = "REVERSE";
constexpr std::string_view kBlinkReverseChoices = "BLINK/REVERSE";
constexpr char kFirstButton = '1';
constexpr char kLastButton = '3';
constexpr std::string_view kButtonChoices = "1/2/3";

// A choice word that matches no choice: an empty one is no value at all.
void note_not_a_choice(Diagnostics& diagnostics, std::string_view word, std::string_view choices) {
  if (word.empty()) {
    diagnostics.note(FindingKind::kValueIgnored);
  } else {
    diagnostics.note(FindingKind::kNotAChoice, word, 0, 0, choices);
  }
}

}  // namespace

void apply_yes_no(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                  Diagnostics& diagnostics) {
  switch (read_yes_no(value.word)) {
    case YesNo::kYes:
      set_int16(block, row.fields[0], 1);
      break;
    case YesNo::kNo:
      set_int16(block, row.fields[0], 0);
      break;
    case YesNo::kNeither:
      note_not_a_choice(diagnostics, value.word, kYesNoChoices);
      break;
  }
}

std::vector<KeyValues> offer_yes_no(const KeyRow& /*row*/, const BlockGoal& /*goal*/) {
  return {{"YES"}, {"NO"}};
}

void apply_blink_reverse(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  if (word_begins_with(value.word, kBlink)) {
    set_int16(block, row.fields[0], 1);
  } else if (word_begins_with(value.word, kReverse)) {
    set_int16(block, row.fields[0], 0);
  } else {
    note_not_a_choice(diagnostics, value.word, kBlinkReverseChoices);
  }
}

std::vector<KeyValues> offer_blink_reverse(const KeyRow& /*row*/, const BlockGoal& /*goal*/) {
  return {{std::string(kBlink)}, {std::string(kReverse)}};
}

void apply_right_button(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                        Diagnostics& diagnostics) {
  const char first = value.word.empty() ? '\0' : value.word[0];
  const bool taken = first >= kFirstButton && first <= kLastButton;
  set_int16(block, row.fields[0], taken ? first - '0' : 0);
  if (!taken) diagnostics.note(FindingKind::kNotAChoiceStored, value.word, 0, 0, kButtonChoices);
}

std::vector<KeyValues> offer_right_button(const KeyRow& /*row*/, const BlockGoal& /*goal*/) {
  std::vector<KeyValues> buttons = {{"0"}};  // as any other first character
  for (char c = kFirstButton; c <= kLastButton; ++c) buttons.push_back({std::string(1, c)});
  return buttons;
}

}  // namespace customizer
