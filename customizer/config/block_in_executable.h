// Where a configuration block stands in the viewer executable's bytes. The
// search for its label takes the executable in pieces, in order from its
// first byte, and carries the last bytes of each piece to the next, so that
// a label across a boundary is found and memory stays the same for any
// size; behind the label it gathers the block's bytes. The laying of a block
// gives each piece of the executable that a writer writes (the whole file
// as one piece, or the clusters of a disk image) the part of the block that
// falls in it. Whether the bytes begin as a DOS executable is told here too.
// No file is read or written here.
#ifndef CUSTOMIZER_BLOCK_IN_EXECUTABLE_H_
#define CUSTOMIZER_BLOCK_IN_EXECUTABLE_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "customizer/config/config_block.h"
#include "customizer/config/config_layout.h"

namespace customizer {

// Whether `start`, an executable's first bytes, begin as a DOS executable
// does: "MZ", or "ZM" as DOS takes too.
bool is_dos_executable_start(std::span<const uint8_t> start);

// The offset of the first block label that lies whole within `bytes`, or
// false when there is none.
bool find_block_label(std::span<const uint8_t> bytes, size_t* offset);

class BlockSearch {
 public:
  // `area` (the caller's, kConfigBlockSize bytes) holds the seam between two
  // pieces while the label is looked for, and then the block's bytes.
  explicit BlockSearch(std::span<uint8_t, kConfigBlockSize> area) : area_(area) {}
  BlockSearch(const BlockSearch&) = delete;
  BlockSearch& operator=(const BlockSearch&) = delete;

  // Takes the next piece of the executable. Until the first label is found
  // the piece is searched; from then on the block's bytes in it are
  // gathered, up to the block's size.
  void add(std::span<const uint8_t> piece);

  bool found() const { return found_; }
  // REQUIRES: found().
  uint64_t label_offset() const { return label_offset_; }
  // The block's bytes gathered so far, from the label's first byte on.
  std::span<const uint8_t> gathered() const { return area_.first(gathered_); }
  // The room for the rest of the block: a caller may read the executable's
  // next bytes straight into it and then say how many with took().
  std::span<uint8_t> rest() { return area_.subspan(gathered_); }
  void took(size_t count) { gathered_ += count; }

 private:
  std::span<uint8_t, kConfigBlockSize> area_;
  uint64_t next_offset_ = 0;  // where the next piece starts in the executable
  size_t carried_ = 0;        // the previous piece's last bytes, at the start of area_
  bool found_ = false;
  uint64_t label_offset_ = 0;
  size_t gathered_ = 0;
};

// The part of a block laid at `label_offset` that falls within the piece of
// the executable at [piece_offset, piece_offset + piece_size): where it
// starts within the piece, and the block's bytes that go there (none when
// the two do not meet).
struct BlockPart {
  uint64_t at = 0;
  std::span<const uint8_t> bytes;
};
BlockPart block_part(const ConfigBlock& block, uint64_t label_offset, uint64_t piece_offset,
                     uint64_t piece_size);

// Lays that part of `block` into the piece's bytes; returns how many.
size_t lay_block(const ConfigBlock& block, uint64_t label_offset, uint64_t piece_offset,
                 std::span<uint8_t> piece);

}  // namespace customizer

#endif  // CUSTOMIZER_BLOCK_IN_EXECUTABLE_H_
