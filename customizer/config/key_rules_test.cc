// Tests of the row check: rows that their rule cannot carry out are refused
// when compiled, so a slip in a key table cannot build. (The rules' effects
// are tested through each group's keys.)
#include "customizer/config/key_rules.h"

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

}  // namespace
}  // namespace customizer
