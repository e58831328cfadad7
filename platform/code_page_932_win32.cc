// Windows: code page 932 through UTF-16, one character at a time, refusing
// rather than guessing (MB_ERR_INVALID_CHARS, WC_NO_BEST_FIT_CHARS and the
// default-character flag). Nothing to open.
#include <windows.h>

#include "platform/code_page_932.h"

namespace platform {
namespace {

constexpr UINT kCodePage932 = 932;

// One character from `code_page` to UTF-16: the units written (1 or 2), or 0.
int to_wide(UINT code_page, std::string_view in, wchar_t (&wide)[2]) {
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, in.data(),
                             static_cast<int>(in.size()), wide, 2);
}

}  // namespace

CodePage932::CodePage932() {
  if (IsValidCodePage(kCodePage932) != FALSE) converter_ = {this, host_to_shift_jis, host_to_utf8};
}
CodePage932::~CodePage932() = default;

size_t CodePage932::host_to_shift_jis(void* /*host*/, std::string_view utf8_character,
                                      char (&out)[2]) {
  wchar_t wide[2];
  const int units = to_wide(CP_UTF8, utf8_character, wide);
  if (units <= 0) return 0;
  BOOL used_default = FALSE;
  const int length = WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, units, out,
                                         sizeof out, nullptr, &used_default);
  return length > 0 && !used_default ? static_cast<size_t>(length) : 0;
}

size_t CodePage932::host_to_utf8(void* /*host*/, std::string_view sjis_character, char (&out)[4]) {
  wchar_t wide[2];
  const int units = to_wide(kCodePage932, sjis_character, wide);
  if (units <= 0) return 0;
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide, units, out, sizeof out, nullptr, nullptr);
  return length > 0 ? static_cast<size_t>(length) : 0;
}

}  // namespace platform
