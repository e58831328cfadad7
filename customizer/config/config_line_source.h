// Where a configuration's lines come from: its bytes, handed on in pieces
// (a file's, read by its holder, or bytes in memory), read as DOS text,
// either byte for byte, as the viewer reads its own Shift-JIS, or as UTF-8
// converted to Shift-JIS character by character, so that every key, list
// reader and line limit sees the bytes that the block will hold. Which of
// the two is decided once per file, by a first pass over all of its pieces
// before its first line is applied; memory stays a piece and a few
// kilobytes whatever the file's size.
#ifndef CUSTOMIZER_CONFIG_LINE_SOURCE_H_
#define CUSTOMIZER_CONFIG_LINE_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "customizer/config/coding_declaration.h"
#include "platform/byte_pieces.h"
#include "platform/dos_text.h"
#include "platform/shift_jis_converter.h"

namespace customizer {

// A character that Shift-JIS has no code for, as found in a UTF-8 file.
struct UnconvertibleCharacter {
  uint32_t line = 0;   // its physical line, from 1; 0: none was found
  char bytes[4] = {};  // its UTF-8 bytes (or the bytes that are not UTF-8)
  uint8_t length = 0;
  uint16_t offset = 0;  // the Shift-JIS bytes of its read before it
  std::string_view utf8() const { return {bytes, length}; }
  // "U+1F600"; for bytes that are no UTF-8 character, each byte as "<FF>".
  std::string code_point() const;
};

// True when a file with these properties is read as UTF-8: it is valid
// UTF-8 throughout and begins with a UTF-8 byte-order mark, or holds a byte
// outside ASCII and is not valid Shift-JIS throughout. (A byte-order mark in
// front of bytes that are no UTF-8 cannot be read as UTF-8: the file is read
// as it is, and --check says what the mark does.)
constexpr bool reads_as_utf8(bool byte_order_mark, bool valid_utf8, bool beyond_ascii,
                             bool valid_shift_jis) {
  return valid_utf8 && (byte_order_mark || (beyond_ascii && !valid_shift_jis));
}

// How a file is read: as its line 1 declares, else as reads_as_utf8 guesses.
enum class ReadAs : uint8_t {
  kBytes,    // as it is, Shift-JIS
  kUtf8,     // converted from UTF-8
  kNotUtf8,  // declared UTF-8, and it is not: refused
};
constexpr ReadAs read_as(DeclaredCoding declared, bool byte_order_mark, bool valid_utf8,
                         bool beyond_ascii, bool valid_shift_jis) {
  switch (declared) {
    case DeclaredCoding::kShiftJis:
      return ReadAs::kBytes;
    case DeclaredCoding::kUtf8:
      return valid_utf8 ? ReadAs::kUtf8 : ReadAs::kNotUtf8;
    case DeclaredCoding::kNone:
    case DeclaredCoding::kUnknown:
      break;
  }
  return reads_as_utf8(byte_order_mark, valid_utf8, beyond_ascii, valid_shift_jis) ? ReadAs::kUtf8
                                                                                   : ReadAs::kBytes;
}

class ConfigLineSource {
 public:
  // `pieces`' bytes as they are, until decide_encoding says otherwise.
  explicit ConfigLineSource(platform::BytePieces pieces) { text_.start(pieces); }
  ConfigLineSource(const ConfigLineSource&) = delete;
  ConfigLineSource& operator=(const ConfigLineSource&) = delete;

  // Reads the whole file once and, when it reads as UTF-8 (reads_as_utf8)
  // and `converter` is available, has it converted from then on; then reads
  // it again from the start (past a byte-order mark). Returns 0, or the
  // error number of a failed read or start again. Call before the first line.
  // A coding that line 1 declares (coding_declaration.h) decides instead of
  // the guess: Shift-JIS is read as it is, a byte-order mark before it
  // dropped; UTF-8 is converted, and a file declared so whose bytes are no
  // UTF-8 is read no further (not_utf8_line).
  int decide_encoding(const platform::ShiftJisConverter& converter);
  bool converts_utf8() const { return converter_ != nullptr; }
  // What line 1 declares, and its name as written.
  DeclaredCoding declared() const { return declared_; }
  // After decide_encoding: whether a byte-order mark in front was passed
  // over (a file read as UTF-8, or declared Shift-JIS); one that stays is
  // read as the start of line 1.
  bool passed_byte_order_mark() const { return passed_byte_order_mark_; }
  std::string_view declared_name() const { return declared_name_; }
  // After decide_encoding, in a file declared UTF-8: the first line that
  // holds bytes that are no UTF-8; 0: none.
  uint32_t not_utf8_line() const { return not_utf8_line_; }

  // As DosText::read_line, over the text as Shift-JIS: at most
  // `max_chars` bytes, stopping after a LF. In a UTF-8 file a two-byte
  // character that the limit cuts gives its second byte to the next read,
  // as in the same file saved as Shift-JIS; a character without a Shift-JIS
  // code is left out, and noted (last_unconvertible): whether that matters
  // depends on what reads the line (the line cursor tells).
  size_t read_line(char* buffer, size_t max_chars);

  bool at_end() const { return carry_length_ == 0 && text_.at_end(); }
  bool failed() const { return text_.failed(); }
  int error_number() const { return text_.error_number(); }

  // The first character left out by the last read_line, if any (line 0:
  // none).
  const UnconvertibleCharacter& last_unconvertible() const { return last_unconvertible_; }

 private:
  void left_out(const char* bytes, size_t length, size_t offset);

  platform::DosText text_;
  const platform::ShiftJisConverter* converter_ = nullptr;  // set: the file is UTF-8
  char carry_ = 0;                                          // the second byte of a cut character
  uint8_t carry_length_ = 0;
  uint32_t line_ = 1;  // the physical line being read
  DeclaredCoding declared_ = DeclaredCoding::kNone;
  bool passed_byte_order_mark_ = false;
  std::string declared_name_;
  uint32_t not_utf8_line_ = 0;
  UnconvertibleCharacter last_unconvertible_;
};

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_LINE_SOURCE_H_
