// Compiling for the page: a sink that writes each finding into the JSON text
// as it comes, its byte fields shown as UTF-8.
#include "web/page_compile.h"

#include "customizer/config/compile.h"
#include "customizer/config/config_findings.h"
#include "customizer/explain/finding_words.h"
#include "customizer/explain/key_hints.h"
#include "platform/byte_pieces.h"
#include "web/finding_english.h"
#include "web/page_json.h"
#include "web/page_text.h"

namespace web {
namespace {

// What put_finding needs, handed through the sink's untyped context. Both pointers are borrowed
// and have to last until compile returns.
struct FindingsJson {
  JsonText* json;
  platform::CodePage932* converter;
};

void put_finding(void* context, const customizer::Finding& finding) {
  FindingsJson& out = *static_cast<FindingsJson*>(context);
  // The finding is const and its texts are still Shift-JIS, so the hint and the converted texts go
  // into a copy.
  customizer::Finding shown = finding;
  // The hint is worked out before the conversion, while the text still has the bytes the compiler
  // saw.
  customizer::give_key_hint(shown);
  shown.text = shift_jis_to_utf8(*out.converter, shown.text);
  shown.choices = shift_jis_to_utf8(*out.converter, shown.choices);
  constexpr platform::MessageEncoding kUtf8 = platform::MessageEncoding::kUtf8;
  const std::string_view english = finding_english(customizer::finding_message_code(finding.kind));
  out.json->begin_array();
  out.json->number(shown.line);
  out.json->string(customizer::finding_message(kUtf8, shown));
  out.json->string(english.empty() ? std::string()
                                   : customizer::fill_finding(english, kUtf8, shown));
  out.json->boolean(customizer::is_notice(shown.kind));
  out.json->end_array();
}

}  // namespace

std::string compile_config(std::span<const uint8_t> bytes, platform::CodePage932& converter,
                           Compiled* compiled) {
  JsonText json;
  json.begin_object();
  json.key("findings");
  json.begin_array();
  // Lives on the stack, which is enough because the sink is handed to this one compile.
  FindingsJson out{&json, &converter};
  platform::MemoryPieces memory(bytes);
  // Set back on each call, so that a Compiled used again keeps nothing of the configuration
  // before.
  compiled->block = customizer::kBuiltinBlock;
  // Has to run between begin_array and end_array: the sink appends its rows to the open array
  // while the compile changes the block in place.
  compiled->result = customizer::compile(
      customizer::ConfigSource::of_pieces(memory.pieces(), &converter.converter()), compiled->block,
      {put_finding, &out});
  json.end_array();
  json.end_object();
  return json.take();
}

}  // namespace web
