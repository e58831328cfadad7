// The characters that Japanese editors and input methods type for nine codes
// where code page 932 reads a character of its own: the JIS X 0208 forms of
// WAVE DASH, DOUBLE VERTICAL LINE, MINUS SIGN, EM DASH and the cent, pound
// and not signs, and YEN SIGN and OVERLINE for the ASCII codes 0x5C and
// 0x7E, as the Shift_JIS encoder of web browsers takes them. They count on
// the way from UTF-8 to Shift-JIS only: a code converts back to code page
// 932's own character (0x8160 to U+FF5E FULLWIDTH TILDE), so that text
// shown in UTF-8 reads back as the same bytes.
//
// Plain rows and no code, so that a build without the host's converter (one
// that makes its own table of the code page) can take them as they are.
#ifndef PLATFORM_CODE_PAGE_932_JIS_FORMS_H_
#define PLATFORM_CODE_PAGE_932_JIS_FORMS_H_

#include <cstdint>

namespace platform {

struct JisForm {
  char32_t code_point;  // the character editors type
  uint16_t code;        // its Shift-JIS code; below 0x100 a single byte
};

inline constexpr JisForm kJisForms[] = {
    {U'\u301C', 0x8160},  // WAVE DASH (code page 932: U+FF5E FULLWIDTH TILDE)
    {U'\u2016', 0x8161},  // DOUBLE VERTICAL LINE (U+2225 PARALLEL TO)
    {U'\u2212', 0x817C},  // MINUS SIGN (U+FF0D FULLWIDTH HYPHEN-MINUS)
    {U'\u2014', 0x815C},  // EM DASH (U+2015 HORIZONTAL BAR)
    {U'\u00A2', 0x8191},  // CENT SIGN (U+FFE0 FULLWIDTH CENT SIGN)
    {U'\u00A3', 0x8192},  // POUND SIGN (U+FFE1 FULLWIDTH POUND SIGN)
    {U'\u00AC', 0x81CA},  // NOT SIGN (U+FFE2 FULLWIDTH NOT SIGN)
    {U'\u00A5', 0x005C},  // YEN SIGN (U+005C REVERSE SOLIDUS)
    {U'\u203E', 0x007E},  // OVERLINE (U+007E TILDE)
};

}  // namespace platform

#endif  // PLATFORM_CODE_PAGE_932_JIS_FORMS_H_
