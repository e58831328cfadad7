// The form's layout: a walk over the key descriptions, each told by the key
// reference in both languages.
#include "web/form_layout.h"

#include <string_view>

#include "customizer/config/coding_declaration.h"
#include "customizer/config/config_layout.h"
#include "customizer/config/list_sections.h"
#include "customizer/explain/key_descriptions.h"
#include "customizer/explain/key_reference.h"
#include "web/page_json.h"
#include "web/page_text.h"

namespace web {
namespace {

using customizer::FormValues;
using customizer::ValueKind;

// The Japanese is asked for in UTF-8, the encoding of the JSON text it goes into.
constexpr customizer::ReferenceForm kJapanese = {.english = false,
                                                 .encoding = platform::MessageEncoding::kUtf8};
constexpr customizer::ReferenceForm kEnglish = {.english = true};

constexpr std::string_view kKindNames[] = {"numbers", "choices", "text", "pieces", "section"};
// Holds the count to kSection as the last kind. The names are picked by the kind's number, so
// their order has to follow the enum's by hand.
static_assert(std::size(kKindNames) == static_cast<size_t>(ValueKind::kSection) + 1);

constexpr std::string_view kEntryNames[] = {"index", "labelled", "extent", "wildcard"};
// The same tie for the entry forms, with kWildcard as the last.
static_assert(std::size(kEntryNames) == static_cast<size_t>(customizer::EntryForm::kWildcard) + 1);

// The numbers as runs of consecutive ones.
void put_runs(const std::vector<int16_t>& numbers, JsonText& json) {
  // Numbers are joined while each is one more than the one before: 0, 1, 2, 5, 7, 8 gives [0,2],
  // [5,5], [7,8]. They have to come in ascending order for that; 3, 2 would give two runs.
  json.key("runs");
  json.begin_array();
  for (size_t i = 0; i < numbers.size();) {
    // `end` is one past the run and begins at i + 1, so a number without a neighbour becomes a run
    // with equal ends, and each pass moves on by at least one.
    size_t end = i + 1;
    while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1) ++end;
    json.begin_array();
    json.number(numbers[i]);
    json.number(numbers[end - 1]);
    json.end_array();
    i = end;
  }
  json.end_array();
}

// Adds its members to the key's object, which form_layout_json has open: first those of the kind,
// then "builtin".
void put_values(const FormValues& values, platform::CodePage932& converter, JsonText& json) {
  switch (values.kind) {
    case ValueKind::kNumbers:
      put_runs(values.numbers, json);
      break;
    case ValueKind::kChoices:
      json.key("words");
      json.begin_array();
      for (const std::string_view word : values.words) json.string(word);
      json.end_array();
      break;
    case ValueKind::kText:
    case ValueKind::kPieces:
      json.member("least", values.least_bytes);
      json.member("most", values.most_bytes);
      json.member("slots", values.slots);
      break;
    // A section takes its limits from its row in the list table and from the two fields that hold
    // its names and values. It returns instead of breaking, so it gets no "builtin".
    case ValueKind::kSection: {
      const customizer::ListSection& list = customizer::list_section(*values.list);
      json.member("end", list.end_line);
      json.member("entry", kEntryNames[static_cast<size_t>(list.entry)]);
      json.member("slots", customizer::field_row(list.names).slots);
      json.member("maximum", list.line_maximum);
      json.member("read", list.read_bytes);
      json.member("label", list.label_limit);
      // One byte less than a slot of the values' field is wide: a width of 16 would give 15.
      json.member("value", customizer::field_row(list.values).width - 1u);
      return;
    }
  }
  json.key("builtin");
  // Asked by the flag and not by an empty value, so that a built-in value that is an empty text
  // stays apart from one that no line writes.
  if (values.builtin_written) {
    // The tables hold the value in Shift-JIS, and the JSON text takes UTF-8.
    json.string(shift_jis_to_utf8(converter, values.builtin));
  } else {
    json.null();
  }
}

}  // namespace

std::string form_layout_json(platform::CodePage932& converter) {
  JsonText json;
  json.begin_object();
  json.key("topics");
  json.begin_array();
  for (const customizer::KeyTopicRow& topic : customizer::kKeyTopics) {
    json.begin_object();
    json.member("ja", topic.ja.text);
    json.member("en", topic.en);
    json.end_object();
  }
  json.end_array();
  json.key("keys");
  json.begin_array();
  for (const customizer::KeyDescription& description : customizer::kKeyDescriptions) {
    // The same description is told twice, once in each language, and the two answers are paired up
    // below.
    const customizer::KeyReference ja = customizer::key_reference(description, kJapanese);
    const customizer::KeyReference en = customizer::key_reference(description, kEnglish);
    const FormValues values = customizer::form_values(description);
    json.begin_object();
    json.member("key", description.key);
    // The topic goes out as the enum's number, not as a heading.
    json.member("topic", static_cast<size_t>(description.topic));
    json.key("summary");
    json.begin_array();
    json.string(ja.summary);
    json.string(en.summary);
    json.end_array();
    json.key("lines");
    json.begin_array();
    // Line i in Japanese is paired with line i in English, so both must come in the same order.
    // Where one language has fewer lines, the pairs stop there and neither vector is read past its
    // end.
    for (size_t i = 0; i < ja.lines.size() && i < en.lines.size(); ++i) {
      json.begin_array();
      // The labels still have to be put into the form asked for; the texts are written as
      // key_reference gave them.
      json.string(customizer::in_form(ja.lines[i].label, kJapanese));
      json.string(ja.lines[i].text);
      json.string(customizer::in_form(en.lines[i].label, kEnglish));
      json.string(en.lines[i].text);
      json.end_array();
    }
    json.end_array();
    json.member("kind", kKindNames[static_cast<size_t>(values.kind)]);
    put_values(values, converter, json);
    json.end_object();
  }
  json.end_array();
  json.key("declarations");
  json.begin_object();
  json.member("shiftJis", customizer::kShiftJisDeclaration);
  json.member("utf8", customizer::kUtf8Declaration);
  json.end_object();
  json.end_object();
  return json.take();
}

}  // namespace web
