// The file's lines and outline for the page. A choice word is told by what
// its line does: the choice whose own line leaves the key's fields as the
// line does, unless the line changes nothing.
#include "web/config_view.h"

#include <optional>
#include <string_view>
#include <vector>

#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/config/config_outline.h"
#include "customizer/config/setting_values.h"
#include "customizer/config/text_encoding.h"
#include "customizer/explain/key_descriptions.h"
#include "customizer/explain/key_reference.h"
#include "web/page_json.h"
#include "web/page_text.h"

namespace web {
namespace {

using customizer::ConfigBlock;
using customizer::kBuiltinBlock;
using customizer::KeyRow;

// A view of the same memory, not a copy, so it holds only as long as the bytes behind it.
std::string_view view(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The index of `key` in the key descriptions.
int64_t description_index(std::string_view key) {
  for (size_t i = 0; i < std::size(customizer::kKeyDescriptions); ++i) {
    if (customizer::kKeyDescriptions[i].key == key) return static_cast<int64_t>(i);
  }
  // config_outline_json takes -1 as a key without a row and leaves its line out.
  return -1;
}

// The block of the built-in block with `line` applied, or nothing when the
// line changes nothing.
std::optional<ConfigBlock> applied(const std::string& line) {
  // Each call starts from a fresh copy of the built-in block, so two results can differ only by
  // what their lines did.
  ConfigBlock block = kBuiltinBlock;
  bool changes_nothing = false;
  // The lambda captures nothing: the flag reaches it through the context pointer. One finding of a
  // kind that changes nothing sets it, and no later finding clears it.
  const customizer::FindingSink sink = {[](void* context, const customizer::Finding& finding) {
                                          if (customizer::finding_row(finding.kind).changes_nothing)
                                            *static_cast<bool*>(context) = true;
                                        },
                                        &changes_nothing};
  const std::string with_end = line + "\n";
  customizer::compile(customizer::ConfigSource::of_line(with_end), block, sink);
  // Nothing is not the same as an unchanged block: a line that writes the built-in value still
  // returns a block, and put_taken can match it to a word.
  if (changes_nothing) return std::nullopt;
  return block;
}

// Compares just the fields this key sets, slot by slot; a difference elsewhere in the blocks does
// not count.
bool same_fields(const KeyRow& row, const ConfigBlock& a, const ConfigBlock& b) {
  for (const customizer::Field field : row.fields) {
    for (size_t slot = 0; slot < customizer::field_row(field).slots; ++slot) {
      if (!customizer::same_slot(a, b, field, slot)) return false;
    }
  }
  return true;
}

// Writes exactly one JSON value on each path, since the caller has an array open and counts on a
// third element.
void put_taken(const KeyRow& row, std::string_view line, JsonText& json) {
  // The line must begin with the key: the value is cut off by the key's length alone, and substr
  // throws when the line is shorter than that.
  const std::string_view value = line.substr(row.key.size());
  if (row.form == customizer::ValueForm::kNumber) {
    int16_t number = 0;
    if (customizer::read_number(value, &number)) return json.number(number);
  } else if (row.form == customizer::ValueForm::kChoiceWord) {
    // The user's line is compiled once, before the loop; each choice word is then compiled as a
    // line of its own and compared with it.
    const std::optional<ConfigBlock> written = applied(std::string(line));
    const auto& description =
        customizer::kKeyDescriptions[static_cast<size_t>(description_index(row.key))];
    for (const std::string_view word : customizer::form_values(description).words) {
      const std::optional<ConfigBlock> chosen = applied(std::string(row.key) + std::string(word));
      // The first word with the same effect wins, so a value spelled in another way shows as the
      // listed word. A line that changes nothing, on either side, matches no word.
      if (written && chosen && same_fields(row, *written, *chosen)) return json.string(word);
    }
  }
  // Reached by the other value forms, by a number that does not read and by a value that acts like
  // none of the words.
  json.null();
}

}  // namespace

std::string config_lines_json(std::span<const uint8_t> bytes, platform::CodePage932& converter) {
  std::string_view text = view(bytes);
  // UTF-8 or Shift-JIS as the compiler decides it, reading the file as it
  // does; a file declared UTF-8 that is not shows as UTF-8 all the same (its
  // other bytes marked), as roxcust refuses it. A byte-order mark stands
  // apart from line 1 where the compiler passes it over, or before UTF-8.
  const customizer::ConfigOutline outline =
      customizer::outline_config(bytes, &converter.converter());
  const bool utf8 = outline.utf8 || outline.declared == customizer::DeclaredCoding::kUtf8;
  const size_t bom =
      (outline.byte_order_mark || (utf8 && text.starts_with(customizer::kUtf8ByteOrderMark)))
          ? customizer::kUtf8ByteOrderMark.size()
          : 0;
  // Done after outline_config, which needs the bytes with the mark still in front.
  text.remove_prefix(bom);
  // One CR LF anywhere decides for CR LF, and so does a text without a line feed: "a\nb" gives
  // "\n", while "a\nb\r\n" and an empty file give "\r\n".
  const bool crlf =
      text.find("\r\n") != std::string_view::npos || text.find('\n') == std::string_view::npos;
  JsonText json;
  json.begin_object();
  json.member("utf8", utf8);
  json.member("bom", bom);
  json.member("lineEnd", crlf ? "\r\n" : "\n");
  json.key("lines");
  json.begin_array();
  // Gives one line more than there are line feeds: "a\nb\n" becomes "a\n", "b\n" and "", and an
  // empty file becomes one empty line.
  for (;;) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? end : end + 1);
    const ShownLine shown = shown_line(converter, line, utf8);
    json.begin_array();
    json.string(shown.text);
    json.number(static_cast<int64_t>(shown.mark));
    json.end_array();
    // Must come before the prefix is removed: npos + 1 wraps to 0, and the loop would then never
    // move on.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  json.end_array();
  json.end_object();
  return json.take();
}

std::string config_outline_json(std::span<const uint8_t> bytes, platform::CodePage932& converter) {
  const customizer::ConfigOutline outline =
      customizer::outline_config(bytes, &converter.converter());
  // Each key's last setting line, each list's last section start (lines from 0).
  std::vector<int64_t> key_lines(std::size(customizer::kKeyDescriptions), -1);
  for (size_t i = 0; i < outline.lines.size(); ++i) {
    const customizer::OutlineLine& line = outline.lines[i];
    if (line.role == customizer::LineRole::kKey ||
        line.role == customizer::LineRole::kSectionStart) {
      const int64_t key = description_index(line.row->key);
      // A later line overwrites an earlier one, which leaves the last. Settings and section starts
      // share this table, so the role of the line found decides below which list the key goes
      // into.
      if (key >= 0) key_lines[static_cast<size_t>(key)] = static_cast<int64_t>(i);
    }
  }
  JsonText json;
  json.begin_object();
  // The outline counts sections by their start line from 1, with 0 for none: 5 becomes 4, and 0
  // becomes -1. The cast comes first so that the subtraction is signed.
  json.member("open", static_cast<int64_t>(outline.open_section) - 1);
  json.member("read", outline.lines.size());
  json.key("keys");
  json.begin_array();
  for (size_t key = 0; key < key_lines.size(); ++key) {
    if (key_lines[key] < 0) continue;
    const customizer::OutlineLine& line = outline.lines[static_cast<size_t>(key_lines[key])];
    if (line.role != customizer::LineRole::kKey) continue;
    json.begin_array();
    json.number(static_cast<int64_t>(key));
    json.number(key_lines[key]);
    put_taken(*line.row, line.text, json);
    json.end_array();
  }
  json.end_array();
  json.key("lists");
  json.begin_array();
  for (size_t key = 0; key < key_lines.size(); ++key) {
    if (key_lines[key] < 0) continue;
    const size_t start = static_cast<size_t>(key_lines[key]);
    if (outline.lines[start].role != customizer::LineRole::kSectionStart) continue;
    int64_t end = -1;
    std::vector<size_t> entries;
    for (size_t i = start + 1; i < outline.lines.size(); ++i) {
      const customizer::OutlineLine& line = outline.lines[i];
      // A line's section is its start line counted from 1, so the lines of a section that starts
      // at index 4 carry 5. Other lines are skipped, not taken as the end, and the scan runs to
      // the last line read.
      if (line.section != start + 1) continue;
      if (line.role == customizer::LineRole::kEntry) entries.push_back(i);
      if (line.role == customizer::LineRole::kSectionEnd) end = static_cast<int64_t>(i);
    }
    json.begin_array();
    json.number(static_cast<int64_t>(key));
    json.number(static_cast<int64_t>(start));
    json.number(end);
    json.begin_array();
    for (const size_t entry : entries) json.number(static_cast<int64_t>(entry));
    json.end_array();
    json.end_array();
  }
  json.end_array();
  json.end_object();
  return json.take();
}

}  // namespace web
