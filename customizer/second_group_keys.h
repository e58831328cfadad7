// The second key group: twelve single-line keys and the auto-extent command
// section start. Every line that reaches the first group reaches this one too;
// the two groups' keys are disjoint, so at most one of them acts on a line.
// The keys are the table kSecondGroupKeys, tried in its order.
#ifndef CUSTOMIZER_SECOND_GROUP_KEYS_H_
#define CUSTOMIZER_SECOND_GROUP_KEYS_H_

#include <cstdint>
#include <string_view>

#include "customizer/config_block.h"
#include "customizer/field_list.h"
#include "customizer/list_sections.h"
#include "platform/dos_text_reader.h"

namespace customizer {

// Applies `line` (bytes up to its first NUL) to `block` if it matches a key
// of this group; a line that matches nothing is left alone. The section
// start reads its list from `config_file`, or from nothing when it is null.
void apply_second_group_line(std::string_view line, platform::DosTextReader* config_file,
                             ConfigBlock& block);

enum class SecondGroupForm : uint8_t {
  kYesNo,         // value word: YES stores 1, NO stores 0, anything else nothing
  kNumber,        // low..high stored, any other number the fallback, no number nothing
  kExtentList,    // comma list of extensions of at most piece_bytes bytes
  kPositionList,  // comma list of positions low..high of at most piece_bytes bytes
  kSectionStart,  // the auto-extent command section follows
};

enum class SecondGroupConversion : uint8_t {
  kNone,      // the number as it is
  kPlus0x20,  // keyword colours: 0x20 + the number
};

struct SecondGroupKey {
  // Matched at the line's start, its "=" or "]" included.
  std::string_view key;
  // How the value is read.
  SecondGroupForm form = SecondGroupForm::kYesNo;
  // Accepted numbers or positions: low..high.
  int16_t low = 0;
  int16_t high = 0;
  // Stored for a number outside low..high.
  int16_t fallback = 0;
  // Applied to the number that is stored.
  SecondGroupConversion conversion = SecondGroupConversion::kNone;
  // Longest piece of a comma list, in bytes.
  uint8_t piece_bytes = 0;
  // Fields written, the value's own first.
  FieldList fields;
};

inline constexpr SecondGroupKey kSecondGroupKeys[] = {
    {.key = "ROX@HELP=", .form = SecondGroupForm::kYesNo, .fields = writes(Field::HELP)},
    {.key = "ROX@zMBAT=", .form = SecondGroupForm::kYesNo, .fields = writes(Field::zMBAT)},
    {.key = "ROX@CSOURCECOLOR=",
     .form = SecondGroupForm::kYesNo,
     .fields = writes(Field::CSOURCECOLOR)},
    {.key = "ROX@CKEYWORDCOLOR=",
     .form = SecondGroupForm::kNumber,
     .low = 1,
     .high = 15,
     .fallback = 2,
     .conversion = SecondGroupConversion::kPlus0x20,
     .fields = writes(Field::CKEYWORDCOLOR)},
    {.key = "ROX@CCOMMENTCOLOR=",
     .form = SecondGroupForm::kNumber,
     .low = 1,
     .high = 15,
     .fallback = 4,
     .fields = writes(Field::CCOMMENTCOLOR)},
    {.key = "ROX@BinaryDispLine=",
     .form = SecondGroupForm::kNumber,
     .low = 1,
     .high = 22,
     .fallback = 22,
     .fields = writes(Field::BinaryDispLine)},
    {.key = "ROX@COLOREXTENT=",
     .form = SecondGroupForm::kExtentList,
     .piece_bytes = 4,
     .fields = writes(Field::COLOREXTENT, Field::color_extent_count)},
    {.key = "ROX@ExtKeywordColorYN=",
     .form = SecondGroupForm::kYesNo,
     .fields = writes(Field::ExtKeywordColorYN)},
    {.key = "ROX@ExtKeywordColor=",
     .form = SecondGroupForm::kNumber,
     .low = 1,
     .high = 15,
     .fallback = 3,
     .conversion = SecondGroupConversion::kPlus0x20,
     .fields = writes(Field::ExtKeywordColor)},
    {.key = "ROX@ExtKeywordColorPos=",
     .form = SecondGroupForm::kPositionList,
     .low = 1,
     .high = 20,
     .piece_bytes = 2,
     .fields = writes(Field::ExtKeywordColorPos, Field::ext_keyword_color_pos_count,
                      Field::ExtKeywordColorYN)},
    {.key = "[StartAutoExtentCommand]",
     .form = SecondGroupForm::kSectionStart,
     .fields = writes(Field::auto_extent_command_count, Field::auto_extent_command_set,
                      Field::auto_extent_command_ext, Field::auto_extent_command_text)},
    {.key = "ROX@WILDAUTO=",
     .form = SecondGroupForm::kNumber,
     .low = 0,
     .high = 1,
     .fallback = 0,
     .fields = writes(Field::WILDAUTO)},
    {.key = "ROX@SingleClickMode=",
     .form = SecondGroupForm::kNumber,
     .low = 1,
     .high = 2,
     .fallback = 2,
     .fields = writes(Field::SingleClickMode)},
};

// The fields that a row may write.
constexpr const FieldList& fields_written(const SecondGroupKey& row) { return row.fields; }

}  // namespace customizer

#endif  // CUSTOMIZER_SECOND_GROUP_KEYS_H_
