// The page's side of web/page_module.h. One converter and one output buffer
// for the page's whole life: the page calls one function at a time.
#include "web/page_module.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/config_line_source.h"
#include "customizer/config/text_encoding.h"
#include "platform/code_page_932.h"
#include "platform/shift_jis.h"

namespace {

platform::CodePage932 converter;
std::string output;
size_t stop_offset = 0;

std::string_view view(const uint8_t* bytes, size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

// Ends a conversion into `output`: keeps what was written, and where it stopped.
int finish(const platform::Conversion& done) {
  output.resize(done.length);
  stop_offset = done.offset;
  return static_cast<int>(done.result);
}

}  // namespace

extern "C" {

uint8_t* rox_alloc(size_t size) { return static_cast<uint8_t*>(std::malloc(size)); }
void rox_free(uint8_t* buffer) { std::free(buffer); }

const uint8_t* rox_output_data() { return reinterpret_cast<const uint8_t*>(output.data()); }
size_t rox_output_size() { return output.size(); }
size_t rox_stop_offset() { return stop_offset; }

int rox_shift_jis_to_utf8(const uint8_t* text, size_t size) {
  output.resize(size * 3);  // each byte becomes at most three (a half-width katakana)
  return finish(converter.shift_jis_to_utf8(view(text, size), output));
}

int rox_utf8_to_shift_jis(const uint8_t* text, size_t size) {
  output.resize(size);
  return finish(converter.utf8_to_shift_jis(view(text, size), output));
}

int rox_config_text(const uint8_t* bytes, size_t size) {
  std::string_view text = view(bytes, size);
  const bool byte_order_mark = text.starts_with(customizer::kUtf8ByteOrderMark);
  const bool beyond_ascii =
      std::any_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
  const customizer::DeclaredCoding declared =
      customizer::declared_coding(
          text.substr(byte_order_mark ? customizer::kUtf8ByteOrderMark.size() : 0))
          .coding;
  // A file declared UTF-8 that is not shows as UTF-8 all the same (its other
  // bytes as U+FFFD), as roxcust would refuse it.
  if (customizer::read_as(declared, byte_order_mark, platform::is_valid_utf8(text), beyond_ascii,
                          converter.is_valid_shift_jis(text)) != customizer::ReadAs::kBytes) {
    if (byte_order_mark) text.remove_prefix(customizer::kUtf8ByteOrderMark.size());
    output.assign(text);
    return 1;
  }
  // A declaration says what follows the mark; without one the mark stays.
  if (byte_order_mark && declared == customizer::DeclaredCoding::kShiftJis) {
    text.remove_prefix(customizer::kUtf8ByteOrderMark.size());
  }
  // Shift-JIS, in pieces that end on a character's end, so that a byte that
  // is no text costs no more than its piece.
  constexpr size_t kPiece = 256;
  char piece[kPiece * 3];
  output.clear();
  output.reserve(text.size());
  while (!text.empty()) {
    const size_t length = platform::sjis_cut_length(text, kPiece);
    const platform::Conversion done = converter.shift_jis_to_utf8(text.substr(0, length), piece);
    output.append(piece, done.length);
    text.remove_prefix(done.offset);
    if (done.result != platform::ConversionResult::kOk) {
      output += "\uFFFD";
      text.remove_prefix(1);
    }
  }
  return 0;
}

int32_t rox_find_block(const uint8_t* bytes, size_t size) {
  const uint8_t* const end = bytes + size;
  const uint8_t* const found = std::search(bytes, end, std::begin(customizer::kBlockLabel),
                                           std::end(customizer::kBlockLabel));
  return found == end ? -1 : static_cast<int32_t>(found - bytes);
}

}  // extern "C"
