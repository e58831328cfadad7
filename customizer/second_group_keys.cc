// The second group's dispatcher and its value forms: YES/NO words, checked
// numbers, and the two comma lists.
#include "customizer/second_group_keys.h"

#include "customizer/setting_values.h"

namespace customizer {
namespace {

void store_number(const SecondGroupKey& row, int16_t number, ConfigBlock& block) {
  if (number < row.low || number > row.high) number = row.fallback;
  if (row.conversion == SecondGroupConversion::kPlus0x20) {
    number = static_cast<int16_t>(0x20 + number);
  }
  const Field field = row.fields[0];
  if (field_row(field).type == FieldType::kUint8) {
    set_uint8(block, field, static_cast<uint8_t>(number));
  } else {
    set_int16(block, field, number);
  }
}

// The pieces of a comma list: the word cut at each "," and at its end, so
// that n commas give n + 1 pieces, empty ones included.
class CommaPieces {
 public:
  explicit CommaPieces(std::string_view word) : rest_(word) {}
  bool next(std::string_view* piece) {
    if (done_) return false;
    const size_t comma = rest_.find(',');
    *piece = rest_.substr(0, comma);
    if (comma == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(comma + 1);
    }
    return true;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

// COLOREXTENT: every piece that fits its slot is stored, up to three; the
// list starts again from count 0 on every line.
void store_extent_list(const SecondGroupKey& row, std::string_view word, ConfigBlock& block) {
  const Field list = row.fields[0];
  const Field count_field = row.fields[1];
  const size_t slots = field_row(list).slots;
  size_t count = 0;
  set_int16(block, count_field, 0);
  CommaPieces pieces(word);
  std::string_view piece;
  while (count < slots && pieces.next(&piece)) {
    if (piece.size() > row.piece_bytes) continue;
    set_text(block, list, piece, count);
    ++count;
  }
  set_int16(block, count_field, static_cast<int16_t>(count));
}

// ExtKeywordColorPos: a piece that fits is counted; its number less one is
// stored, and a number outside low..high also switches the keyword colour off.
void store_position_list(const SecondGroupKey& row, std::string_view word, ConfigBlock& block) {
  const Field list = row.fields[0];
  const Field count_field = row.fields[1];
  const Field switch_field = row.fields[2];
  const size_t slots = field_row(list).slots;
  size_t count = 0;
  set_int16(block, count_field, 0);
  CommaPieces pieces(word);
  std::string_view piece;
  while (count < slots && pieces.next(&piece)) {
    if (piece.size() > row.piece_bytes) continue;
    int16_t number = 0;
    if (read_number(piece, &number)) {
      if (number < row.low || number > row.high) set_int16(block, switch_field, 0);
      set_int16(block, list, static_cast<int16_t>(number - 1), count);
    }
    ++count;
  }
  set_int16(block, count_field, static_cast<int16_t>(count));
}

void apply_row(const SecondGroupKey& row, std::string_view value,
               platform::DosTextReader* config_file, ConfigBlock& block) {
  switch (row.form) {
    case SecondGroupForm::kYesNo: {
      const YesNo answer = read_yes_no(read_word(value));
      if (answer != YesNo::kNeither) {
        set_int16(block, row.fields[0], answer == YesNo::kYes ? int16_t{1} : int16_t{0});
      }
      return;
    }
    case SecondGroupForm::kNumber: {
      int16_t number = 0;
      if (read_number(value, &number)) store_number(row, number, block);
      return;
    }
    case SecondGroupForm::kExtentList:
      return store_extent_list(row, read_word(value), block);
    case SecondGroupForm::kPositionList:
      return store_position_list(row, read_word(value), block);
    case SecondGroupForm::kSectionStart:
      return read_extent_section(ExtentListKind::kAutoExtentCommand, config_file, block);
  }
}

}  // namespace

void apply_second_group_line(std::string_view line, platform::DosTextReader* config_file,
                             ConfigBlock& block) {
  line = line.substr(0, line.find('\0'));
  for (const SecondGroupKey& row : kSecondGroupKeys) {
    if (!matches_key(line, row.key)) continue;
    apply_row(row, line.substr(row.key.size()), config_file, block);
    return;
  }
}

}  // namespace customizer
