// The second key group: twelve single-line keys and the auto-extent command
// section start. apply_setting_line (setting_keys.h) hands every line to this
// group after the first; the two groups' keys are disjoint, so at most one of
// them acts on a line. The keys are the table kSecondGroupKeys, rows of the same shape as
// the first group's (key_rules.h), tried in its order.
#ifndef CUSTOMIZER_SECOND_GROUP_KEYS_H_
#define CUSTOMIZER_SECOND_GROUP_KEYS_H_

#include <array>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/key_rules.h"

namespace customizer {

// The rows are written in a lambda so that the enumerators can be named bare
// without being brought into the namespace.
inline constexpr auto kSecondGroupKeys = [] {
  using enum ValueForm;
  using enum KeyRule;
  using enum Field;
  return std::to_array<KeyRow>({
      {.key = "ROX@HELP=", .form = kChoiceWord, .rule = kYesNo, .fields = writes(HELP)},
      {.key = "ROX@zMBAT=", .form = kChoiceWord, .rule = kYesNo, .fields = writes(zMBAT)},
      {.key = "ROX@CSOURCECOLOR=",
       .form = kChoiceWord,
       .rule = kYesNo,
       .fields = writes(CSOURCECOLOR)},
      {.key = "ROX@CKEYWORDCOLOR=",
       .form = kNumber,
       .rule = kRangePlus0x20,
       .low = 1,
       .high = 15,
       .fallback = 2,
       .fields = writes(CKEYWORDCOLOR)},
      {.key = "ROX@CCOMMENTCOLOR=",
       .form = kNumber,
       .rule = kRange,
       .low = 1,
       .high = 15,
       .fallback = 4,
       .fields = writes(CCOMMENTCOLOR)},
      {.key = "ROX@BinaryDispLine=",
       .form = kNumber,
       .rule = kRange,
       .low = 1,
       .high = 22,
       .fallback = 22,
       .fields = writes(BinaryDispLine)},
      {.key = "ROX@COLOREXTENT=",
       .form = kCommaList,
       .rule = kExtentList,
       .fields = writes(COLOREXTENT, color_extent_count),
       .piece_bytes = 4},
      {.key = "ROX@ExtKeywordColorYN=",
       .form = kChoiceWord,
       .rule = kYesNo,
       .fields = writes(ExtKeywordColorYN)},
      {.key = "ROX@ExtKeywordColor=",
       .form = kNumber,
       .rule = kRangePlus0x20,
       .low = 1,
       .high = 15,
       .fallback = 3,
       .fields = writes(ExtKeywordColor)},
      {.key = "ROX@ExtKeywordColorPos=",
       .form = kCommaList,
       .rule = kPositionList,
       .low = 1,
       .high = 20,
       .fields = writes(ExtKeywordColorPos, ext_keyword_color_pos_count, ExtKeywordColorYN),
       .piece_bytes = 2},
      {.key = "[StartAutoExtentCommand]",
       .form = kNone,
       .rule = kListSection,
       .list = List::kAutoExtentCommand},
      {.key = "ROX@WILDAUTO=",
       .form = kNumber,
       .rule = kRange,
       .low = 0,
       .high = 1,
       .fallback = 0,
       .fields = writes(WILDAUTO)},
      {.key = "ROX@SingleClickMode=",
       .form = kNumber,
       .rule = kRange,
       .low = 1,
       .high = 2,
       .fallback = 2,
       .fields = writes(SingleClickMode)},
  });
}();
static_assert(kSecondGroupKeys.size() == 13);
static_assert(rows_fit_rules(kSecondGroupKeys));

}  // namespace customizer

#endif  // CUSTOMIZER_SECOND_GROUP_KEYS_H_
