// A failure told in both forms of the messages: each part in its field, the
// file as given or as located in the form that names it so, the error
// number with its reason in words, an owner, a character of a UTF-8 file
// itself.
#include "customizer/failure_message.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

TEST(FailureMessageTest, EachPartFillsItsField) {
  const struct {
    Failure failure;
    std::string shift_jis;  // as UTF-8, converted to compare
    std::string utf8;
  } kCases[] = {
      {{.what = Failed::kNotFound, .file = {"ROX.EXE"}},
       "ROX.EXEがありません",
       "ROX.EXEがありません\n"},
      {{.what = Failed::kOpen, .error_number = EACCES, .file = {"ROX.CFG", "/tmp/rox.cfg"}},
       "ROX.CFGのｵｰﾌﾟﾝに失敗しました [ 13 ]",
       "/tmp/rox.cfgのｵｰﾌﾟﾝに失敗しました [ 13 ] ｱｸｾｽ権がありません\n"},
      {{.what = Failed::kAmbiguous, .file = {"d/Rox.Cfg"}, .other = {"d/rox.cfg"}},
       "d/Rox.Cfgとd/rox.cfgは大文字と小文字だけが違うので、どちらか決められません",
       "d/Rox.Cfgとd/rox.cfgは大文字と小文字だけが違うので、どちらか決められません\n"},
      {{.what = Failed::kRead, .error_number = EIO},
       "ﾌｧｲﾙが読み込めません [ 5 ]\n",
       "ﾌｧｲﾙが読み込めません [ 5 ] 入出力ｴﾗｰです\n"},
      {{.what = Failed::kReadMemory},
       "読み込みの為のﾒﾓﾘが確保できません",
       "読み込みの為のﾒﾓﾘが確保できません\n"},
      {{.what = Failed::kJournalForeign,
        .file = {"d/ROX.EXE.j"},
        .other = {"d/ROX.EXE", "ROX.EXE"},
        .owner = "nobody"},
       "ｼﾞｬｰﾅﾙd/ROX.EXE.j(所有者 "
       "nobody)はこのd/ROX.EXEのものではありません→確かめてから削除して下さい\n",
       "ｼﾞｬｰﾅﾙd/ROX.EXE.j(所有者 "
       "nobody)はこのROX.EXEのものではありません→確かめてから削除して下さい\n"},
      {{.what = Failed::kUnconvertible,
        .file = {"U.CFG"},
        .line = 3,
        .character = "\xF0\x9F\x98\x80"},
       "U.CFG:3: (U+1F600)はShift-JISにない文字です→何も書き換えません\n",
       "U.CFG:3: \xF0\x9F\x98\x80(U+1F600)はShift-JISにない文字です→何も書き換えません\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(to_shift_jis(c.shift_jis),
              format_failure(platform::MessageEncoding::kShiftJis, c.failure));
    EXPECT_EQ(c.utf8, format_failure(platform::MessageEncoding::kUtf8, c.failure));
  }
}

}  // namespace
}  // namespace customizer
