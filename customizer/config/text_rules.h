// The text rules: how each stores the text its line gives (a command, a
// file name, a word), beside the values it offers the printer to give its
// fields a block's bytes, so that a rule and its inverse change together.
#ifndef CUSTOMIZER_TEXT_RULES_H_
#define CUSTOMIZER_TEXT_RULES_H_

#include <vector>

#include "customizer/config/key_row.h"

namespace customizer {

// Each rule of KeyRule by its name: apply_* stores, offer_* inverts.
void apply_command_and_program(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                               Diagnostics& diagnostics);
std::vector<KeyValues> offer_command_and_program(const KeyRow& row, const BlockGoal& goal);
void apply_tree_command(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                        Diagnostics& diagnostics);
std::vector<KeyValues> offer_tree_command(const KeyRow& row, const BlockGoal& goal);
void apply_binary_editor(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics);
std::vector<KeyValues> offer_binary_editor(const KeyRow& row, const BlockGoal& goal);
void apply_edit_top_line(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics);
std::vector<KeyValues> offer_edit_top_line(const KeyRow& row, const BlockGoal& goal);
void apply_accepted_text(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics);
std::vector<KeyValues> offer_accepted_text(const KeyRow& row, const BlockGoal& goal);
void apply_cut_file_name(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics);
std::vector<KeyValues> offer_cut_file_name(const KeyRow& row, const BlockGoal& goal);
void apply_cut_file_char(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics);
std::vector<KeyValues> offer_cut_file_char(const KeyRow& row, const BlockGoal& goal);

}  // namespace customizer

#endif  // CUSTOMIZER_TEXT_RULES_H_
