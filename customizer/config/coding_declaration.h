// The encoding a configuration file declares on its first line, as Emacs
// reads such a line: "; -*- coding: NAME -*-" (the coding among other
// variables between the two "-*-") or "; coding: NAME". A declared file is
// read as it says, before any guess from its bytes; --show writes the
// declaration of what it prints, so that the printed file always reads back
// as it was printed.
#ifndef CUSTOMIZER_CODING_DECLARATION_H_
#define CUSTOMIZER_CODING_DECLARATION_H_

#include <cstdint>
#include <string_view>

namespace customizer {

enum class DeclaredCoding : uint8_t {
  kNone,      // line 1 declares nothing
  kShiftJis,  // cp932, shift_jis, sjis, windows-31j: the bytes as they are
  kUtf8,      // utf-8: converted to Shift-JIS
  kUnknown,   // a name that is neither (`name` in CodingDeclaration)
};

struct CodingDeclaration {
  DeclaredCoding coding = DeclaredCoding::kNone;
  std::string_view name;  // as the line writes it: a view into it
};

// What `line`, a file's first line without a byte-order mark (its line end
// may be included), declares. A name is compared in any letter case, and an
// Emacs end-of-line suffix ("-dos", "-unix", "-mac") is passed over.
CodingDeclaration declared_coding(std::string_view line);

// The first lines --show writes: its Shift-JIS file's, and its UTF-8
// file's behind the byte-order mark.
inline constexpr std::string_view kShiftJisDeclaration = "; -*- coding: cp932 -*-";
inline constexpr std::string_view kUtf8Declaration = "; -*- coding: utf-8 -*-";

}  // namespace customizer

#endif  // CUSTOMIZER_CODING_DECLARATION_H_
