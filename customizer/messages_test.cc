// The message table against its readable texts, and the filling of fields.
#include "customizer/messages.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdlib>
#include <string>

#include "testing/synthetic_executable.h"
#include "testing/test_support.h"

namespace customizer {
namespace {

// Each row's bytes are its readable text in Shift-JIS: a wrong escape, a
// dropped character or an edited text without new bytes shows here.
TEST(MessagesTest, BytesAreTheTextInShiftJis) {
  ASSERT_NE("<iconv failed>", to_shift_jis("ROX")) << "iconv has no CP932 conversion here";
  for (size_t i = 0; i < std::size(kMessages); ++i) {
    const MessageRow& row = kMessages[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(i, static_cast<size_t>(row.code));
    EXPECT_EQ(to_shift_jis(row.text), std::string(row.bytes));
  }
}

TEST(MessagesTest, FieldsAreFilledInOrder) {
  static const struct {
    Message code;
    std::initializer_list<MessageArg> args;
    const char* expected_utf8;
  } kCases[] = {
      {Message::kFileNotFound, {"ROX.EXE"}, "ROX.EXEがありません"},
      {Message::kOpenFailed, {"/tmp/ROX.EXE", 13}, "/tmp/ROX.EXEのｵｰﾌﾟﾝに失敗しました [ 13 ]"},
      {Message::kReadFailed, {-5}, "ﾌｧｲﾙが読み込めません [ -5 ]\n"},
      {Message::kConfigWritten, {"ROX.CFG", "ROX.EXE"}, "ROX.CFGの情報をROX.EXEに組み込みました\n"},
      // The label's text in Shift-JIS, as the patcher passes it.
      {Message::kLabelNotFound,
       {"\x82\x62\x82\x65\x82\x66\x8F\xEE\x95\xF1", "A.EXE"},
       "ＣＦＧ情報がA.EXE内にありません→圧縮してたら復元して下さい"},
      // A '%' in an argument is text, not a field.
      {Message::kConfigWritten, {"%s%d", "B"}, "%s%dの情報をBに組み込みました\n"},
      // A field without an argument stays empty.
      {Message::kConfigWritten, {"A"}, "Aの情報をに組み込みました\n"},
      {Message::kResetReady, {"unused"}, "これで差分によるレベルアップが可能になりました。\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected_utf8);
    const std::string formatted = format_message(c.code, c.args);
    EXPECT_EQ(to_shift_jis(c.expected_utf8), formatted);
  }
}

TEST(MessagesTest, UsageIsTheTenLinesInOrder) {
  platform::CapturedOutput err;
  ASSERT_NE(nullptr, err.stream());
  print_usage(err.stream());
  const std::string printed = err.take();
  EXPECT_EQ(to_shift_jis("◆ ROXｶｽﾀﾏｲｽﾞﾌﾟﾛｸﾞﾗﾑ ROXCUST V2.0I ◆\n"
                         "Usage : ROXCUST [ｵﾌﾟｼｮﾝ]\n"
                         "<ｵﾌﾟｼｮﾝ説明>\n"
                         "\t直接CFG１行指定(省略可能…指定時は以下のｵﾌﾟｼｮﾝは一切無効)\n"
                         "\t-e<ROX実行ﾌｧｲﾙ名>  ﾃﾞﾌｫﾙﾄ:ROX.EXE\n"
                         "\t-i<ROX.CFGﾌｧｲﾙ名>  ﾃﾞﾌｫﾙﾄ:ROX.CFG\n"
                         "\t-h|?: ﾍﾙﾌﾟ表示\n"
                         "\t-r  : 定義情報を初期値に戻す(要 -d日付 -t時間ｵﾌﾟｼｮﾝ)\n"
                         "\t-d日付:差分の対象となる日付の整数を指定します\n"
                         "\t-t時間:差分の対象となる時間の整数を指定します\n"),
            printed);
}

}  // namespace
}  // namespace customizer
