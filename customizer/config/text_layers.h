// Which texts, written one after another, leave a text slot holding given
// bytes. Every rule that stores a text writes it and its NUL at the start of
// the slot and leaves the bytes behind that NUL alone, so a slot can hold,
// behind its text, what an earlier and longer text left there. To print a
// configuration that recreates such a slot, the earlier texts are printed
// first, longest first, each followed by the shorter ones that cover it.
#ifndef CUSTOMIZER_TEXT_LAYERS_H_
#define CUSTOMIZER_TEXT_LAYERS_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "customizer/config/config_block.h"

namespace customizer {

// One text to write. Its first `free` bytes are covered by the texts written
// after it, so a caller may change them (the layer holds `filler` there).
struct TextLayer {
  std::string text;
  size_t free = 0;
};

// A slot as it is to be (`target`) and as it is now (`now`), equally wide.
struct SlotChange {
  std::span<const uint8_t> target;
  std::span<const uint8_t> now;
};

// The block a printed configuration is to give (`target`) and the one that
// the lines printed so far give (`now`).
struct BlockGoal {
  const ConfigBlock& target;
  const ConfigBlock& now;

  SlotChange change(Field field, size_t slot = 0) const {
    return {field_bytes(target, field, slot), field_bytes(now, field, slot)};
  }
};

// The texts that, each written with its NUL at the start of every slot of
// `slots` (all slots get the same texts), turn each slot's `now` into its
// `target`: longest first, the text up to the targets' first NUL last, so
// the list is never empty on success. Texts are at most `longest` bytes;
// with `full_width` non-zero, the first text may also be exactly that many
// bytes long and written without a NUL. False when no such texts exist: a
// byte that differs lies behind the last NUL a text can write, or the slots
// disagree where a text would reach.
bool text_layers(std::initializer_list<SlotChange> slots, size_t longest, char filler,
                 std::vector<TextLayer>* layers, size_t full_width = 0);

// The texts of `layers`, in order.
std::vector<std::string> texts_of(const std::vector<TextLayer>& layers);

// The rest-of-line values that recreate a command field and its program
// name field: every such value is written whole to the command field, and
// its first word, cut to the program field's capacity at a character
// boundary, to the program field. Values in the order to print, the
// command's own text last. False when the two fields cannot be had together.
bool command_and_program_values(SlotChange command, SlotChange program,
                                std::vector<std::string>* values);

}  // namespace customizer

#endif  // CUSTOMIZER_TEXT_LAYERS_H_
