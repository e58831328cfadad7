// The number rules: how each stores the number its line gives, beside the
// numbers it offers the printer to give its fields a block's bytes, so that
// a rule and its inverse change together. The tables the rules index are
// here too.
#ifndef CUSTOMIZER_NUMBER_RULES_H_
#define CUSTOMIZER_NUMBER_RULES_H_

#include <cstdint>
#include <vector>

#include "customizer/config/key_row.h"

namespace customizer {

// Delay counts of the scroll speeds 1 to 10.
inline constexpr int32_t kScrollDelays[] = {300000, 200000, 100000, 50000, 30000,
                                            20000,  10000,  5000,   1000,  0};

// The two int16 of MOUSESPEED for the speeds 1 to 5.
struct MouseSpeed {
  int16_t first;
  int16_t second;
};
inline constexpr MouseSpeed kMouseSpeeds[] = {{32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}};

// The tab widths that TAB takes and the shift each gives.
struct TabShift {
  int16_t width;
  int16_t shift;
};
inline constexpr TabShift kTabShifts[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}};

// TABMODE 2 shows tabs with these two bytes.
inline constexpr uint8_t kTabMode2Marks[] = {0x1C, 0x20};

inline constexpr int32_t kBytesPerKilobyte = 1024;
inline constexpr int16_t kKeywordColourBase = 0x20;

// Each rule of KeyRule by its name: apply_* stores, offer_* inverts.
void apply_range(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                 Diagnostics& diagnostics);
std::vector<KeyValues> offer_range(const KeyRow& row, const BlockGoal& goal);
void apply_range_less_one(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                          Diagnostics& diagnostics);
std::vector<KeyValues> offer_range_less_one(const KeyRow& row, const BlockGoal& goal);
void apply_range_plus_0x20(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                           Diagnostics& diagnostics);
std::vector<KeyValues> offer_range_plus_0x20(const KeyRow& row, const BlockGoal& goal);
void apply_kilobytes(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                     Diagnostics& diagnostics);
std::vector<KeyValues> offer_kilobytes(const KeyRow& row, const BlockGoal& goal);
void apply_signed_choice(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics);
std::vector<KeyValues> offer_signed_choice(const KeyRow& row, const BlockGoal& goal);
void apply_zero_stores_one(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                           Diagnostics& diagnostics);
std::vector<KeyValues> offer_zero_stores_one(const KeyRow& row, const BlockGoal& goal);
void apply_scroll_speed(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                        Diagnostics& diagnostics);
std::vector<KeyValues> offer_scroll_speed(const KeyRow& row, const BlockGoal& goal);
void apply_tab_width(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                     Diagnostics& diagnostics);
std::vector<KeyValues> offer_tab_width(const KeyRow& row, const BlockGoal& goal);
void apply_tab_mode(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                    Diagnostics& diagnostics);
std::vector<KeyValues> offer_tab_mode(const KeyRow& row, const BlockGoal& goal);
void apply_colour_group(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                        Diagnostics& diagnostics);
std::vector<KeyValues> offer_colour_group(const KeyRow& row, const BlockGoal& goal);
void apply_mouse_speed(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                       Diagnostics& diagnostics);
std::vector<KeyValues> offer_mouse_speed(const KeyRow& row, const BlockGoal& goal);

}  // namespace customizer

#endif  // CUSTOMIZER_NUMBER_RULES_H_
