// Reading a configuration file's lines as they are, or from UTF-8.
#include "customizer/config/config_line_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "customizer/config/text_encoding.h"
#include "platform/shift_jis.h"
#include "platform/utf8.h"

namespace customizer {
namespace {

// The first pass reads the file in pieces of this size. A character may
// straddle two pieces: the bytes of one left incomplete at a piece's end
// (at most 3) are carried in front of the next piece.
constexpr size_t kScanPiece = 4096;
constexpr size_t kMostCarried = 3;

// Whether the whole text is UTF-8, Shift-JIS, and beyond ASCII, given piece
// by piece.
class EncodingScan {
 public:
  explicit EncodingScan(const platform::ShiftJisConverter& converter) : converter_(converter) {}

  // `area` holds the `carried` bytes of the pieces before, then the new
  // ones. Returns how many bytes at its end to carry in front of the next
  // piece; each scan starts over where its own carry begins.
  size_t add(std::string_view area, size_t carried, bool last) {
    for (const char c : area.substr(carried)) beyond_ascii_ |= static_cast<uint8_t>(c) >= 0x80;
    if (utf8_) utf8_carry_ = scan_utf8(area.substr(carried - utf8_carry_), last);
    if (shift_jis_) sjis_carry_ = scan_shift_jis(area.substr(carried - sjis_carry_), last);
    return utf8_carry_ > sjis_carry_ ? utf8_carry_ : sjis_carry_;
  }
  bool valid_utf8() const { return utf8_; }
  bool valid_shift_jis() const { return shift_jis_; }
  bool beyond_ascii() const { return beyond_ascii_; }
  // Nothing later can change the outcome: the file is not UTF-8.
  bool settled() const { return !utf8_; }

 private:
  size_t scan_utf8(std::string_view text, bool last) {
    size_t i = 0;
    while (i < text.size()) {
      const size_t length = platform::utf8_character_length(text, i);
      if (length == 0) {
        // A character that the piece's end may cut (never one a line feed ends).
        if (!last && text.size() - i <= kMostCarried &&
            text.find('\n', i) == std::string_view::npos) {
          return text.size() - i;
        }
        utf8_ = false;
        return 0;
      }
      i += length;
    }
    return 0;
  }

  size_t scan_shift_jis(std::string_view text, bool last) {
    size_t end = 0;
    while (end < text.size()) {
      const size_t length = platform::is_sjis_lead_byte(static_cast<uint8_t>(text[end])) ? 2 : 1;
      if (end + length > text.size()) break;
      end += length;
    }
    if (!platform::is_valid_shift_jis(converter_, text.substr(0, end))) shift_jis_ = false;
    if (end == text.size()) return 0;
    if (last) shift_jis_ = false;  // a lone lead byte at the end
    return last ? 0 : text.size() - end;
  }

  const platform::ShiftJisConverter& converter_;
  bool utf8_ = true;
  bool shift_jis_ = true;
  bool beyond_ascii_ = false;
  size_t utf8_carry_ = 0;
  size_t sjis_carry_ = 0;
};

}  // namespace

std::string UnconvertibleCharacter::code_point() const {
  const std::string_view text = utf8();
  char digits[16];
  std::string shown;
  if (platform::utf8_character_length(text, 0) != text.size() || text.empty()) {
    for (const char c : text) {
      std::snprintf(digits, sizeof digits, "<%02X>", static_cast<uint8_t>(c));
      shown += digits;
    }
    return shown;
  }
  const char32_t value = platform::utf8_code_point(text);
  std::snprintf(digits, sizeof digits, "U+%04X", static_cast<unsigned>(value));
  return digits;
}

int ConfigLineSource::decide_encoding(const platform::ShiftJisConverter& converter) {
  if (!converter.is_available()) return 0;
  EncodingScan scan(converter);
  char area[kMostCarried + kScanPiece];
  size_t carried = 0;
  bool byte_order_mark = false;
  bool first = true;
  uint32_t line = 1;  // of the piece read last: each read ends at a line feed
  uint32_t not_utf8_line = 0;
  while (!scan.settled()) {
    const size_t got = text_.read_line(area + carried, kScanPiece);
    if (text_.failed()) return text_.error_number();
    std::string_view piece(area + carried, got);
    if (first) {
      byte_order_mark = piece.starts_with(kUtf8ByteOrderMark);
      if (byte_order_mark) piece.remove_prefix(kUtf8ByteOrderMark.size());
      const CodingDeclaration declaration = declared_coding(piece);
      declared_ = declaration.coding;
      declared_name_ = declaration.name;
      first = false;
      if (declared_ == DeclaredCoding::kShiftJis) break;  // nothing to guess
    }
    const bool last = got == 0;
    const size_t keep = scan.add({area, carried + got}, carried, last);
    if (!scan.valid_utf8()) not_utf8_line = line;  // and the scan is settled
    if (last) break;
    if (area[carried + got - 1] == '\n') ++line;
    std::memmove(area, area + carried + got - keep, keep);
    carried = keep;
  }
  if (const int error = text_.rewind()) return error;
  const ReadAs how = read_as(declared_, byte_order_mark, scan.valid_utf8(), scan.beyond_ascii(),
                             scan.valid_shift_jis());
  if (how == ReadAs::kNotUtf8) not_utf8_line_ = not_utf8_line;
  const bool utf8 = how == ReadAs::kUtf8;
  if (utf8) converter_ = &converter;
  // A mark in front of what is read as it is stays, and --check names it;
  // a declaration says what follows it.
  if (byte_order_mark && (utf8 || declared_ == DeclaredCoding::kShiftJis)) {
    for (size_t i = 0; i < kUtf8ByteOrderMark.size(); ++i) text_.get();
    passed_byte_order_mark_ = true;
  }
  return 0;
}

void ConfigLineSource::left_out(const char* bytes, size_t length, size_t offset) {
  if (last_unconvertible_.line != 0) return;
  last_unconvertible_.line = line_;
  last_unconvertible_.length = static_cast<uint8_t>(length);
  last_unconvertible_.offset = static_cast<uint16_t>(offset);
  std::memcpy(last_unconvertible_.bytes, bytes, length);
}

size_t ConfigLineSource::read_line(char* buffer, size_t max_chars) {
  if (converter_ == nullptr) return text_.read_line(buffer, max_chars);
  last_unconvertible_ = {};
  size_t count = 0;
  while (count < max_chars) {
    if (carry_length_ > 0) {
      buffer[count++] = carry_;
      carry_length_ = 0;
      continue;
    }
    const int lead = text_.get();
    if (lead == platform::DosText::kEnd) break;
    if (lead < 0x80) {
      buffer[count++] = static_cast<char>(lead);
      if (lead == '\n') {
        ++line_;
        break;
      }
      continue;
    }
    char character[4] = {static_cast<char>(lead)};
    size_t length = 1;
    // The character's bytes by its lead byte alone; a byte that begins none
    // stands alone.
    const size_t wanted =
        std::max<size_t>(platform::utf8_lead(static_cast<uint8_t>(lead)).length, 1);
    while (length < wanted) {
      const int next = text_.peek();
      if (next < 0x80 || next > 0xBF) break;
      character[length++] = static_cast<char>(text_.get());
    }
    char sjis[2];
    const platform::Conversion converted =
        platform::utf8_to_shift_jis(*converter_, {character, length}, sjis);
    if (converted.result != platform::ConversionResult::kOk) {
      left_out(character, length, count);
      continue;
    }
    buffer[count++] = sjis[0];
    if (converted.length == 2) {
      if (count < max_chars) {
        buffer[count++] = sjis[1];
      } else {
        carry_ = sjis[1];
        carry_length_ = 1;
      }
    }
  }
  return count;
}

}  // namespace customizer
