// The page's side of web/page_module.h: each function hands its work to the
// file that does it. One converter and one output buffer for the page's
// whole life: the page calls one function at a time.
#include "web/page_module.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "customizer/compile_failure.h"
#include "customizer/config/coding_declaration.h"
#include "customizer/config/config_block.h"
#include "customizer/failure_message.h"
#include "platform/code_page_932.h"
#include "platform/dos_time.h"
#include "web/config_view.h"
#include "web/form_layout.h"
#include "web/page_compile.h"
#include "web/page_executable.h"
#include "web/page_image.h"
#include "web/page_json.h"
#include "web/page_text.h"

namespace {

platform::CodePage932 converter;
std::string output;
std::vector<uint8_t> data;
size_t stop_offset = 0;
web::Compiled compiled;  // the configuration compiled last
web::ImagePieces image;  // the disk image opened last

std::string_view view(const uint8_t* bytes, size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

// {"message": the failure told as the command line tells it}: result 1.
int refuse(const customizer::Failure& failure) {
  web::JsonText json;
  json.begin_object();
  json.member("message", customizer::format_failure(platform::MessageEncoding::kUtf8, failure));
  json.end_object();
  output = json.take();
  return 1;
}

// The refusal of a patch from the configuration compiled last, as the
// command line refuses it (a file declared UTF-8 that is not, a character
// without a Shift-JIS code), or none.
bool refused_for_config(std::string_view config_name) {
  const customizer::Failure failure = customizer::compile_failure(
      compiled.result, {std::string(config_name), std::string(config_name)});
  if (failure.ok()) return false;
  refuse(failure);
  return true;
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

int rox_declared_coding(const uint8_t* text, size_t size) {
  return static_cast<int>(customizer::declared_coding(view(text, size)).coding);
}

int rox_encode_text(const uint8_t* text, size_t size) {
  web::Encoded encoded = web::utf8_to_shift_jis(converter, view(text, size));
  output = std::move(encoded.bytes);
  stop_offset = encoded.left_out > 0 ? encoded.first_left_out : size;
  return static_cast<int>(encoded.left_out);
}

int rox_compile(const uint8_t* bytes, size_t size) {
  output = web::compile_config({bytes, size}, converter, &compiled);
  return 0;
}

int rox_check_executable(const uint8_t* bytes, size_t size, const uint8_t* name, size_t name_size) {
  const web::ExecutableCheck check = web::check_executable({bytes, size}, view(name, name_size));
  web::JsonText json;
  json.begin_object();
  if (check.failure.ok()) {
    json.member("label", static_cast<int64_t>(check.label_offset));
  } else {
    json.member("message",
                customizer::format_failure(platform::MessageEncoding::kUtf8, check.failure));
    json.member("labelled", check.failure.what != customizer::Failed::kNoLabel);
  }
  json.end_object();
  output = json.take();
  return check.failure.ok() ? 0 : 1;
}

int rox_patch_executable(const uint8_t* bytes, size_t size, const uint8_t* name, size_t name_size,
                         const uint8_t* config_name, size_t config_name_size) {
  data.clear();
  if (refused_for_config(view(config_name, config_name_size))) return 1;
  const web::ExecutableCheck check = web::check_executable({bytes, size}, view(name, name_size));
  if (!check.failure.ok()) return refuse(check.failure);
  data = web::patched_executable({bytes, size}, static_cast<size_t>(check.label_offset),
                                 compiled.block);
  web::JsonText json;
  json.begin_object();
  json.member("label", static_cast<int64_t>(check.label_offset));
  json.member("size", data.size());
  json.end_object();
  output = json.take();
  return 0;
}

uint32_t rox_dos_stamp(double seconds) {
  const platform::DosStamp stamp = platform::dos_stamp_from_epoch(static_cast<int64_t>(seconds));
  return uint32_t{stamp.date} << 16 | stamp.time;
}

void rox_image_begin(double size) { image.begin(static_cast<uint64_t>(size)); }

void rox_image_piece(double index, const uint8_t* bytes, size_t size) {
  image.add(static_cast<uint64_t>(index), {bytes, size});
}

double rox_needed_piece() {
  uint64_t index = 0;
  return image.missed(&index) ? static_cast<double>(index) : -1;
}

int rox_image_list(const uint8_t* name, size_t name_size) {
  return static_cast<int>(web::list_image(image, converter, view(name, name_size), &output));
}

int rox_image_file(const uint8_t* name, size_t name_size, uint32_t partition, const uint8_t* path,
                   size_t path_size) {
  return static_cast<int>(web::find_in_image(image, converter, view(name, name_size), partition,
                                             view(path, path_size), &output));
}

int rox_image_patch(const uint8_t* name, size_t name_size, uint32_t partition, const uint8_t* path,
                    size_t path_size, const uint8_t* executable, size_t executable_size,
                    const uint8_t* config_name, size_t config_name_size, uint32_t stamp) {
  data.clear();
  if (refused_for_config(view(config_name, config_name_size))) return 1;
  const platform::DosStamp words = {static_cast<uint16_t>(stamp >> 16),
                                    static_cast<uint16_t>(stamp & 0xFFFF)};
  return static_cast<int>(web::patch_in_image(image, converter, view(name, name_size), partition,
                                              view(path, path_size), {executable, executable_size},
                                              compiled.block, words, &output, &data));
}

const uint8_t* rox_data_data() { return data.data(); }
size_t rox_data_size() { return data.size(); }

}  // extern "C"
