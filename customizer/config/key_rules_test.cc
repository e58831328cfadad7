// Tests of the row check: rows that their rule cannot carry out are refused
// when compiled, so a slip in a key table cannot build; and of each rule's
// inverse against the rule itself. (The rules' effects are tested through
// each group's keys.)
#include "customizer/config/key_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "customizer/config/compile.h"
#include "customizer/config/setting_keys.h"

namespace customizer {
namespace {

using enum ValueForm;
using enum KeyRule;

constexpr KeyRow kMisfits[] = {
    // the rule reads another form
    {.key = "X=", .form = kWord, .rule = kRange, .fields = writes(Field::TAB)},
    // one field more than the rule takes
    {.key = "X=", .form = kNumber, .rule = kRange, .fields = writes(Field::TAB, Field::TABMODE)},
    // a number rule on a text field
    {.key = "X=", .form = kNumber, .rule = kRange, .fields = writes(Field::EDITOR)},
    // kilobytes need 32 bits
    {.key = "X=", .form = kNumber, .rule = kKilobytes, .high = 96, .fields = writes(Field::TAB)},
    // a section start without its list, and a key with one
    {.key = "[X]", .form = kNone, .rule = kListSection},
    {.key = "X=",
     .form = kNumber,
     .rule = kRange,
     .fields = writes(Field::TAB),
     .list = List::kIndex},
    // a comma list without a piece limit, and one whose pieces overflow the slot
    {.key = "X=",
     .form = kCommaList,
     .rule = kExtentList,
     .fields = writes(Field::COLOREXTENT, Field::color_extent_count)},
    {.key = "X=",
     .form = kCommaList,
     .rule = kExtentList,
     .fields = writes(Field::COLOREXTENT, Field::color_extent_count),
     .piece_bytes = 5},
    // speeds past the end of their table, a tab width it does not hold
    {.key = "X=",
     .form = kNumber,
     .rule = kScrollSpeed,
     .low = 1,
     .high = 11,
     .fallback = 10,
     .fields = writes(Field::SCROLLSPEED, Field::scroll_delay)},
    {.key = "X=",
     .form = kNumber,
     .rule = kMouseSpeed,
     .low = 0,
     .high = 5,
     .fallback = 3,
     .fields = writes(Field::MOUSESPEED)},
    {.key = "X=",
     .form = kNumber,
     .rule = kTabWidth,
     .fallback = 3,
     .fields = writes(Field::TAB, Field::tab_shift)},
    // an empty key, and low above high
    {.key = "", .form = kNumber, .rule = kRange, .fields = writes(Field::TAB)},
    {.key = "X=",
     .form = kNumber,
     .rule = kRange,
     .low = 2,
     .high = 1,
     .fields = writes(Field::TAB)},
};

constexpr bool no_misfit_passes() {
  for (const KeyRow& row : kMisfits) {
    if (row_fits_rule(row)) return false;
  }
  return true;
}
static_assert(no_misfit_passes());

// The same rows made right pass, so the check refuses them for the fault shown.
static_assert(
    row_fits_rule({.key = "X=", .form = kNumber, .rule = kRange, .fields = writes(Field::TAB)}));
static_assert(
    row_fits_rule({.key = "[X]", .form = kNone, .rule = kListSection, .list = List::kIndex}));
static_assert(row_fits_rule({.key = "X=",
                             .form = kCommaList,
                             .rule = kExtentList,
                             .fields = writes(Field::COLOREXTENT, Field::color_extent_count),
                             .piece_bytes = 4}));

// Keys that begin one another are refused within a table and across two,
// whichever table holds the shorter key.
constexpr KeyRow kOverlapping[] = {{.key = "ROX@TAB"}, {.key = "rox@tabmode="}};
constexpr KeyRow kApart[] = {{.key = "ROX@TAB="}, {.key = "ROX@HELP="}};
static_assert(!no_key_begins_another(kOverlapping));
static_assert(no_key_begins_another(kApart));
static_assert(!no_key_begins_another(std::span(kOverlapping).first(1), kApart));
static_assert(!no_key_begins_another(kApart, std::span(kOverlapping).first(1)));
static_assert(no_key_begins_another(std::span(kOverlapping).last(1), kApart));

// What a line of `row`'s key with each value stores, one of the candidates
// that the row's rule offers for it stores back, in every field of the row
// that no other key is named for: a rule changed without its inverse fails
// here. Values of every form, taken or not.
TEST(RuleInverseTest, EveryRuleButASectionStartStoresAndOffers) {
  for (const RuleShape& shape : kRuleShapes) {
    const bool section = shape.rule == KeyRule::kListSection;
    EXPECT_EQ(section, shape.apply == nullptr) << static_cast<int>(shape.rule);
    EXPECT_EQ(section, shape.offer == nullptr) << static_cast<int>(shape.rule);
  }
}

TEST(RuleInverseTest, WhatALineStoresTheRuleOffersBack) {
  static const char* const kValues[] = {
      "0",
      "1",
      "2",
      "3",
      "5",
      "7",
      "9",
      "12",
      "15",
      "24",
      "64",
      "-1",
      "32767",
      "YES",
      "no",
      "BLINK",
      "rev",
      "x",
      "",
      "vz",
      "vz -x -y",
      "a.tag",
      "PROGRAM.EXE -z",
      "C,H",
      "LONGER,",
      ",,C",
      "1,2,3",
      "3,,99",
      "\x81\x40",
      "0123456789012345678901234567890123456789",
  };
  for_each_setting_key([&](const KeyRow& row) {
    if (row.list) return;
    FieldList own;
    for (const Field field : row.fields) {
      const std::string_view named = key_named_for(field);
      if (named.empty() || named == row.key) own.fields[own.size++] = field;
    }
    const auto same_own_fields = [&](const ConfigBlock& a, const ConfigBlock& b) {
      for (const Field field : own) {
        for (size_t slot = 0; slot < field_row(field).slots; ++slot) {
          if (!same_slot(a, b, field, slot)) return false;
        }
      }
      return true;
    };
    const auto applied = [&](const KeyValues& values) {
      ConfigBlock block = kBuiltinBlock;
      for (const std::string& value : values) {
        compile(ConfigSource::of_line(std::string(row.key) + value + "\n"), block);
      }
      return block;
    };
    for (const char* value : kValues) {
      SCOPED_TRACE(std::string(row.key) + value);
      const ConfigBlock target = applied({value});
      if (same_own_fields(target, kBuiltinBlock)) continue;  // nothing to give back
      bool given_back = false;
      for (const KeyValues& candidate : rule_shape(row.rule).offer(row, {target, kBuiltinBlock})) {
        given_back = given_back || same_own_fields(applied(candidate), target);
      }
      EXPECT_TRUE(given_back);
    }
  });
}

}  // namespace
}  // namespace customizer
