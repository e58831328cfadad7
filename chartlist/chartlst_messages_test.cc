// chartlst's message table against its readable texts, and the filling of
// fields in both forms.
#include "chartlist/chartlst_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_support.h"

namespace chartlist {
namespace {

using platform::MessageEncoding;

std::string sjis(std::string_view utf8) {
  std::string bytes;
  return platform::shift_jis_from_utf8(utf8, &bytes) ? bytes : "<iconv failed>";
}

// Each row's bytes are its readable text in Shift-JIS: a wrong escape, a
// dropped character or an edited text without new bytes shows here. Every
// message is one whole line.
TEST(ChartlstMessagesTest, BytesAreTheTextInShiftJis) {
  ASSERT_NE("<iconv failed>", sjis("chartlst")) << "iconv has no CP932 conversion here";
  for (size_t i = 0; i < std::size(kMessages); ++i) {
    const MessageRow& row = kMessages[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(i, static_cast<size_t>(row.code));
    EXPECT_EQ(sjis(row.text), std::string(row.bytes));
    EXPECT_EQ(row.text.find('\n'), row.text.size() - 1);
  }
}

static_assert(diskimage::has_every_image_message<Message>(),
              "each result of reading a disk image has its message");

TEST(ChartlstMessagesTest, FieldsAreFilledInOrderInEitherForm) {
  static const struct {
    Message code;
    std::initializer_list<MessageArg> args;
    const char* utf8;
  } kCases[] = {
      {Message::kDumpNotFound, {"CHART.YAC"}, "CHART.YACがありません\n"},
      // (An error number without reason words, so that both forms read alike.)
      {Message::kDumpNotRead, {"sub.d/A.TMP", -1}, "sub.d/A.TMPが読み込めません [ -1 ]\n"},
      {Message::kSameFile, {"L", "D.YAC"}, "LはﾀﾞﾝﾌﾟD.YACと同じﾌｧｲﾙです\n"},
      {Message::kVersion, {"2.1.0"}, "chartlst 2.1.0\n"},
      // A '%' in an argument is text, not a field; a missing argument leaves its field empty.
      {Message::kSameFile, {"%s%d"}, "%s%dはﾀﾞﾝﾌﾟと同じﾌｧｲﾙです\n"},
      {Message::kMissingArgument, {"unused"}, "ﾀﾞﾝﾌﾟとﾘｽﾄのﾌｧｲﾙ名を指定して下さい\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(format_message(MessageEncoding::kUtf8, c.code, c.args), c.utf8);
    EXPECT_EQ(format_message(MessageEncoding::kShiftJis, c.code, c.args), sjis(c.utf8));
  }
  // A name's bytes pass as they are into the Shift-JIS form.
  EXPECT_EQ(format_message(MessageEncoding::kShiftJis, Message::kDumpNotFound, {"\x95\x5C.YAC"}),
            sjis("表.YACがありません\n"));
}

}  // namespace
}  // namespace chartlist
