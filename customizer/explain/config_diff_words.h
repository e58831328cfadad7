// The words of a dry run's report, in Japanese and in English: the comment
// lines around what a patch would change. The changes themselves are
// configuration lines and need no words.
#ifndef CUSTOMIZER_CONFIG_DIFF_WORDS_H_
#define CUSTOMIZER_CONFIG_DIFF_WORDS_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "customizer/explain/japanese_text.h"

namespace customizer {

// Each indexes its row of kDiffWords.
enum class DiffWords : uint8_t {
  kNoChange,   // the report's line when the blocks are alike
  kTimeStamp,  // starts the time stamp's line
  kUnchanged,  // ends it when the stamp stays as it is
};

struct DiffWordsRow {
  DiffWords code;       // must equal the row's index in kDiffWords
  JapaneseText ja;      // in Japanese
  std::string_view en;  // in English (ASCII)
};

inline constexpr DiffWordsRow kDiffWords[] = {
    {DiffWords::kNoChange,
     {"変わる設定はありません",
      "\x95\xCF\x82\xED\x82\xE9\x90\xDD\x92\xE8\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"},
     "no setting would change"},
    {DiffWords::kTimeStamp,
     {"タイムスタンプ", "\x83\x5E\x83\x43\x83\x80\x83\x58\x83\x5E\x83\x93\x83\x76"},
     "time stamp"},
    {DiffWords::kUnchanged,
     {"（変更なし）", "\x81\x69\x95\xCF\x8D\x58\x82\xC8\x82\xB5\x81\x6A"},
     ", unchanged"},
};

constexpr bool diff_words_in_order() {
  for (size_t i = 0; i < std::size(kDiffWords); ++i) {
    if (static_cast<size_t>(kDiffWords[i].code) != i) return false;
  }
  return true;
}
static_assert(diff_words_in_order());

constexpr std::string_view in_form(DiffWords code, ReferenceForm form) {
  const DiffWordsRow& row = kDiffWords[static_cast<size_t>(code)];
  return in_form(row.ja, row.en, form);
}

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_DIFF_WORDS_H_
