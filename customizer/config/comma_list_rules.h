// The comma list rules: how each stores the pieces of the word its line
// gives, beside the lines it offers the printer to give its slots a block's
// bytes, so that a rule and its inverse change together.
#ifndef CUSTOMIZER_COMMA_LIST_RULES_H_
#define CUSTOMIZER_COMMA_LIST_RULES_H_

#include <vector>

#include "customizer/config/key_row.h"

namespace customizer {

// Each rule of KeyRule by its name: apply_* stores, offer_* inverts.
void apply_extent_list(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                       Diagnostics& diagnostics);
std::vector<KeyValues> offer_extent_list(const KeyRow& row, const BlockGoal& goal);
void apply_position_list(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics);
std::vector<KeyValues> offer_position_list(const KeyRow& row, const BlockGoal& goal);

}  // namespace customizer

#endif  // CUSTOMIZER_COMMA_LIST_RULES_H_
