// Tests of the report's form: a finding's line, its message and its fields.
#include "customizer/explain/finding_words.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

// Builds findings by hand and compares whole report lines with the expected ones, so a change to a
// message, to the order of its fields or to the "FILE:LINE: " part shows up here. The defaults let
// a case name just the fields its message uses. Both encodings are run through format_all.
Finding make(uint32_t line, FindingKind kind, std::string_view text = {}, int number = 0,
             int other = 0, std::string_view choices = {}) {
  return {line, kind, std::string(text), number, other, std::string(choices)};
}

// format_finding for each of `findings`, one after the other.
std::string format_all(platform::MessageEncoding encoding, std::string_view file,
                       std::span<const Finding> findings) {
  std::string report;
  for (const Finding& f : findings) report += format_finding(encoding, file, f);
  return report;
}

TEST(FormatFindingTest, FileLineAndTheMessageWithItsFieldsInOrder) {
  // The third finding fills four fields of mixed types: text "25", numbers 1 and 20, then the
  // choices, here a key. The first has none to fill.
  const Finding findings[] = {
      make(3, FindingKind::kUnknownLine),
      make(12, FindingKind::kNotAChoiceStored, "4", 0, 0, "1/2/3"),
      make(40, FindingKind::kPositionOff, "25", 1, 20, "ROX@ExtKeywordColorYN="),
      make(41, FindingKind::kTextRefused, "ROX@TAGFILENAME=", 12),
  };
  // The expected text is kept readable and converted, since the report is in Shift-JIS.
  EXPECT_EQ(to_shift_jis("A.CFG:3: どのｷｰにも該当しない行です\n"
                         "A.CFG:12: 「4」は1/2/3のどれでもありません→0として扱います\n"
                         "A.CFG:40: 「25」は1～20の外です→ROX@ExtKeywordColorYN=がNOになります\n"
                         "A.CFG:41: ROX@TAGFILENAME=の値が長すぎます(12ﾊﾞｲﾄまで)→切り詰めずに"
                         "この設定を無効にします\n"),
            format_all(platform::MessageEncoding::kShiftJis, "A.CFG", findings));
  // The readable form.
  const Finding word[] = {make(7, FindingKind::kFallback, "abc", 10)};
  EXPECT_EQ("B.CFG:7: 「abc」は使えない値です→10として扱います\n",
            format_all(platform::MessageEncoding::kUtf8, "B.CFG", word));
}

}  // namespace
}  // namespace customizer
