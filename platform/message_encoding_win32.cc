// Windows: UTF-8 only for a console switched to code page 65001; names are in
// the ANSI code page and are converted for UTF-8 messages.
#include <windows.h>

#include <climits>
#include <string>

#include "platform/message_encoding.h"

namespace platform {

MessageEncoding detect_message_encoding() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, so output redirected to a file or pipe gets
  // Shift-JIS whatever the code page. `mode` itself is not used.
  const bool is_console =
      out != nullptr && out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode);
  return is_console && GetConsoleOutputCP() == CP_UTF8 ? MessageEncoding::kUtf8
                                                       : MessageEncoding::kShiftJis;
}

std::string file_name_for_message(std::string_view name, MessageEncoding encoding) {
  // MultiByteToWideChar fails on a length of 0, and the size limit keeps both the input length and
  // the longer UTF-8 length within an int.
  if (encoding != MessageEncoding::kUtf8 || name.empty() || name.size() > INT_MAX / 4) {
    return std::string(name);
  }
  const int length = static_cast<int>(name.size());
  // A null buffer asks only for the size. Under code page 932 the two bytes 0x95 0x5C give one
  // wide character, then three UTF-8 bytes.
  const int wide_length = MultiByteToWideChar(CP_ACP, 0, name.data(), length, nullptr, 0);
  if (wide_length <= 0) return std::string(name);
  std::wstring wide(static_cast<size_t>(wide_length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.data(), length, wide.data(), wide_length);
  const int utf8_length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  // A failed conversion falls back to the name's own bytes.
  if (utf8_length <= 0) return std::string(name);
  std::string utf8(static_cast<size_t>(utf8_length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, utf8.data(), utf8_length, nullptr,
                      nullptr);
  return utf8;
}

}  // namespace platform
