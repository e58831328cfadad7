// The choice-word rules: how each stores the word its line gives, beside
// the words it offers the printer to give its field a block's value, so
// that a rule and its inverse change together.
#ifndef CUSTOMIZER_CHOICE_RULES_H_
#define CUSTOMIZER_CHOICE_RULES_H_

#include <vector>

#include "customizer/config/key_row.h"

namespace customizer {

// Each rule of KeyRule by its name: apply_* stores, offer_* inverts.
void apply_yes_no(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                  Diagnostics& diagnostics);
std::vector<KeyValues> offer_yes_no(const KeyRow& row, const BlockGoal& goal);
void apply_blink_reverse(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics);
std::vector<KeyValues> offer_blink_reverse(const KeyRow& row, const BlockGoal& goal);
void apply_right_button(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                        Diagnostics& diagnostics);
std::vector<KeyValues> offer_right_button(const KeyRow& row, const BlockGoal& goal);

}  // namespace customizer

#endif  // CUSTOMIZER_CHOICE_RULES_H_
