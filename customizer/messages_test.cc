// The message table against its readable texts, and the filling of fields.
#include "customizer/messages.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "customizer/command_line.h"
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

static_assert(diskimage::has_every_image_message<Message>(),
              "each result of reading a disk image has its message");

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
      {Message::kLabelNotFound,
       {"A.EXE"},
       "ＣＦＧ情報がA.EXE内にありません→圧縮してたら復元して下さい"},
      // A '%' in an argument is text, not a field.
      {Message::kConfigWritten, {"%s%d", "B"}, "%s%dの情報をBに組み込みました\n"},
      // A field without an argument stays empty.
      {Message::kConfigWritten, {"A"}, "Aの情報をに組み込みました\n"},
      {Message::kResetReady, {"unused"}, "これで差分によるレベルアップが可能になりました。\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected_utf8);
    const std::string formatted =
        format_message(platform::MessageEncoding::kShiftJis, c.code, c.args);
    EXPECT_EQ(to_shift_jis(c.expected_utf8), formatted);
  }
}

// The readable form: the row's text with the same fields, and a line feed
// at the end of every message, never two.
TEST(MessagesTest, ReadableFormIsTheTextEndingInALineFeed) {
  static const struct {
    Message code;
    std::initializer_list<MessageArg> args;
    const char* expected;
  } kCases[] = {
      {Message::kDirectLineNoKey, {"TAB=8"}, "TAB=8に該当するｷｰがありません\n"},
      {Message::kUnknownOption, {"-x"}, "-xは不明なｵﾌﾟｼｮﾝです\n"},
      // A system error number is followed by its reason; a number the table
      // does not know, or one that is not an error number, stands alone.
      {Message::kOpenFailed,
       {"/tmp/ROX.EXE", EACCES},
       "/tmp/ROX.EXEのｵｰﾌﾟﾝに失敗しました [ 13 ] ｱｸｾｽ権がありません\n"},
      {Message::kReadFailed, {EIO}, "ﾌｧｲﾙが読み込めません [ 5 ] 入出力ｴﾗｰです\n"},
      {Message::kReadFailed, {-5}, "ﾌｧｲﾙが読み込めません [ -5 ]\n"},
      {Message::kCheckFallback, {"x", EACCES}, "「x」は使えない値です→13として扱います\n"},
      {Message::kConfigWritten, {"ROX.CFG", "ROX.EXE"}, "ROX.CFGの情報をROX.EXEに組み込みました\n"},
      {Message::kVersion, {"2.1.0"}, "roxcust 2.1.0\n"},
      // The label is the table's text, not Shift-JIS bytes in an argument.
      {Message::kLabelNotFound,
       {"A.EXE"},
       "ＣＦＧ情報がA.EXE内にありません→圧縮してたら復元して下さい\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.expected, format_message(platform::MessageEncoding::kUtf8, c.code, c.args));
  }
  // A name stands as the host spells it: its bytes on POSIX, converted from
  // the ANSI code page on Windows.
  const char kName[] = "\x95\x5C.CFG";
  EXPECT_EQ(
      platform::file_name_for_message(kName, platform::MessageEncoding::kUtf8) + "がありません\n",
      format_message(platform::MessageEncoding::kUtf8, Message::kFileNotFound, {kName}));
  EXPECT_EQ(kName + to_shift_jis("がありません"),
            format_message(platform::MessageEncoding::kShiftJis, Message::kFileNotFound, {kName}));
}

// The form passed is what print_message and print_usage write.
TEST(MessagesTest, PrintingFollowsTheFormPassed) {
  for (const auto encoding :
       {platform::MessageEncoding::kShiftJis, platform::MessageEncoding::kUtf8}) {
    const bool utf8 = encoding == platform::MessageEncoding::kUtf8;
    SCOPED_TRACE(utf8 ? "UTF-8" : "Shift-JIS");
    platform::CapturedOutput out;
    ASSERT_NE(nullptr, out.stream());
    print_message(out.stream(), encoding, Message::kStampNotGiven);
    print_usage(out.stream(), encoding);
    const std::string message = "-d日付 -t時間 の両方のオプションを指定して下さい";
    const std::string first_line = "◆ ROXｶｽﾀﾏｲｽﾞﾌﾟﾛｸﾞﾗﾑ ROXCUST V2.0I ◆\n";
    const std::string expected =
        utf8 ? message + "\n" + first_line : to_shift_jis(message + first_line);
    EXPECT_EQ(expected, out.take().substr(0, expected.size()));
  }
}

}  // namespace
}  // namespace customizer
