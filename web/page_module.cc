// The page's side of web/page_module.h: each function hands its work to the
// file that does it. One converter and one output buffer for the page's
// whole life: the page calls one function at a time.
#include "web/page_module.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "platform/code_page_932.h"
#include "web/config_view.h"
#include "web/form_layout.h"
#include "web/page_compile.h"
#include "web/page_text.h"

namespace {

platform::CodePage932 converter;
std::string output;
size_t stop_offset = 0;
customizer::ConfigBlock block;  // the configuration compiled last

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

int rox_form_layout() {
  output = web::form_layout_json(converter);
  return 0;
}

int rox_config_lines(const uint8_t* bytes, size_t size) {
  output = web::config_lines_json({bytes, size}, converter);
  return 0;
}

int rox_config_outline(const uint8_t* bytes, size_t size) {
  output = web::config_outline_json({bytes, size}, converter);
  return 0;
}

int rox_encode_text(const uint8_t* text, size_t size) {
  web::Encoded encoded = web::utf8_to_shift_jis(converter, view(text, size));
  output = std::move(encoded.bytes);
  stop_offset = encoded.left_out > 0 ? encoded.first_left_out : size;
  return static_cast<int>(encoded.left_out);
}

int rox_compile(const uint8_t* bytes, size_t size) {
  output = web::compile_config({bytes, size}, converter, &block);
  return 0;
}

int32_t rox_find_block(const uint8_t* bytes, size_t size) {
  const uint8_t* const end = bytes + size;
  const uint8_t* const found = std::search(bytes, end, std::begin(customizer::kBlockLabel),
                                           std::end(customizer::kBlockLabel));
  return found == end ? -1 : static_cast<int32_t>(found - bytes);
}

}  // extern "C"
