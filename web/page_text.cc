// The page's conversions, in pieces that end on a character's end, so that a
// byte that is no text costs no more than its piece.
#include "web/page_text.h"

#include "platform/shift_jis.h"
#include "platform/utf8.h"

namespace web {
namespace {

constexpr size_t kPiece = 256;

bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

// The control picture of `c`: U+2400 + c, U+2421 for DEL.
void put_picture(char c, std::string& out) {
  const auto byte = static_cast<unsigned char>(c);
  const unsigned point = byte == 0x7F ? 0x2421u : 0x2400u + byte;
  out += static_cast<char>(0xE0 | (point >> 12));
  out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (point & 0x3F));
}

}  // namespace

std::string shift_jis_to_utf8(platform::CodePage932& converter, std::string_view sjis,
                              size_t* not_text) {
  std::string out;
  out.reserve(sjis.size());
  char piece[kPiece * 3];
  while (!sjis.empty()) {
    const size_t length = platform::sjis_cut_length(sjis, kPiece);
    const platform::Conversion done = converter.shift_jis_to_utf8(sjis.substr(0, length), piece);
    out.append(piece, done.length);
    sjis.remove_prefix(done.offset);
    if (done.result != platform::ConversionResult::kOk) {
      out += "\uFFFD";
      sjis.remove_prefix(1);
      if (not_text != nullptr) ++*not_text;
    } else if (done.offset == 0) {
      break;  // nothing converts here, and nothing failed: nothing more to do
    }
  }
  return out;
}

Encoded utf8_to_shift_jis(platform::CodePage932& converter, std::string_view utf8) {
  Encoded encoded;
  encoded.bytes.reserve(utf8.size());
  char piece[kPiece];
  const size_t size = utf8.size();
  while (!utf8.empty()) {
    const platform::Conversion done = converter.utf8_to_shift_jis(utf8, piece);
    encoded.bytes.append(piece, done.length);
    if (done.result == platform::ConversionResult::kOk) break;
    if (done.result == platform::ConversionResult::kNoRoom) {
      utf8.remove_prefix(done.offset);
      continue;
    }
    if (encoded.left_out++ == 0) encoded.first_left_out = size - utf8.size() + done.offset;
    utf8.remove_prefix(done.offset + (done.character_length > 0 ? done.character_length : 1));
  }
  return encoded;
}

ShownLine shown_line(platform::CodePage932& converter, std::string_view bytes, bool utf8) {
  if (bytes.ends_with('\n')) bytes.remove_suffix(1);
  if (bytes.ends_with('\r')) bytes.remove_suffix(1);
  ShownLine shown;
  const auto mark = [&shown](LineMark found) {
    if (shown.mark == LineMark::kNone) shown.mark = found;
  };
  // Between control characters, the text runs that the encoding converts.
  while (!bytes.empty()) {
    size_t run = 0;
    while (run < bytes.size() && !is_control(bytes[run])) ++run;
    const std::string_view text = bytes.substr(0, run);
    if (utf8) {
      // Bytes that are no UTF-8 (in a file declared UTF-8) show as U+FFFD.
      for (size_t at = 0; at < text.size();) {
        const size_t length = platform::utf8_character_length(text, at);
        if (length == 0) {
          shown.text += "\uFFFD";
          mark(LineMark::kNotText);
          ++at;
        } else {
          shown.text += text.substr(at, length);
          at += length;
        }
      }
    } else {
      size_t not_text = 0;
      const std::string converted = shift_jis_to_utf8(converter, text, &not_text);
      if (not_text > 0) {
        mark(LineMark::kNotText);
      } else if (utf8_to_shift_jis(converter, converted).bytes != text) {
        mark(LineMark::kHeldTwice);
      }
      shown.text += converted;
    }
    bytes.remove_prefix(run);
    if (!bytes.empty()) {
      put_picture(bytes[0], shown.text);
      mark(LineMark::kControl);
      bytes.remove_prefix(1);
    }
  }
  return shown;
}

}  // namespace web
