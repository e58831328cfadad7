// Every message of chartlst, in one table: the code that names it, its
// readable text (UTF-8, printed to a UTF-8 terminal and checked against the
// bytes by the test) and the Shift-JIS bytes printed everywhere else. The
// list below makes both the Message enum and the rows, so a code and its
// text cannot drift. "%s" and "%d" are the fields that format_message fills.
#ifndef CHARTLIST_CHARTLST_MESSAGES_H_
#define CHARTLIST_CHARTLST_MESSAGES_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "diskimage/image_messages.h"
#include "platform/message_encoding.h"
#include "platform/message_fields.h"
#include "platform/message_table.h"

namespace chartlist {

// X(code, readable text, Shift-JIS bytes). The usage text comes first, one
// row per line. Every message is one line, ending in a line feed.
// clang-format off
#define CHARTLST_MESSAGES(X) \
  X(kUsageSynopsis, \
    "Usage : chartlst <dump> <listing> [1]\n", \
    "Usage : chartlst <dump> <listing> [1]\n") \
  X(kUsageDump, \
    "\t<dump>    読み込むﾁｬｰﾄﾀﾞﾝﾌﾟ(ﾌｧｲﾙ名の拡張子は.YACに置換え)\n", \
    "\t<dump>    \x93\xC7\x82\xDD\x8D\x9E\x82\xDE\xC1\xAC\xB0\xC4\xC0\xDE\xDD\xCC\xDF(\xCC\xA7\xB2\xD9\x96\xBC\x82\xCC\x8A\x67\x92\xA3\x8E\x71\x82\xCD.YAC\x82\xC9\x92\x75\x8A\xB7\x82\xA6)\n") \
  X(kUsageListing, \
    "\t<listing> 書き出すﾘｽﾄﾌｧｲﾙ(既存のﾌｧｲﾙは上書き)\n", \
    "\t<listing> \x8F\x91\x82\xAB\x8F\x6F\x82\xB7\xD8\xBD\xC4\xCC\xA7\xB2\xD9(\x8A\xF9\x91\xB6\x82\xCC\xCC\xA7\xB2\xD9\x82\xCD\x8F\xE3\x8F\x91\x82\xAB)\n") \
  X(kUsageMode, \
    "\t1         拡張子.TMP、ﾍｯﾀﾞ4語のﾀﾞﾝﾌﾟを読む\n", \
    "\t1         \x8A\x67\x92\xA3\x8E\x71.TMP\x81\x41\xCD\xAF\xC0\xDE" "4\x8C\xEA\x82\xCC\xC0\xDE\xDD\xCC\xDF\x82\xF0\x93\xC7\x82\xDE\n") \
  X(kUsageHelp, \
    "\t-h|-?|--help: ﾍﾙﾌﾟ表示  --version: ﾊﾞｰｼﾞｮﾝ表示\n", \
    "\t-h|-?|--help: \xCD\xD9\xCC\xDF\x95\x5C\x8E\xA6  --version: \xCA\xDE\xB0\xBC\xDE\xAE\xDD\x95\x5C\x8E\xA6\n") \
  X(kVersion, \
    "chartlst %s\n", \
    "chartlst %s\n") \
  X(kMissingArgument, \
    "ﾀﾞﾝﾌﾟとﾘｽﾄのﾌｧｲﾙ名を指定して下さい\n", \
    "\xC0\xDE\xDD\xCC\xDF\x82\xC6\xD8\xBD\xC4\x82\xCC\xCC\xA7\xB2\xD9\x96\xBC\x82\xF0\x8E\x77\x92\xE8\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\n") \
  X(kDumpNotFound, \
    "%sがありません\n", \
    "%s\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\n") \
  X(kDumpAmbiguous, \
    "%sと%sは大文字と小文字だけが違うので、どちらを読むか決められません\n", \
    "%s\x82\xC6%s\x82\xCD\x91\xE5\x95\xB6\x8E\x9A\x82\xC6\x8F\xAC\x95\xB6\x8E\x9A\x82\xBE\x82\xAF\x82\xAA\x88\xE1\x82\xA4\x82\xCC\x82\xC5\x81\x41\x82\xC7\x82\xBF\x82\xE7\x82\xF0\x93\xC7\x82\xDE\x82\xA9\x8C\x88\x82\xDF\x82\xE7\x82\xEA\x82\xDC\x82\xB9\x82\xF1\n") \
  X(kDumpNotRead, \
    "%sが読み込めません [ %d ]\n", \
    "%s\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kDumpNotRegular, \
    "%sは通常のﾌｧｲﾙではありません\n", \
    "%s\x82\xCD\x92\xCA\x8F\xED\x82\xCC\xCC\xA7\xB2\xD9\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\n") \
  DISKIMAGE_MESSAGES(X) \
  X(kSameFile, \
    "%sはﾀﾞﾝﾌﾟ%sと同じﾌｧｲﾙです\n", \
    "%s\x82\xCD\xC0\xDE\xDD\xCC\xDF%s\x82\xC6\x93\xAF\x82\xB6\xCC\xA7\xB2\xD9\x82\xC5\x82\xB7\n") \
  X(kImageHoldsDump, \
    "%sはﾀﾞﾝﾌﾟ%sを収めたﾃﾞｨｽｸｲﾒｰｼﾞです\n", \
    "%s\x82\xCD\xC0\xDE\xDD\xCC\xDF%s\x82\xF0\x8E\xFB\x82\xDF\x82\xBD\xC3\xDE\xA8\xBD\xB8\xB2\xD2\xB0\xBC\xDE\x82\xC5\x82\xB7\n") \
  X(kListingNotCreated, \
    "%sが作成できません [ %d ]\n", \
    "%s\x82\xAA\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kWorkFileNotCreated, \
    "%sのための%sが作成できません [ %d ]\n", \
    "%s\x82\xCC\x82\xBD\x82\xDF\x82\xCC%s\x82\xAA\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kNotAChartDump, \
    "%sはﾁｬｰﾄﾀﾞﾝﾌﾟではありません\n", \
    "%s\x82\xCD\xC1\xAC\xB0\xC4\xC0\xDE\xDD\xCC\xDF\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\n") \
  X(kListingNotWritten, \
    "%sに書き込めません [ %d ]\n", \
    "%s\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n") \
  X(kListingKeptAside, \
    "%sに書き込めません [ %d ]→出来上がった内容は%sにあります\n", \
    "%s\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1 [ %d ]\x81\xA8\x8Fo\x97\x88\x8F\xE3\x82\xAA\x82\xC1\x82\xBD\x93\xE0\x97" "e\x82\xCD%s\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB7\n") \
  X(kStandardOutputFailed, \
    "標準出力に書き込めません [ %d ]\n", \
    "\x95\x57\x8F\x80\x8F\x6F\x97\xCD\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1 [ %d ]\n")

// clang-format on

// The Message enum, the rows kMessages, message_row and the printing of
// them (platform/message_table.h).
ROX_MESSAGE_TABLE(CHARTLST_MESSAGES);

// The usage text, printed whole and in this order.
inline constexpr Message kUsageLines[] = {
    Message::kUsageSynopsis, Message::kUsageDump, Message::kUsageListing,
    Message::kUsageMode,     Message::kUsageHelp,
};

// The usage lines, in order, to `err`: 0, or the error number of a failed
// write.
inline int print_usage(std::FILE* err, platform::MessageEncoding encoding) {
  return platform::print_lines(err, encoding, kUsageLines);
}

}  // namespace chartlist

#endif  // CHARTLIST_CHARTLST_MESSAGES_H_
