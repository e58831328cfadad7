#!/usr/bin/env python3
"""Writes code page 932 as C++ tables, for a host with no converter of its own.

Reads the recorded answer for every code (testdata/code_page_932.txt: one line
per code that converts, "CODE U+XXXX" and, when the character converts back to
another code, that code: "ED40 U+7E8A FA5C") and writes a header of constexpr
arrays that platform/code_page_932_table.cc looks codes up in:

  kSingleByte[256]      each single byte's character
  kDoubleByte[60][189]  each two-byte code's character, by lead byte
                        (0x81-0x9F, then 0xE0-0xFC) and second byte (0x40-0xFC)
  kByCharacter[]        each character and the code it converts back to,
                        sorted by character

0xFFFF stands for "no character" (code page 932 has no U+FFFF). Any line that
does not fit these shapes stops the build with its line number.

usage: make_code_page_932_table.py CODE_PAGE_932_TXT OUTPUT_HEADER
"""

import sys

NONE = 0xFFFF
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
SECOND_FIRST, SECOND_LAST = 0x40, 0xFC


def fail(where, why):
    sys.exit(f"{where}: {why}")


def read_codes(path):
    """The rows as (code bytes, character, code bytes it converts back to)."""
    rows = []
    with open(path, encoding="ascii") as text:
        for number, line in enumerate(text, 1):
            where = f"{path}:{number}"
            fields = line.split()
            if len(fields) not in (2, 3) or not fields[1].startswith("U+"):
                fail(where, f"not 'CODE U+XXXX [BACK]': {line.rstrip()!r}")
            try:
                code = bytes.fromhex(fields[0])
                character = int(fields[1][2:], 16)
                back = bytes.fromhex(fields[2]) if len(fields) == 3 else code
            except ValueError:
                fail(where, f"not hexadecimal: {line.rstrip()!r}")
            if not 1 <= len(code) <= 2 or not 1 <= len(back) <= 2:
                fail(where, "a code is one or two bytes")
            if character >= NONE:
                fail(where, "a character past U+FFFE has no place in the tables")
            if len(code) == 2 and (
                code[0] not in LEADS or not SECOND_FIRST <= code[1] <= SECOND_LAST
            ):
                fail(where, "a two-byte code outside the lead and second bytes")
            if len(code) == 1 and code[0] in LEADS:
                fail(where, "a lead byte alone")
            rows.append((code, character, back, where))
    return rows


def build(rows):
    single = [NONE] * 256
    double = [[NONE] * (SECOND_LAST - SECOND_FIRST + 1) for _ in LEADS]
    by_character = {}
    for code, character, back, where in rows:
        if len(code) == 1:
            single[code[0]] = character
        else:
            double[LEADS.index(code[0])][code[1] - SECOND_FIRST] = character
        if back == code:
            if character in by_character:
                fail(where, f"U+{character:04X} converts back to two codes")
            by_character[character] = code
    for code, character, back, where in rows:
        if by_character.get(character) != back:
            fail(where, f"U+{character:04X} does not convert back to {back.hex().upper()}")
    return single, double, by_character


def rows_of(values, per_line):
    return "\n".join(
        "    " + " ".join(f"0x{value:04X}," for value in values[i : i + per_line])
        for i in range(0, len(values), per_line)
    )


def header(source, single, double, by_character):
    out = [
        f"// Generated from {source} by platform/make_code_page_932_table.py:",
        "// do not edit. Code page 932 for platform/code_page_932_table.cc.",
        "#ifndef PLATFORM_CODE_PAGE_932_CODES_H_",
        "#define PLATFORM_CODE_PAGE_932_CODES_H_",
        "",
        "#include <cstdint>",
        "",
        "namespace platform::code_page_932_codes {",
        "",
        "inline constexpr uint16_t kNone = 0xFFFF;  // no character",
        f"inline constexpr uint8_t kSecondFirst = 0x{SECOND_FIRST:02X};",
        f"inline constexpr uint8_t kSecondLast = 0x{SECOND_LAST:02X};",
        "",
        "// Each single byte's character.",
        "inline constexpr uint16_t kSingleByte[256] = {",
        rows_of(single, 8),
        "};",
        "",
        "// Each two-byte code's character: [lead byte, 0x81-0x9F then 0xE0-0xFC]",
        "// [second byte - kSecondFirst].",
        f"inline constexpr uint16_t kDoubleByte[{len(double)}][{len(double[0])}] = {{",
    ]
    for lead, row in zip(LEADS, double):
        out.append(f"  {{  // 0x{lead:02X}")
        out.append(rows_of(row, 8))
        out.append("  },")
    out += [
        "};",
        "",
        "struct CharacterCode {",
        "  uint16_t character;",
        "  uint16_t code;  // one byte (0x00-0xFF) or a lead and a second byte",
        "};",
        "",
        "// Each character and the code it converts to, sorted by character.",
        "inline constexpr CharacterCode kByCharacter[] = {",
    ]
    for character in sorted(by_character):
        code = int.from_bytes(by_character[character], "big")
        out.append(f"    {{0x{character:04X}, 0x{code:04X}}},")
    out += [
        "};",
        "",
        "}  // namespace platform::code_page_932_codes",
        "",
        "#endif  // PLATFORM_CODE_PAGE_932_CODES_H_",
        "",
    ]
    return "\n".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    source, output = sys.argv[1:]
    single, double, by_character = build(read_codes(source))
    text = header("testdata/code_page_932.txt", single, double, by_character)
    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
