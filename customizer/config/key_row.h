// The one shape of a key row, shared by both key groups, and what a rule is
// given: the value its row's form read, and the block and diagnostics a
// line is applied to; and, the other way round, what the printer asks of a
// rule: the values that give its row's fields a block's bytes. The rules
// themselves, each with its inverse beside it, are in number_rules.h,
// choice_rules.h, text_rules.h and comma_list_rules.h; key_rules.h holds
// the table that names them.
#ifndef CUSTOMIZER_KEY_ROW_H_
#define CUSTOMIZER_KEY_ROW_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/config/field_list.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/text_layers.h"

namespace customizer {

class Diagnostics;

// How a key's value (the bytes right after the key) is read.
enum class ValueForm : uint8_t {
  kNone,               // a section start: nothing after it counts
  kNumber,             // a signed 16-bit number; no number, no change
  kWord,               // the first word
  kTwoWords,           // the first word and the word after it
  kRestOfLine,         // all of the value but a final line feed
  kRestOfLineAndWord,  // the rest of the line and its first word
  kChoiceWord,         // the first word, compared with fixed choices
  kCommaList,          // the first word, cut into pieces at each ","
};

// What a row does with its value. Number rules first bring the number into
// low..high, storing fallback for any other number.
enum class KeyRule : uint8_t {
  kRange,              // the number in range, else the fallback
  kRangeLessOne,       // the number in range less one, else the fallback
  kRangePlus0x20,      // as kRange, plus 0x20 (keyword colours)
  kKilobytes,          // as kRange, times 1024 in 32 bits
  kSignedChoice,       // 2 stores -fallback, any other number the fallback
  kZeroStoresOne,      // 0 stores 1; any other number changes nothing
  kScrollSpeed,        // the number less one indexes kScrollDelays
  kTabWidth,           // a width of kTabShifts with its shift, else the fallback's
  kTabMode,            // as kRange; a stored 2 also sets kTabMode2Marks
  kColourGroup,        // colour 1-7 plus 8 times the group, else fallback
  kMouseSpeed,         // the number in range picks a pair of kMouseSpeeds
  kYesNo,              // YES stores 1, NO stores 0, other words nothing
  kBlinkReverse,       // BLINK stores 1, REVERSE stores 0, other words nothing
  kRightButton,        // first character 1, 2 or 3, anything else 0
  kCommandAndProgram,  // command text, program name, flag
  kTreeCommand,        // command text, flag
  kBinaryEditor,       // two words joined by one blank, flag
  kEditTopLine,        // a word replaces the text; flag
  kAcceptedText,       // a text of low..high characters, and the flag
  kCutFileName,        // empty clears the field, longer is cut
  kCutFileChar,        // empty clears, up to the field's width is taken
  kExtentList,         // pieces that fit a slot, and their count
  kPositionList,       // pieces read as positions low..high less one, their count, a switch
  kListSection,        // the row's list is read
};

struct KeyRow {
  std::string_view key;                     // the line's first bytes, "=" or "]" included
  ValueForm form = ValueForm::kNone;        // how the value is read
  KeyRule rule = KeyRule::kListSection;     // what is stored
  int16_t low = 0;                          // numbers (or text lengths) low..high are taken
  int16_t high = 0;                         // the top of that range
  int16_t fallback = 0;                     // stored for a number outside low..high
  FieldList fields = {};                    // every field the rule may write, in its order
  std::optional<List> list = std::nullopt;  // the list a section start leads to
  uint8_t piece_bytes = 0;                  // longest piece of a comma list that is taken
};

// The value as the row's form reads it.
struct RuleValue {
  std::string_view raw;   // everything after the key
  int16_t number = 0;     // kNumber
  std::string_view text;  // the rest of the line
  std::string_view word;  // the first word
};

// Stores `value` into the row's fields of `block`, telling the diagnostics
// what it did with a value it did not take as written.
using ApplyRule = void (*)(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                           Diagnostics& diagnostics);

// Values for a key, one a line, in the order they are printed.
using KeyValues = std::vector<std::string>;

// The candidates a rule offers for its row: each a list of values that may
// give the row's fields their bytes in `goal.target`, best first. The
// printer applies each to `goal.now` and prints the first that works (the
// rule's own apply decides); a rule offers none for bytes it cannot store.
using OfferValues = std::vector<KeyValues> (*)(const KeyRow& row, const BlockGoal& goal);

}  // namespace customizer

#endif  // CUSTOMIZER_KEY_ROW_H_
