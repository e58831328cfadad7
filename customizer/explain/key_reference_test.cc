// The key reference: every key with its values, what other values do and
// its built-in value, against the rules and --show's printer; whole entries;
// the selection by name.
#include "customizer/explain/key_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "customizer/config/compile.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"
#include "customizer/explain/config_checker.h"
#include "customizer/explain/config_printer.h"
#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

using platform::MessageEncoding;

constexpr ReferenceForm kEnglish = {.english = true};
constexpr ReferenceForm kJapaneseUtf8 = {.english = false, .encoding = MessageEncoding::kUtf8};
// The expected texts below are written in UTF-8, so EntriesWhole converts them with to_shift_jis
// before comparing them with output in this form.
constexpr ReferenceForm kJapaneseShiftJis = {.english = false,
                                             .encoding = MessageEncoding::kShiftJis};

// The match is exact, letter case included. A key without a description gives an empty static one,
// so the returned reference stays valid after the call.
const KeyDescription& description_of(std::string_view key) {
  for (const KeyDescription& description : kKeyDescriptions) {
    if (description.key == key) return description;
  }
  static const KeyDescription kNone = {};
  return kNone;
}

// The value of the last line for `key` in a printed configuration, or
// nothing when it has none.
std::optional<std::string> printed_value(const std::string& file, std::string_view key) {
  // Each matching line overwrites the value, which leaves the last one. An optional tells a line
  // with an empty value from no line at all.
  std::optional<std::string> value;
  // Relies on every line, the last one included, ending in CR LF: `end` is then a real position
  // and `end + 2` the start of the next line. For "ROX@TAB=4\r\n" at 0, `end` is 9 and the next
  // line starts at 11.
  for (size_t at = 0; at < file.size();) {
    const size_t end = file.find("\r\n", at);
    const std::string_view line(file.data() + at, end - at);
    // The key carries its "=", so a key that merely begins with the same letters does not match;
    // what follows the "=" is the value, which may be empty.
    if (line.starts_with(key)) value = std::string(line.substr(key.size()));
    at = end + 2;
  }
  return value;
}

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Walks the key tables: a key whose reference lacks its range, names another
// fallback than --check does, or gives another built-in value than --show
// prints for the built-in block fails here.
TEST(KeyReferenceTest, EveryKeyShowsItsValuesAndBuiltInValue) {
  const std::string whole = print_key_reference(kEnglish);
  const std::string shown = print_config(kBuiltinBlock, "the built-in block");
  for_each_setting_key([&](const KeyRow& row) {
    SCOPED_TRACE(row.key);
    const KeyReference reference = key_reference(description_of(row.key), kEnglish);
    // Ties the single entry to the whole printed text: the title on its own line, then the summary
    // indented by four spaces.
    EXPECT_TRUE(holds(whole, reference.title + "\n    " + reference.summary + "\n"));
    // The three lines are read by position below, so their count must hold first. Inside the
    // lambda a failed ASSERT leaves only this call, for this one key.
    ASSERT_EQ(3u, reference.lines.size());
    const std::string& values = reference.lines[0].text;
    const std::string& otherwise = reference.lines[1].text;
    const std::string& builtin = reference.lines[2].text;
    // A section's three lines mean something else than a key's: its entry form, how much it holds
    // and its built-in value. `otherwise` is therefore the line that starts with the number of
    // entries.
    if (row.list) {
      const ListSection& list = list_section(*row.list);
      EXPECT_TRUE(holds(reference.title, list.end_line));
      // Both the slots and the lines read limit a section, and the smaller one counts: 15 lines
      // read into 10 slots make "10 entries".
      const size_t fit = std::min<size_t>(field_row(list.names).slots, list.line_maximum);
      EXPECT_TRUE(otherwise.starts_with(decimal_text(static_cast<int32_t>(fit)) + " entries"))
          << otherwise;
      // Only the start is compared, because a section may add to it, as the wildcard list does
      // with its default pattern.
      EXPECT_TRUE(builtin.starts_with("no entries")) << builtin;
      return;
    }
    // Only a real range has two ends to look for. For a key taking 1 to 5, both "1" and "5" must
    // appear in the text of its values.
    if (row.low < row.high) {
      EXPECT_TRUE(holds(values, decimal_text(row.low))) << values;
      EXPECT_TRUE(holds(values, decimal_text(row.high))) << values;
    }
    if (row.form == ValueForm::kNumber) {
      // A number no rule takes: what --check says the rule does with it.
      ConfigBlock block = kBuiltinBlock;
      std::vector<Finding> findings;
      compile(ConfigSource::of_line(std::string(row.key) + "-32768\n"), block,
              finding_collector(&findings));
      // Exactly one finding is needed, since the number or kind of findings[0] decides which
      // wording the reference must have.
      ASSERT_EQ(1u, findings.size());
      if (findings[0].kind == FindingKind::kFallback) {
        const std::string taken =
            "any other number is taken as " + decimal_text(findings[0].number);
        // The mark after the number must match too, so that a fallback of 3 is not satisfied by a
        // text that says 30. For ROX@MOUSESPEED= the text is "any other number is taken as 3; no
        // number, no change".
        EXPECT_TRUE(otherwise.starts_with(taken + ";") || otherwise.starts_with(taken + ","))
            << otherwise;
      } else {
        // Without a fallback the rule must leave the fields alone, and the reference has to say so
        // instead of naming a number.
        EXPECT_EQ(FindingKind::kValueIgnored, findings[0].kind);
        EXPECT_TRUE(holds(otherwise, "changes nothing")) << otherwise;
      }
    }
    const std::optional<std::string> line_value = printed_value(shown, row.key);
    if (line_value) {
      // The printed line shows an empty value as nothing after the "=", while the reference spells
      // it out as "(empty)".
      EXPECT_EQ(line_value->empty() ? "(empty)" : *line_value, builtin);
    } else {
      // When --show prints no line for the key, the reference must say either that there is no
      // value or that no line can write it, as for ROX@EDITOR= with "!RED".
      EXPECT_TRUE(builtin == "none" || builtin.ends_with("no line writes it")) << builtin;
    }
  });
}

// What a form offers of each key: a kind that fits the way the key's value
// is read, and a built-in value among the values offered whose line keeps
// the built-in block.
TEST(KeyReferenceTest, EveryKeyHasValuesForAForm) {
  for (const KeyDescription& description : kKeyDescriptions) {
    SCOPED_TRACE(description.key);
    const FormValues values = form_values(description);
    if (description.key.starts_with('[')) {
      EXPECT_EQ(ValueKind::kSection, values.kind);
      EXPECT_TRUE(values.list.has_value());
      continue;
    }
    const KeyRow* row = nullptr;
    for_each_setting_key([&](const KeyRow& each) {
      // The pointer is used after the walk ends, so the rows handed to the callback must outlive
      // it; a walk over temporary rows would leave it dangling.
      if (each.key == description.key) row = &each;
    });
    ASSERT_NE(nullptr, row);
    static constexpr struct {
      ValueForm form;
      ValueKind kind;
    } kKinds[] = {{ValueForm::kNumber, ValueKind::kNumbers},
                  {ValueForm::kChoiceWord, ValueKind::kChoices},
                  {ValueForm::kCommaList, ValueKind::kPieces}};
    // Any value form missing from kKinds is expected to be a text. A new form that is not a text
    // needs its own row there.
    ValueKind expected = ValueKind::kText;
    for (const auto& each : kKinds) {
      if (each.form == row->form) expected = each.kind;
    }
    EXPECT_EQ(expected, values.kind);
    if (values.kind == ValueKind::kText) {
      EXPECT_LT(0u, values.most_bytes);
      EXPECT_LE(values.least_bytes, values.most_bytes);
    }
    // A built-in value that no line writes need not be among the values offered, and compiling it
    // would not give the built-in block back, so the checks below do not apply.
    if (!values.builtin_written) continue;
    if (values.kind == ValueKind::kNumbers) {
      int16_t number = 0;
      ASSERT_TRUE(read_number(values.builtin, &number));
      EXPECT_TRUE(std::ranges::find(values.numbers, number) != values.numbers.end());
    } else if (values.kind == ValueKind::kChoices) {
      EXPECT_TRUE(std::ranges::find(values.words, values.builtin) != values.words.end());
    }
    ConfigBlock block = kBuiltinBlock;
    const std::string line = std::string(row->key) + values.builtin + "\n";
    compile(ConfigSource::of_line(line), block);
    // Compares the whole block, not just the key's own fields, so a line that also changes some
    // other field fails here.
    EXPECT_EQ(0, std::memcmp(kBuiltinBlock.bytes, block.bytes, kConfigBlockSize));
  }
}

TEST(KeyReferenceTest, ValuesOfSomeKeys) {
  static const struct {
    std::string_view key;
    ValueKind kind;
    std::vector<int16_t> numbers;
    // `words` is only the number of words offered; the words themselves are not compared.
    size_t words, least_bytes, most_bytes, slots;
    bool builtin_written;
    std::string_view builtin;
  } kCases[] = {
      {"ROX@TAB=", ValueKind::kNumbers, {1, 2, 4, 8}, 0, 0, 0, 0, true, "4"},
      {"ROX@VRAMMODE=", ValueKind::kNumbers, {0}, 0, 0, 0, 0, false, "0"},
      {"ROX@MOUSE=", ValueKind::kChoices, {}, 2, 0, 0, 0, true, "NO"},
      {"ROX@BINARYEDIT=", ValueKind::kText, {}, 0, 0, 15, 0, true, "RED -s"},
      {"ROX@TAGFILENAME=", ValueKind::kText, {}, 0, 1, 12, 0, true, ""},
      {"ROX@CUTFILECHAR=", ValueKind::kText, {}, 0, 0, 16, 0, true, ""},
      {"ROX@EDITOR=", ValueKind::kText, {}, 0, 0, 81, 0, false, "!RED"},
      {"ROX@COLOREXTENT=", ValueKind::kPieces, {}, 0, 0, 4, 3, false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    // The vector of names lasts only until the end of this statement. The selection is still
    // usable afterwards because its keys point to descriptions, not to the names passed in.
    const KeySelection selection = select_keys(std::vector<std::string_view>{c.key});
    ASSERT_TRUE(selection.ok);
    const FormValues values = form_values(*selection.keys[0]);
    EXPECT_EQ(c.kind, values.kind);
    EXPECT_EQ(c.numbers, values.numbers);
    EXPECT_EQ(c.words, values.words.size());
    EXPECT_EQ(c.least_bytes, values.least_bytes);
    EXPECT_EQ(c.most_bytes, values.most_bytes);
    EXPECT_EQ(c.slots, values.slots);
    // Checked apart from the value because an empty text occurs both ways: ROX@CUTFILECHAR= has a
    // line that writes it, ROX@COLOREXTENT= has none.
    EXPECT_EQ(c.builtin_written, values.builtin_written);
    EXPECT_EQ(c.builtin, values.builtin);
  }
}

TEST(KeyReferenceTest, EntriesWhole) {
  static const struct {
    std::vector<std::string_view> names;
    ReferenceForm form;
    const char* expected;  // UTF-8; compared in Shift-JIS for that form
  } kCases[] = {
      {{"TAB", "MOUSESPEED"},
       kJapaneseUtf8,
       "ROX@TAB=\n"
       "    タブの幅\n"
       "    値: 1, 2, 4, 8\n"
       "    ほかの値: ほかの数は 4 として扱います。数がなければ何も変わりません\n"
       "    初期値: 4\n"
       "\n"
       "ROX@MOUSESPEED=\n"
       "    マウスの速さ（1 が遅く、5 が速い）\n"
       "    値: 1～5\n"
       "    ほかの値: ほかの数は 3 として扱います。数がなければ何も変わりません\n"
       "    初期値: 3\n"},
      {{"mousespeed"},
       kEnglish,
       "ROX@MOUSESPEED=\n"
       "    The mouse speed: 1 is slow, 5 fast.\n"
       "    Values: 1 to 5\n"
       "    Otherwise: any other number is taken as 3; no number, no change\n"
       "    Built in: 3\n"},
      {{"ROX@CUTFILENAME="},
       kJapaneseShiftJis,
       "ROX@CUTFILENAME=\n"
       "    切り出しファイルの名前\n"
       "    値: 33 バイトまでの文字列\n"
       "    ほかの値: 長い値は 2 バイト文字の途中でも 33 バイトで切ります。空の値で消えます\n"
       "    初期値: （空）\n"},
      {{"ROX@EDITOR"},
       kEnglish,
       "ROX@EDITOR=\n"
       "    The editor's command line; its first word is also kept as the program name.\n"
       "    Values: a command line of up to 81 bytes; its first word, the program name, up to "
       "9\n"
       "    Otherwise: a longer text is cut, never halving a two-byte character; an empty value "
       "empties the command and keeps the program name\n"
       "    Built in: !RED, which only the built-in block holds: no line writes it\n"},
      {{"[StartCutAfterCommand]"},
       kEnglish,
       "[StartCutAfterCommand] ... [EndCutAfterCommand]\n"
       "    Commands after a cut.\n"
       "    Entry: name=command (the name up to 24 bytes)\n"
       "    Holds: 10 entries, lines of up to 79 bytes (the section reads up to 15 lines; "
       "entries after the first 10 are skipped)\n"
       "    Built in: no entries\n"},
      {{"startwildcard"},
       kJapaneseUtf8,
       "[STARTWILDCARD] ... [ENDWILDCARD]\n"
       "    ファイル選択のワイルドカード（最初のものが既定）\n"
       "    項目: パターン（行の先頭 12 バイトまで）\n"
       "    入る数: 20 項目（1 行 79 バイトまで）\n"
       "    初期値: 項目なし（既定のパターンは *.*）\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.names[0]);
    const KeySelection selection = select_keys(c.names);
    ASSERT_TRUE(selection.ok);
    const std::string expected =
        c.form.encoding == MessageEncoding::kShiftJis ? to_shift_jis(c.expected) : c.expected;
    // Comparing the full text also fixes the blank line between entries, and its absence before
    // the first and after the last.
    EXPECT_EQ(expected, print_key_reference(selection.keys, c.form));
  }
}

TEST(KeyReferenceTest, WholeReferenceUnderTheExamplesHeadings) {
  const std::string whole = print_key_reference(kJapaneseUtf8);
  EXPECT_TRUE(whole.starts_with("---- エディタ ----\n\nROX@EDITOR=\n")) << whole.substr(0, 80);
  EXPECT_TRUE(whole.ends_with("    初期値: 項目なし\n")) << whole.substr(whole.size() - 80);
  size_t at = 0;
  for (const KeyTopicRow& topic : kKeyTopics) {
    // The search starts at the heading found before, so the headings must come in the order of
    // kKeyTopics, not merely be present.
    const size_t heading = whole.find("\n---- " + std::string(topic.ja.text) + " ----\n\n", at);
    // The editor heading opens the text with no line end before it, so this pattern cannot find
    // it; the starts_with check above covers it. Skipping here also keeps a failed search from
    // moving `at`.
    if (topic.topic == KeyTopic::kEditor) continue;
    ASSERT_NE(std::string::npos, heading) << topic.en;
    at = heading;
  }
}

TEST(KeyReferenceTest, SelectsByName) {
  static const struct {
    std::vector<std::string_view> names;
    std::vector<std::string_view> keys;  // picked; empty when refused
    size_t unknown;
    std::string_view nearest;
  } kCases[] = {
      {{"TAB", "tab", "ROX@TAB", "rox@tab=", "TAB="},
       {"ROX@TAB=", "ROX@TAB=", "ROX@TAB=", "ROX@TAB=", "ROX@TAB="},
       0,
       ""},
      {{"[STARTCOMMAND]", "startcommand", "[startcommand", "StartCutAfterCommand]"},
       {"[STARTCOMMAND]", "[STARTCOMMAND]", "[STARTCOMMAND]", "[StartCutAfterCommand]"},
       0,
       ""},
      {{"zmbat", "[STARTINDEX]", "INDEX"}, {"ROX@zMBAT=", "[STARTINDEX]", "ROX@INDEX="}, 0, ""},
      // Refused: the first name that picks nothing, with the nearest name.
      {{"TAB", "SCROLSPEED"}, {}, 1, "ROX@SCROLLSPEED="},
      {{"STARTCOMAND"}, {}, 0, "[STARTCOMMAND]"},
      {{"ROX@STARTCOMMAND"}, {}, 0, "[STARTCOMMAND]"},
      {{"[TAB]"}, {}, 0, "ROX@TAB="},
      {{"XYZZY"}, {}, 0, ""},
      {{""}, {}, 0, ""},
  };
  for (const auto& c : kCases) {
    // In each refused case the name that picks nothing is the last one, so the trace names the
    // culprit.
    SCOPED_TRACE(c.names.back());
    const KeySelection selection = select_keys(c.names);
    // An empty list of expected keys stands for a refusal, so no case can expect success with
    // nothing picked.
    EXPECT_EQ(c.keys.empty(), !selection.ok);
    std::vector<std::string_view> keys;
    for (const KeyDescription* description : selection.keys) keys.push_back(description->key);
    // Compared for refused cases too: with "TAB" and "SCROLSPEED" the first name is good, yet no
    // keys may be handed back.
    EXPECT_EQ(c.keys, keys);
    // `unknown` and `nearest` have a meaning only on refusal; in the accepted cases 0 and ""
    // merely fill the row.
    if (!selection.ok) {
      EXPECT_EQ(c.unknown, selection.unknown);
      EXPECT_EQ(c.nearest, selection.nearest);
    }
  }
}

}  // namespace
}  // namespace customizer
