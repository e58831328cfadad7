// The fields that a row of a key or list table writes: a short list that the
// handlers take their fields from, and that tests and the fuzzer walk to know
// which bytes of the block a line may change.
#ifndef CUSTOMIZER_FIELD_LIST_H_
#define CUSTOMIZER_FIELD_LIST_H_

#include <cstddef>
#include <cstdint>

#include "customizer/config/config_layout.h"

namespace customizer {

struct FieldList {
  static constexpr size_t kMost = 5;
  Field fields[kMost] = {};
  uint8_t size = 0;

  constexpr const Field* begin() const { return fields; }
  constexpr const Field* end() const { return fields + size; }
  constexpr Field operator[](size_t i) const { return fields[i]; }
};

// writes(EDITOR, editor_program, editor_set), as a table row says it.
template <typename... Fields>
constexpr FieldList writes(Fields... fields) {
  static_assert(sizeof...(fields) <= FieldList::kMost);
  return {{fields...}, static_cast<uint8_t>(sizeof...(fields))};
}

}  // namespace customizer

#endif  // CUSTOMIZER_FIELD_LIST_H_
