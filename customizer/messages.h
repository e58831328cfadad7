// Every message of the customizer, in one table: the code that names it, its
// readable text (UTF-8) and its Shift-JIS bytes. A run prints one of the two
// forms, chosen once at its start for the user's terminal; the Shift-JIS form
// is the bytes the tool has always printed. The list below makes both the
// Message enum and the rows, so a code and its texts cannot drift. "%s" and
// "%d" are the fields that print_message fills.
#ifndef CUSTOMIZER_MESSAGES_H_
#define CUSTOMIZER_MESSAGES_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/message_encoding.h"

namespace customizer {

// X(code, readable text, Shift-JIS bytes). The usage text comes first, one
// row per line; messages without "\n" end without a line feed in the
// Shift-JIS form (callers and scripts compare those bytes) and with one in
// the UTF-8 form.
// clang-format off
#define ROXCUST_MESSAGES(X) \
  X(kUsageBanner, \
    "◆ ROXｶｽﾀﾏｲｽﾞﾌﾟﾛｸﾞﾗﾑ ROXCUST V2.0I ◆\n", \
    "\x81\x9F ROX\xB6\xBD\xC0\xCF\xB2\xBD\xDE\xCC\xDF\xDB\xB8\xDE\xD7\xD1 ROXCUST V2.0I \x81\x9F\n") \
  X(kUsageSynopsis, \
    "Usage : ROXCUST [ｵﾌﾟｼｮﾝ]\n", \
    "Usage : ROXCUST [\xB5\xCC\xDF\xBC\xAE\xDD]\n") \
  X(kUsageHeading, \
    "<ｵﾌﾟｼｮﾝ説明>\n", \
    "<\xB5\xCC\xDF\xBC\xAE\xDD\x90\xE0\x96\xBE>\n") \
  X(kUsageDirectLine, \
    "\t直接CFG１行指定(省略可能…指定時は以下のｵﾌﾟｼｮﾝは一切無効)\n", \
    "\t\x92\xBC\x90\xDA" "CFG\x82\x50\x8D\x73\x8E\x77\x92\xE8(\x8F\xC8\x97\xAA\x89\xC2\x94\x5C\x81\x63\x8E\x77\x92\xE8\x8E\x9E\x82\xCD\x88\xC8\x89\xBA\x82\xCC\xB5\xCC\xDF\xBC\xAE\xDD\x82\xCD\x88\xEA\x90\xD8\x96\xB3\x8C\xF8)\n") \
  X(kUsageExeName, \
    "\t-e<ROX実行ﾌｧｲﾙ名>  ﾃﾞﾌｫﾙﾄ:ROX.EXE\n", \
    "\t-e<ROX\x8E\xC0\x8D\x73\xCC\xA7\xB2\xD9\x96\xBC>  \xC3\xDE\xCC\xAB\xD9\xC4:ROX.EXE\n") \
  X(kUsageCfgName, \
    "\t-i<ROX.CFGﾌｧｲﾙ名>  ﾃﾞﾌｫﾙﾄ:ROX.CFG\n", \
    "\t-i<ROX.CFG\xCC\xA7\xB2\xD9\x96\xBC>  \xC3\xDE\xCC\xAB\xD9\xC4:ROX.CFG\n") \
  X(kUsageHelp, \
    "\t-h|?: ﾍﾙﾌﾟ表示\n", \
    "\t-h|?: \xCD\xD9\xCC\xDF\x95\x5C\x8E\xA6\n") \
  X(kUsageReset, \
    "\t-r  : 定義情報を初期値に戻す(要 -d日付 -t時間ｵﾌﾟｼｮﾝ)\n", \
    "\t-r  : \x92\xE8\x8B\x60\x8F\xEE\x95\xF1\x82\xF0\x8F\x89\x8A\xFA\x92\x6C\x82\xC9\x96\xDF\x82\xB7(\x97\x76 -d\x93\xFA\x95\x74 -t\x8E\x9E\x8A\xD4\xB5\xCC\xDF\xBC\xAE\xDD)\n") \
  X(kUsageDate, \
    "\t-d日付:差分の対象となる日付の整数を指定します\n", \
    "\t-d\x93\xFA\x95\x74:\x8D\xB7\x95\xAA\x82\xCC\x91\xCE\x8F\xDB\x82\xC6\x82\xC8\x82\xE9\x93\xFA\x95\x74\x82\xCC\x90\xAE\x90\x94\x82\xF0\x8E\x77\x92\xE8\x82\xB5\x82\xDC\x82\xB7\n") \
  X(kUsageTime, \
    "\t-t時間:差分の対象となる時間の整数を指定します\n", \
    "\t-t\x8E\x9E\x8A\xD4:\x8D\xB7\x95\xAA\x82\xCC\x91\xCE\x8F\xDB\x82\xC6\x82\xC8\x82\xE9\x8E\x9E\x8A\xD4\x82\xCC\x90\xAE\x90\x94\x82\xF0\x8E\x77\x92\xE8\x82\xB5\x82\xDC\x82\xB7\n") \
  X(kStampNotGiven, \
    "-d日付 -t時間 の両方のオプションを指定して下さい", \
    "-d\x93\xFA\x95\x74 -t\x8E\x9E\x8A\xD4 \x82\xCC\x97\xBC\x95\xFB\x82\xCC\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xF0\x8E\x77\x92\xE8\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2") \
  X(kStampInvalid, \
    "-d日付 -t時間 には正しい日付と時間を指定して下さい", \
    "-d\x93\xFA\x95\x74 -t\x8E\x9E\x8A\xD4 \x82\xC9\x82\xCD\x90\xB3\x82\xB5\x82\xA2\x93\xFA\x95\x74\x82\xC6\x8E\x9E\x8A\xD4\x82\xF0\x8E\x77\x92\xE8\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2") \
  X(kDirectLineTooLong, \
    "直接指定のCFG行が長すぎます(79ﾊﾞｲﾄまで)", \
    "\x92\xBC\x90\xDA\x8E\x77\x92\xE8\x82\xCC" "CFG\x8D\x73\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7(79\xCA\xDE\xB2\xC4\x82\xDC\x82\xC5)") \
  X(kUnknownOption, \
    "%sは不明なｵﾌﾟｼｮﾝです", \
    "%s\x82\xCD\x95\x73\x96\xBE\x82\xC8\xB5\xCC\xDF\xBC\xAE\xDD\x82\xC5\x82\xB7") \
  X(kDirectLineTwice, \
    "直接指定のCFG行は1行だけ指定して下さい", \
    "\x92\xBC\x90\xDA\x8E\x77\x92\xE8\x82\xCC" "CFG\x8D\x73\x82\xCD" "1\x8D\x73\x82\xBE\x82\xAF\x8E\x77\x92\xE8\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2") \
  X(kDirectLineWithReset, \
    "-rと直接指定のCFG行は同時に指定できません", \
    "-r\x82\xC6\x92\xBC\x90\xDA\x8E\x77\x92\xE8\x82\xCC" "CFG\x8D\x73\x82\xCD\x93\xAF\x8E\x9E\x82\xC9\x8E\x77\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1") \
  X(kDirectLineNoKey, \
    "%sに該当するｷｰがありません", \
    "%s\x82\xC9\x8A\x59\x93\x96\x82\xB7\x82\xE9\xB7\xB0\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1") \
  X(kVersion, \
    "roxcust %s\n", \
    "roxcust %s\n") \
  X(kFileNotFound, \
    "%sがありません", \
    "%s\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1") \
  X(kConfigReadFailed, \
    "%sが読み込めません [ %d ]\n", \
    "%s\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kCloseFailed, \
    "%sのｸﾛｰｽﾞに失敗しました [ %d ]\n", \
    "%s\x82\xCC\xB8\xDB\xB0\xBD\xDE\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD [ %d ]\n") \
  X(kNoReadMemory, \
    "読み込みの為のﾒﾓﾘが確保できません", \
    "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xCC\x88\xD7\x82\xCC\xD2\xD3\xD8\x82\xAA\x8A\x6D\x95\xDB\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1") \
  X(kOpenFailed, \
    "%sのｵｰﾌﾟﾝに失敗しました [ %d ]", \
    "%s\x82\xCC\xB5\xB0\xCC\xDF\xDD\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD [ %d ]") \
  X(kStatFailed, \
    "%sの統計情報が取得できません [ %d ]", \
    "%s\x82\xCC\x93\x9D\x8C\x76\x8F\xEE\x95\xF1\x82\xAA\x8E\xE6\x93\xBE\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 [ %d ]") \
  X(kNoImageMemory, \
    "ﾗﾍﾞﾙ検索ﾊﾞｯﾌｧの為のﾒﾓﾘが確保できません", \
    "\xD7\xCD\xDE\xD9\x8C\x9F\x8D\xF5\xCA\xDE\xAF\xCC\xA7\x82\xCC\x88\xD7\x82\xCC\xD2\xD3\xD8\x82\xAA\x8A\x6D\x95\xDB\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1") \
  X(kReadFailed, \
    "ﾌｧｲﾙが読み込めません [ %d ]\n", \
    "\xCC\xA7\xB2\xD9\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kLabelNotFound, \
    "ＣＦＧ情報が%s内にありません→圧縮してたら復元して下さい", \
    "\x82\x62\x82\x65\x82\x66\x8F\xEE\x95\xF1\x82\xAA%s\x93\xE0\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\xA8\x88\xB3\x8F\x6B\x82\xB5\x82\xC4\x82\xBD\x82\xE7\x95\x9C\x8C\xB3\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2") \
  X(kUpdateFailed, \
    "%sの更新ができません [ %d ]\n", \
    "%s\x82\xCC\x8D\x58\x90\x56\x82\xAA\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kResetWritten, \
    "ROXの初期値の定義情報を%sに組み込みました\n", \
    "ROX\x82\xCC\x8F\x89\x8A\xFA\x92\x6C\x82\xCC\x92\xE8\x8B\x60\x8F\xEE\x95\xF1\x82\xF0%s\x82\xC9\x91\x67\x82\xDD\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD\n") \
  X(kResetStamped, \
    "旧%sのタイムスタンプの書換えに成功しました\n", \
    "\x8B\x8C%s\x82\xCC\x83\x5E\x83\x43\x83\x80\x83\x58\x83\x5E\x83\x93\x83\x76\x82\xCC\x8F\x91\x8A\xB7\x82\xA6\x82\xC9\x90\xAC\x8C\xF7\x82\xB5\x82\xDC\x82\xB5\x82\xBD\n") \
  X(kResetReady, \
    "これで差分によるレベルアップが可能になりました。\n", \
    "\x82\xB1\x82\xEA\x82\xC5\x8D\xB7\x95\xAA\x82\xC9\x82\xE6\x82\xE9\x83\x8C\x83\x78\x83\x8B\x83\x41\x83\x62\x83\x76\x82\xAA\x89\xC2\x94\x5C\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB5\x82\xBD\x81\x42\n") \
  X(kConfigWritten, \
    "%sの情報を%sに組み込みました\n", \
    "%s\x82\xCC\x8F\xEE\x95\xF1\x82\xF0%s\x82\xC9\x91\x67\x82\xDD\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD\n") \
  X(kConfigStamped, \
    "%sのタイムスタンプを%sに書換えました\n", \
    "%s\x82\xCC\x83\x5E\x83\x43\x83\x80\x83\x58\x83\x5E\x83\x93\x83\x76\x82\xF0%s\x82\xC9\x8F\x91\x8A\xB7\x82\xA6\x82\xDC\x82\xB5\x82\xBD\n") \
  X(kStampReadFailed, \
    "%sのタイムスタンプが取得できません [ %d ]\n", \
    "%s\x82\xCC\x83\x5E\x83\x43\x83\x80\x83\x58\x83\x5E\x83\x93\x83\x76\x82\xAA\x8E\xE6\x93\xBE\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kStampSetFailed, \
    "%sのタイムスタンプの書換えに失敗しました [ %d ]\n", \
    "%s\x82\xCC\x83\x5E\x83\x43\x83\x80\x83\x58\x83\x5E\x83\x93\x83\x76\x82\xCC\x8F\x91\x8A\xB7\x82\xA6\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD [ %d ]\n") \
  X(kFlushFailed, \
    "%sの書き込みを確定できません [ %d ]\n", \
    "%s\x82\xCC\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xF0\x8A\x6D\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kLockFailed, \
    "%sをﾛｯｸできません [ %d ]\n", \
    "%s\x82\xF0\xDB\xAF\xB8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kJournalFailed, \
    "%sのｼﾞｬｰﾅﾙが作成できません [ %d ]\n", \
    "%s\x82\xCC\xBC\xDE\xAC\xB0\xC5\xD9\x82\xAA\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kRolledBack, \
    "%sの中断された更新を元に戻しました\n", \
    "%s\x82\xCC\x92\x86\x92\x66\x82\xB3\x82\xEA\x82\xBD\x8D\x58\x90\x56\x82\xF0\x8C\xB3\x82\xC9\x96\xDF\x82\xB5\x82\xDC\x82\xB5\x82\xBD\n") \
  X(kRecoveryFailed, \
    "%sの中断された更新を元に戻せません [ %d ]\n", \
    "%s\x82\xCC\x92\x86\x92\x66\x82\xB3\x82\xEA\x82\xBD\x8D\x58\x90\x56\x82\xF0\x8C\xB3\x82\xC9\x96\xDF\x82\xB9\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n")
// clang-format on

enum class Message : uint8_t {
#define ROXCUST_MESSAGE_CODE(code, text, bytes) code,
  ROXCUST_MESSAGES(ROXCUST_MESSAGE_CODE)
#undef ROXCUST_MESSAGE_CODE
};

struct MessageRow {
  Message code;
  const char* name;        // the code's name, for test output
  std::string_view text;   // readable text, UTF-8
  std::string_view bytes;  // the text as printed, Shift-JIS
};

inline constexpr MessageRow kMessages[] = {
#define ROXCUST_MESSAGE_ROW(code, text, bytes) {Message::code, #code, text, bytes},
    ROXCUST_MESSAGES(ROXCUST_MESSAGE_ROW)
#undef ROXCUST_MESSAGE_ROW
};

// The usage text, printed whole and in this order.
inline constexpr Message kUsageLines[] = {
    Message::kUsageBanner,     Message::kUsageSynopsis, Message::kUsageHeading,
    Message::kUsageDirectLine, Message::kUsageExeName,  Message::kUsageCfgName,
    Message::kUsageHelp,       Message::kUsageReset,    Message::kUsageDate,
    Message::kUsageTime,
};

constexpr std::string_view message_bytes(Message code) {
  return kMessages[static_cast<size_t>(code)].bytes;
}

constexpr std::string_view message_text(Message code) {
  return kMessages[static_cast<size_t>(code)].text;
}

// One value for a "%s" or "%d" field: a text or a number. A text is host
// text (a file name or an argument as the user typed it) and is shown as the
// host spells it: bytes on POSIX; on Windows converted from the ANSI code
// page in the UTF-8 form. A text the program itself holds belongs in the
// table, not in an argument.
struct MessageArg {
  constexpr MessageArg(std::string_view value) : text(value) {}
  constexpr MessageArg(const char* value) : text(value) {}
  MessageArg(const std::string& value) : text(value) {}
  constexpr MessageArg(int value) : is_number(true), number(value) {}

  bool is_number = false;
  std::string_view text;
  int number = 0;
};

// The form that print_message, print_usage and the one-argument
// format_message use for the rest of the run: Shift-JIS until a tool's start
// sets what platform::detect_message_encoding found.
void set_message_encoding(platform::MessageEncoding encoding);

// The message in `encoding` with each "%s" and "%d" replaced, in order, by
// the next argument: a text as above, a number in decimal. Shift-JIS is the
// row's bytes; UTF-8 its readable text, ending in a line feed. The host's
// locale plays no part, and a '%' inside an argument is not a field. A field
// without an argument is left empty.
std::string format_message(platform::MessageEncoding encoding, Message code,
                           std::initializer_list<MessageArg> args = {});

// format_message in the run's form.
std::string format_message(Message code, std::initializer_list<MessageArg> args = {});

// format_message in the run's form, written to `out`.
void print_message(std::FILE* out, Message code, std::initializer_list<MessageArg> args = {});

// The ten usage lines, each unchanged in the run's form, to `err`.
void print_usage(std::FILE* err);

}  // namespace customizer

#endif  // CUSTOMIZER_MESSAGES_H_
