// The reason, in words, for the system error numbers a user meets: the
// readable form of a message adds it after "[ n ]", so that the number need
// not be looked up. One table for every host: the Windows side turns its
// error codes into these numbers first (platform/errno_win32.h).
#ifndef PLATFORM_ERROR_REASONS_H_
#define PLATFORM_ERROR_REASONS_H_

#include <errno.h>

#include <string_view>

namespace platform {

// An exceeded disk quota: EDQUOT where the host has it; Windows has none and
// gets the number POSIX hosts commonly use.
#ifdef EDQUOT
inline constexpr int kQuotaExceeded = EDQUOT;
#else
inline constexpr int kQuotaExceeded = 122;
#endif

struct ErrorReasonRow {
  int numbers[4];          // the error numbers the words explain; 0 ends the list
  std::string_view words;  // UTF-8
};

// clang-format off
inline constexpr ErrorReasonRow kErrorReasons[] = {
    {{EACCES, EPERM},                   "ｱｸｾｽ権がありません"},
    {{ENOENT},                          "ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません"},
    {{ENOTDIR},                         "ﾌｫﾙﾀﾞではありません"},
    {{EISDIR},                          "ﾌｫﾙﾀﾞです"},
    {{EROFS},                           "読み取り専用のﾌｧｲﾙｼｽﾃﾑです"},
    {{ENOSPC},                          "ﾃﾞｨｽｸがいっぱいです"},
    {{kQuotaExceeded},                  "ﾃﾞｨｽｸの使用量の制限(ｸｫｰﾀ)を超えました"},
    {{EIO},                             "入出力ｴﾗｰです"},
    {{EAGAIN, EWOULDBLOCK, EBUSY, ETXTBSY}, "他のﾌﾟﾛｾｽが使用中です"},
    {{EFBIG},                           "ﾌｧｲﾙが大きすぎます"},
    {{ENAMETOOLONG},                    "名前が長すぎます"},
    {{ELOOP, EMLINK},                   "ﾘﾝｸが多すぎるか循環しています"},
    {{EEXIST},                          "既にあります"},
};
// clang-format on

// The words for `number`, or nothing when the table has no row for it.
constexpr std::string_view error_reason(int number) {
  if (number == 0) return {};
  for (const ErrorReasonRow& row : kErrorReasons) {
    for (const int listed : row.numbers) {
      if (listed == number) return row.words;
    }
  }
  return {};
}

}  // namespace platform

#endif  // PLATFORM_ERROR_REASONS_H_
