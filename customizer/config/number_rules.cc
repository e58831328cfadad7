// The number rules and their inverses: a number brought into its row's
// range (or stored as the row's fallback), and the numbers that store what
// a block holds.
#include "customizer/config/number_rules.h"

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/setting_values.h"

namespace customizer {
namespace {

// Tells --check that the rule stores what `as_written` would have stored.
void note_fallback(Diagnostics& diagnostics, const RuleValue& value, int as_written) {
  diagnostics.note(FindingKind::kFallback, read_word(value.raw), as_written);
}

int16_t in_range(const KeyRow& row, const RuleValue& value, Diagnostics& diagnostics) {
  if (value.number >= row.low && value.number <= row.high) return value.number;
  note_fallback(diagnostics, value, row.fallback);
  return row.fallback;
}

// The number the row's first field holds in the target.
int32_t stored(const KeyRow& row, const BlockGoal& goal) {
  return load_number(goal.target, row.fields[0]);
}

const TabShift* find_tab_width(int16_t width) {
  for (const TabShift& entry : kTabShifts) {
    if (entry.width == width) return &entry;
  }
  return nullptr;
}

}  // namespace

void apply_range(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                 Diagnostics& diagnostics) {
  store_number(block, row.fields[0], in_range(row, value, diagnostics));
}

std::vector<KeyValues> offer_range(const KeyRow& row, const BlockGoal& goal) {
  return {{decimal_text(stored(row, goal))}};
}

void apply_range_less_one(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                          Diagnostics& diagnostics) {
  const int16_t number = value.number;
  const bool taken = number >= row.low && number <= row.high;
  store_number(block, row.fields[0], taken ? number - 1 : row.fallback);
  if (!taken) note_fallback(diagnostics, value, row.fallback + 1);  // the number that stores it
}

std::vector<KeyValues> offer_range_less_one(const KeyRow& row, const BlockGoal& goal) {
  return {{decimal_text(stored(row, goal) + 1)}};
}

void apply_range_plus_0x20(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                           Diagnostics& diagnostics) {
  store_number(block, row.fields[0], kKeywordColourBase + in_range(row, value, diagnostics));
}

std::vector<KeyValues> offer_range_plus_0x20(const KeyRow& row, const BlockGoal& goal) {
  return {{decimal_text(stored(row, goal) - kKeywordColourBase)}};
}

void apply_kilobytes(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                     Diagnostics& diagnostics) {
  store_number(block, row.fields[0],
               int32_t{in_range(row, value, diagnostics)} * kBytesPerKilobyte);
}

std::vector<KeyValues> offer_kilobytes(const KeyRow& row, const BlockGoal& goal) {
  const int32_t bytes = stored(row, goal);
  if (bytes % kBytesPerKilobyte != 0) return {};
  return {{decimal_text(bytes / kBytesPerKilobyte)}};
}

void apply_signed_choice(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  store_number(block, row.fields[0], value.number == 2 ? -row.fallback : row.fallback);
  if (value.number != 1 && value.number != 2) note_fallback(diagnostics, value, 1);
}

std::vector<KeyValues> offer_signed_choice(const KeyRow& /*row*/, const BlockGoal& /*goal*/) {
  return {{"1"}, {"2"}};
}

void apply_zero_stores_one(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                           Diagnostics& diagnostics) {
  if (value.number == 0) {
    store_number(block, row.fields[0], 1);
  } else {
    diagnostics.note(FindingKind::kValueIgnored, read_word(value.raw));
  }
}

std::vector<KeyValues> offer_zero_stores_one(const KeyRow& /*row*/, const BlockGoal& /*goal*/) {
  return {{"0"}};
}

void apply_scroll_speed(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                        Diagnostics& diagnostics) {
  const int16_t index = static_cast<int16_t>(in_range(row, value, diagnostics) - 1);
  store_number(block, row.fields[0], index);
  store_number(block, row.fields[1], kScrollDelays[index]);
}

std::vector<KeyValues> offer_scroll_speed(const KeyRow& row, const BlockGoal& goal) {
  return {{decimal_text(stored(row, goal) + 1)}};
}

void apply_tab_width(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                     Diagnostics& diagnostics) {
  const TabShift* entry = find_tab_width(value.number);
  if (entry == nullptr) {
    note_fallback(diagnostics, value, row.fallback);
    entry = find_tab_width(row.fallback);
  }
  if (entry == nullptr) return;
  set_int16(block, row.fields[0], entry->width);
  set_int16(block, row.fields[1], entry->shift);
}

std::vector<KeyValues> offer_tab_width(const KeyRow& row, const BlockGoal& goal) {
  return {{decimal_text(stored(row, goal))}};
}

void apply_tab_mode(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                    Diagnostics& diagnostics) {
  const int16_t mode = in_range(row, value, diagnostics);
  store_number(block, row.fields[0], mode);
  if (mode == 2) {
    for (size_t i = 0; i < std::size(kTabMode2Marks); ++i) {
      set_uint8(block, row.fields[1], kTabMode2Marks[i], i);
    }
  }
}

std::vector<KeyValues> offer_tab_mode(const KeyRow& row, const BlockGoal& goal) {
  // A stored 2 also sets the tab marks, which nothing sets back.
  const std::string mode = decimal_text(stored(row, goal));
  return {{mode}, {"2", mode}, {"2"}};
}

void apply_colour_group(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                        Diagnostics& diagnostics) {
  // 1-7 is a colour; each further 8 is the next group, and 8, 16 are none.
  const int16_t number = value.number;
  if (number < row.low || number > row.high || number % 8 == 0) {
    set_int16(block, row.fields[0], row.fallback);
    note_fallback(diagnostics, value, row.fallback + 1);  // the colour that stores it
    return;
  }
  set_int16(block, row.fields[0], static_cast<int16_t>(number % 8 - 1));
  if (number > 8) set_int16(block, row.fields[1], static_cast<int16_t>(number / 8));
}

std::vector<KeyValues> offer_colour_group(const KeyRow& row, const BlockGoal& goal) {
  const int32_t colour = stored(row, goal);
  const int32_t group = load_number(goal.target, row.fields[1]);
  return {{decimal_text(colour + 1)}, {decimal_text(colour + 1 + 8 * group)}};
}

void apply_mouse_speed(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                       Diagnostics& diagnostics) {
  const MouseSpeed& speed = kMouseSpeeds[in_range(row, value, diagnostics) - 1];
  store_number(block, row.fields[0], speed.first, 0);
  store_number(block, row.fields[0], speed.second, 1);
}

std::vector<KeyValues> offer_mouse_speed(const KeyRow& row, const BlockGoal& /*goal*/) {
  std::vector<KeyValues> speeds;
  for (int32_t n = row.low; n <= row.high; ++n) speeds.push_back({decimal_text(n)});
  return speeds;
}

}  // namespace customizer
