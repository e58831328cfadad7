// The comma list rules and their inverses: the pieces of a word stored one
// a slot, with their count, and the lines whose pieces leave the slots
// holding a block's bytes.
#include "customizer/config/comma_list_rules.h"

#include <string>
#include <string_view>

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"

namespace customizer {
namespace {

// The count is set to 0, then the word is cut at each "," and at its end (n
// commas give n + 1 pieces, empty ones included). A piece longer than the
// row's piece limit is skipped; every other one is given to
// store(piece, slot) for the next slot and counted, until the slots are
// full. The list starts again from count 0 on every line.
template <typename StorePiece>
void apply_comma_list(const KeyRow& row, std::string_view word, ConfigBlock& block,
                      Diagnostics& diagnostics, StorePiece store) {
  const Field list = row.fields[0];
  const Field count_field = row.fields[1];
  const size_t slots = field_row(list).slots;
  size_t count = 0;
  set_int16(block, count_field, 0);
  std::string_view rest = word;
  for (bool more = true; more;) {
    if (count == slots) {
      diagnostics.note(FindingKind::kPiecesIgnored, {}, static_cast<int>(slots));
      break;
    }
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    if (piece.size() > row.piece_bytes) {
      diagnostics.note(FindingKind::kPieceSkipped, piece, row.piece_bytes);
    } else {
      store(piece, count);
      ++count;
    }
    more = comma != std::string_view::npos;
    if (more) rest.remove_prefix(comma + 1);
  }
  set_int16(block, count_field, static_cast<int16_t>(count));
}

// The count the target holds in the row's count field, when it is one the
// list's slots can hold.
bool stored_count(const KeyRow& row, const BlockGoal& goal, size_t* count) {
  const int32_t stored = load_number(goal.target, row.fields[1]);
  if (stored < 0 || static_cast<size_t>(stored) > field_row(row.fields[0]).slots) return false;
  *count = static_cast<size_t>(stored);
  return true;
}

std::string joined(const KeyValues& pieces, char separator) {
  std::string line;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) line += separator;
    line += pieces[i];
  }
  return line;
}

}  // namespace

void apply_extent_list(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                       Diagnostics& diagnostics) {
  apply_comma_list(row, value.word, block, diagnostics, [&](std::string_view piece, size_t slot) {
    set_text(block, row.fields[0], piece, slot);
  });
}

// Every line starts the list again and writes its pieces from slot 0 on, so
// a slot's earlier texts are printed behind empty pieces for the slots
// before it, the highest slot first; the last line has the count's pieces.
std::vector<KeyValues> offer_extent_list(const KeyRow& row, const BlockGoal& goal) {
  const Field list = row.fields[0];
  size_t count = 0;
  if (!stored_count(row, goal, &count)) return {};
  KeyValues values;
  KeyValues last;
  for (size_t i = field_row(list).slots; i-- > 0;) {
    std::vector<TextLayer> layers;
    if (!text_layers({goal.change(list, i)}, row.piece_bytes, 'x', &layers)) return {};
    const bool in_last = i < count;
    if (in_last) last.insert(last.begin(), layers.back().text);
    if (same_slot(goal.target, goal.now, list, i)) continue;
    for (size_t k = 0; k + (in_last ? 1 : 0) < layers.size(); ++k) {
      values.push_back(std::string(i, ',') + layers[k].text);
    }
  }
  if (count > 0) {
    values.push_back(joined(last, ','));
  } else if (!values.empty() || load_number(goal.now, row.fields[1]) != 0) {
    values.push_back(std::string(row.piece_bytes + 1u, 'x'));  // no piece fits: count 0
  }
  return {values};
}

void apply_position_list(const KeyRow& row, const RuleValue& value, ConfigBlock& block,
                         Diagnostics& diagnostics) {
  // A position: its number less one; a number outside low..high also
  // switches the keyword colour off, and no number leaves the slot.
  apply_comma_list(row, value.word, block, diagnostics, [&](std::string_view piece, size_t slot) {
    int16_t number = 0;
    if (!read_number(piece, &number)) return;
    if (number < row.low || number > row.high) {
      set_int16(block, row.fields[2], 0);
      diagnostics.note(FindingKind::kPositionOff, piece, row.low, row.high,
                       key_named_for(row.fields[2]));
    }
    set_int16(block, row.fields[0], static_cast<int16_t>(number - 1), slot);
  });
}

// A position n is stored as n - 1; an empty piece is counted and leaves its
// slot alone, a piece too long for a position is not counted.
std::vector<KeyValues> offer_position_list(const KeyRow& row, const BlockGoal& goal) {
  const Field list = row.fields[0];
  const size_t slots = field_row(list).slots;
  size_t used = 0;
  if (!stored_count(row, goal, &used)) return {};
  const std::string none(row.piece_bytes + 1u, 'x');
  KeyValues pieces;
  bool beyond_count = false;
  for (size_t i = 0; i < slots; ++i) {
    const std::string piece = decimal_text(load_number(goal.target, list, i) + 1);
    if (piece.size() > row.piece_bytes) return {};
    const bool differs = !same_slot(goal.target, goal.now, list, i);
    pieces.push_back(differs || i < used ? piece : "");
    if (differs && i >= used) beyond_count = true;
  }
  if (!beyond_count) {
    if (used > 0) {
      return {{joined(KeyValues(pieces.begin(), pieces.begin() + static_cast<long>(used)), ',')}};
    }
    if (load_number(goal.now, row.fields[1]) == 0) return {{}};
    return {{none}};
  }
  KeyValues values = {joined(pieces, ',')};
  if (used < slots) values.push_back(used == 0 ? none : std::string(used - 1, ','));
  return {values};
}

}  // namespace customizer
