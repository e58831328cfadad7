// Conversion between UTF-8 and Shift-JIS (code page 932), one line at a time
// into a caller's buffer, over a host's converter of single characters
// (platform/code_page_932.h: iconv's "CP932" on POSIX, MultiByteToWideChar
// and WideCharToMultiByte with code page 932 on Windows). No table of
// characters lives here, and no host call: what is fixed here is which of
// the host's answers are taken, so that every host converts alike:
//
// - A character converts to Shift-JIS only when the host gives it a code that
//   converts back to the same character, or when it is one of the nine that
//   Japanese editors type for codes where code page 932 has characters of its
//   own (code_page_932_jis_forms.h: U+301C WAVE DASH for 0x8160, U+2212 MINUS
//   SIGN for 0x817C, U+00A5 YEN SIGN for 0x5C, ...), which the hosts refuse or
//   take each its own way. Those codes convert back to code page 932's own
//   characters (0x8160 is U+FF5E, 0x5C is U+005C and 0x7E is U+007E).
// - Code page 932 holds some characters twice (NEC row 13, the NEC-selected
//   IBM extensions 0xED40-0xEEFC, the IBM extensions 0xFA40-0xFC4B). Each
//   code converts to its one Unicode character, and that character converts
//   back to the one code both hosts prefer: a JIS row 2 code for the symbols
//   row 2 holds (0x81CA for U+FFE2, 0x81E6 for U+2235), a NEC row 13 code
//   for those it shares with the IBM extensions (0x8754 for U+2160, 0x8782
//   for U+2116), an IBM extension code for the NEC-selected ones (0xED40
//   U+7E8A comes back as 0xFA5C). A line of such codes is the same text after
//   a round trip, not the same bytes; a caller that needs the bytes converts
//   back and compares.
// - Shift-JIS converts to UTF-8 only for codes the host defines whose
//   character converts back as above; any other code is unconvertible, and
//   so are the single bytes 0x80, 0xA0 and 0xFD-0xFF, which Windows alone
//   reads (as U+0080 and U+F8F0-U+F8F3). The user-defined area 0xF040-0xF9FC
//   is U+E000-U+E757 on both hosts, and converts.
// testdata/code_page_932.txt holds the answer for every code; a test checks
// each host against it.
#ifndef PLATFORM_SHIFT_JIS_CONVERTER_H_
#define PLATFORM_SHIFT_JIS_CONVERTER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/utf8.h"

namespace platform {

enum class ConversionResult : uint8_t {
  kOk,
  kMalformed,      // the input is not UTF-8: `offset` is the first byte that breaks it
  kUnconvertible,  // the character at `offset` has no form in the other encoding
  kNoRoom,         // the character at `offset` would not fit in the output
  kNoConverter,    // the host has no conversion for code page 932
};

struct Conversion {
  ConversionResult result = ConversionResult::kOk;
  size_t length = 0;            // bytes written: all on kOk, those before `offset` otherwise
  size_t offset = 0;            // where the character in question starts in the input
  size_t character_length = 0;  // its bytes in the input
};

// A host's converter of one character each way, as plain functions over the
// host's state, so that code that makes no host call takes the one it is
// given. Without functions there is no converter: every conversion then says
// kNoConverter.
struct ShiftJisConverter {
  void* host = nullptr;
  // One character into `out`: the bytes written, or 0 when the host gives it
  // no form there.
  size_t (*to_shift_jis)(void* host, std::string_view utf8_character, char (&out)[2]) = nullptr;
  size_t (*to_utf8)(void* host, std::string_view sjis_character, char (&out)[4]) = nullptr;

  bool is_available() const { return to_shift_jis != nullptr && to_utf8 != nullptr; }
};

// Converts `utf8` into `out`, stopping at the first character that is
// malformed, has no Shift-JIS form, or does not fit.
Conversion utf8_to_shift_jis(const ShiftJisConverter& converter, std::string_view utf8,
                             std::span<char> out);
// Converts `sjis` into `out`, stopping at the first character that is not a
// code of code page 932 (a lone lead byte at the end included), or does not
// fit. Each character takes at most 3 bytes of UTF-8.
Conversion shift_jis_to_utf8(const ShiftJisConverter& converter, std::string_view sjis,
                             std::span<char> out);
// True when every character of `text` is a code that shift_jis_to_utf8
// converts. False too without a converter.
bool is_valid_shift_jis(const ShiftJisConverter& converter, std::string_view text);

}  // namespace platform

#endif  // PLATFORM_SHIFT_JIS_CONVERTER_H_
