// The host's converters between UTF-8 and code page 932: iconv's "CP932" on
// POSIX, MultiByteToWideChar and WideCharToMultiByte with code page 932 on
// Windows, one character at a time. Which of their answers are taken, and
// the walk over a line, are the same on every host (shift_jis_converter.h).
// testdata/code_page_932.txt holds the answer for every code; a test checks
// each host against it.
#ifndef PLATFORM_CODE_PAGE_932_H_
#define PLATFORM_CODE_PAGE_932_H_

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/shift_jis_converter.h"

namespace platform {

// The host's converters, opened once for a whole run (iconv descriptors on
// POSIX; nothing to open on Windows). Not to be shared between threads.
class CodePage932 {
 public:
  CodePage932();
  ~CodePage932();
  CodePage932(const CodePage932&) = delete;
  CodePage932& operator=(const CodePage932&) = delete;

  // False when the host offers no conversion for code page 932 (a system
  // without iconv's CP932 module); every conversion then says kNoConverter.
  bool is_available() const { return converter_.is_available(); }
  // The host's converter for code that takes one as it is given.
  const ShiftJisConverter& converter() const { return converter_; }

  // The conversions of shift_jis_converter.h through the host's converter.
  Conversion utf8_to_shift_jis(std::string_view utf8, std::span<char> out) const {
    return platform::utf8_to_shift_jis(converter_, utf8, out);
  }
  Conversion shift_jis_to_utf8(std::string_view sjis, std::span<char> out) const {
    return platform::shift_jis_to_utf8(converter_, sjis, out);
  }
  bool is_valid_shift_jis(std::string_view text) const {
    return platform::is_valid_shift_jis(converter_, text);
  }

 private:
  // One character through the host's converter (`host` is the CodePage932):
  // the bytes written into `out`, or 0 when the host gives it no form there.
  static size_t host_to_shift_jis(void* host, std::string_view utf8_character, char (&out)[2]);
  static size_t host_to_utf8(void* host, std::string_view sjis_character, char (&out)[4]);

  // POSIX: the iconv descriptors, UTF-8 to CP932 and back (the other hosts
  // hold nothing).
  [[maybe_unused]] void* to_shift_jis_ = nullptr;
  [[maybe_unused]] void* to_utf8_ = nullptr;
  ShiftJisConverter converter_;  // empty when the host has no conversion
};

}  // namespace platform

#endif  // PLATFORM_CODE_PAGE_932_H_
