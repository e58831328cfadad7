// The description table against the key tables, and the Japanese texts of
// the reference against their Shift-JIS bytes.
#include "customizer/explain/key_descriptions.h"

#include <gtest/gtest.h>

#include <string>

#include "customizer/config/setting_keys.h"
#include "customizer/explain/key_reference_words.h"
#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

bool is_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// A key of the tables without its row, or a row without its key, fails
// here; so does a row out of the example's order of headings.
TEST(KeyDescriptionsTest, OneRowForEveryKeyAndSection) {
  for_each_setting_key([](const KeyRow& row) {
    size_t rows = 0;
    for (const KeyDescription& description : kKeyDescriptions) {
      if (description.key == row.key) ++rows;
    }
    EXPECT_EQ(1u, rows) << row.key;
  });
  KeyTopic last = KeyTopic::kEditor;
  for (const KeyDescription& description : kKeyDescriptions) {
    SCOPED_TRACE(description.key);
    bool known = false;
    for_each_setting_key([&](const KeyRow& row) { known = known || row.key == description.key; });
    EXPECT_TRUE(known);
    EXPECT_LE(last, description.topic);
    last = description.topic;
    // Both words or neither; a section always has them.
    EXPECT_EQ(description.ja.text.empty(), description.en.empty());
    if (description.key.starts_with('[')) {
      EXPECT_FALSE(description.en.empty());
    }
    EXPECT_TRUE(is_ascii(description.en));
  }
}

// Each Japanese text's bytes are its readable text in Shift-JIS: a wrong
// escape or an edited text without new bytes shows here.
TEST(KeyDescriptionsTest, BytesAreTheTextInShiftJis) {
  ASSERT_NE("<iconv failed>", to_shift_jis("ROX")) << "iconv has no CP932 conversion here";
  for (const KeyDescription& description : kKeyDescriptions) {
    EXPECT_EQ(to_shift_jis(description.ja.text), std::string(description.ja.bytes))
        << description.key;
  }
  for (const KeyTopicRow& topic : kKeyTopics) {
    EXPECT_EQ(to_shift_jis(topic.ja.text), std::string(topic.ja.bytes)) << topic.en;
    EXPECT_TRUE(is_ascii(topic.en));
  }
  for (size_t i = 0; i < std::size(kWords); ++i) {
    const WordsRow& row = kWords[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(i, static_cast<size_t>(row.code));
    EXPECT_EQ(to_shift_jis(row.ja.text), std::string(row.ja.bytes));
    EXPECT_TRUE(is_ascii(row.en));
  }
  for (const JapaneseText& kind : kIndexKindNames) {
    EXPECT_EQ(to_shift_jis(kind.text), std::string(kind.bytes)) << kind.text;
  }
}

}  // namespace
}  // namespace customizer
