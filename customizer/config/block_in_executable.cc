// The label search over pieces, the parts of a block in pieces, and the
// first bytes of a DOS executable.
#include "customizer/config/block_in_executable.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_search.h"

namespace customizer {
namespace {

// Bytes of a label that can lie in one piece while the rest lies in the next.
constexpr size_t kSeamSize = kLabelSize - 1;
static_assert(2 * kSeamSize <= kConfigBlockSize);

// The first two bytes DOS runs a file as an executable for.
constexpr uint8_t kDosExecutableStarts[][2] = {{'M', 'Z'}, {'Z', 'M'}};

}  // namespace

bool is_dos_executable_start(std::span<const uint8_t> start) {
  if (start.size() < 2) return false;
  return std::any_of(
      std::begin(kDosExecutableStarts), std::end(kDosExecutableStarts),
      [&](const uint8_t(&row)[2]) { return start[0] == row[0] && start[1] == row[1]; });
}

bool find_block_label(std::span<const uint8_t> bytes, size_t* offset) {
  if (bytes.size() < kLabelSize) return false;
  const uint8_t* const data = bytes.data();
  // Candidates start with the label's first two bytes and leave room for the rest.
  const uint8_t* const end = data + (bytes.size() - kLabelSize) + 2;
  for (const uint8_t* p = data;
       (p = platform::find_byte_pair(p, end, kBlockLabel[0], kBlockLabel[1])) != nullptr; ++p) {
    if (p[2] == kBlockLabel[2] && p[3] == kBlockLabel[3] &&
        std::memcmp(p, kBlockLabel, kLabelSize) == 0) {
      *offset = static_cast<size_t>(p - data);
      return true;
    }
  }
  return false;
}

void BlockSearch::add(std::span<const uint8_t> piece) {
  const uint64_t base = next_offset_;
  next_offset_ += piece.size();
  size_t from = 0;  // where the block goes on in this piece
  if (!found_) {
    if (piece.empty()) return;
    // A label that starts in the previous piece comes before any in this one.
    uint8_t* const seam = area_.data();
    const size_t head = std::min(kSeamSize, piece.size());
    std::memcpy(seam + carried_, piece.data(), head);
    size_t at = 0;
    if (carried_ != 0 && find_block_label({seam, carried_ + head}, &at)) {
      label_offset_ = base - carried_ + at;
      gathered_ = carried_ - at;
      std::memmove(seam, seam + at, gathered_);
    } else if (find_block_label(piece, &at)) {
      label_offset_ = base + at;
      gathered_ = 0;
      from = at;
    } else {
      // The last bytes so far are carried, also from a piece shorter than them.
      const size_t keep = std::min(kSeamSize, carried_ + piece.size());
      if (piece.size() >= keep) {
        std::memcpy(seam, piece.data() + piece.size() - keep, keep);
      } else {
        std::memmove(seam, seam + carried_ + head - keep, keep);
      }
      carried_ = keep;
      return;
    }
    found_ = true;
  }
  // The block's bytes in this piece.
  const size_t here =
      static_cast<size_t>(std::min<uint64_t>(piece.size() - from, kConfigBlockSize - gathered_));
  std::memcpy(area_.data() + gathered_, piece.data() + from, here);
  gathered_ += here;
}

BlockPart block_part(const ConfigBlock& block, uint64_t label_offset, uint64_t piece_offset,
                     uint64_t piece_size) {
  const uint64_t block_end =
      label_offset > UINT64_MAX - kConfigBlockSize ? UINT64_MAX : label_offset + kConfigBlockSize;
  const uint64_t piece_end =
      piece_size > UINT64_MAX - piece_offset ? UINT64_MAX : piece_offset + piece_size;
  const uint64_t begin = std::max(label_offset, piece_offset);
  const uint64_t end = std::min(block_end, piece_end);
  if (begin >= end) return {};
  return {begin - piece_offset, std::span<const uint8_t>(block.bytes)
                                    .subspan(static_cast<size_t>(begin - label_offset),
                                             static_cast<size_t>(end - begin))};
}

size_t lay_block(const ConfigBlock& block, uint64_t label_offset, uint64_t piece_offset,
                 std::span<uint8_t> piece) {
  const BlockPart part = block_part(block, label_offset, piece_offset, piece.size());
  if (!part.bytes.empty()) {
    std::memcpy(piece.data() + part.at, part.bytes.data(), part.bytes.size());
  }
  return part.bytes.size();
}

}  // namespace customizer
