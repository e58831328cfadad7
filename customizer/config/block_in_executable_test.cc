// Tests of where a block stands in an executable's bytes: the first bytes
// of a DOS executable, the first whole
// label within bytes, the label search over pieces of every size (a label
// across their boundaries, in part before the real one, near the end), and
// the parts of a block laid into pieces.
#include "customizer/config/block_in_executable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

std::vector<uint8_t> label_bytes(size_t count = kLabelSize) {
  return std::vector<uint8_t>(kBlockLabel, kBlockLabel + count);
}

TEST(DosExecutableStartTest, MzOrZmOnly) {
  static const struct {
    std::string_view start;
    bool dos;
  } kCases[] = {
      {"MZ\x90", true}, {"ZM", true}, {"mz", false}, {"MM", false},
      {"ZZ", false},    {"M", false}, {"", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start);
    const std::span<const uint8_t> start(reinterpret_cast<const uint8_t*>(c.start.data()),
                                         c.start.size());
    EXPECT_EQ(c.dos, is_dos_executable_start(start));
  }
}

TEST(FindBlockLabelTest, FirstWholeLabel) {
  const std::vector<uint8_t> label = label_bytes();
  std::vector<uint8_t> cfg_only(kBlockLabel, kBlockLabel + 6);  // "ＣＦＧ" alone
  cfg_only.push_back('X');
  std::vector<uint8_t> four_then_other(kBlockLabel, kBlockLabel + 4);
  four_then_other.push_back(0x82);
  std::vector<uint8_t> no_nul(kBlockLabel, kBlockLabel + 10);
  no_nul.push_back('!');

  static const struct {
    const char* what;
    std::vector<std::pair<size_t, const std::vector<uint8_t>*>> pieces;
    size_t size;
    bool found;
    size_t offset;
  } kCases[] = {
      {"at the start", {{0, &label}}, 40, true, 0},
      {"nothing", {}, 40, false, 0},
      {"two labels: the first", {{70, &label}, {5, &label}}, 100, true, 5},
      {"ＣＦＧ alone, then the label", {{3, &cfg_only}, {20, &label}}, 40, true, 20},
      {"the first four bytes, then the label", {{0, &four_then_other}, {4, &label}}, 40, true, 4},
      {"overlapping start", {{0, &four_then_other}, {2, &label}}, 40, true, 2},
      {"label without its NUL", {{9, &no_nul}}, 40, false, 0},
      {"ending at the last byte", {{29, &label}}, 40, true, 29},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes(c.size, 'x');
    for (const auto& [at, piece] : c.pieces) place_bytes(&bytes, at, *piece);
    size_t offset = 999;
    EXPECT_EQ(c.found, find_block_label(bytes, &offset));
    if (c.found) {
      EXPECT_EQ(c.offset, offset);
    }
    // Cut one byte short, a label at the very end is no longer whole.
    if (c.found && c.offset + kLabelSize == c.size) {
      EXPECT_FALSE(find_block_label(std::span(bytes).first(c.size - 1), &offset));
    }
  }
}

// The search over any cut into pieces finds what a search of the whole
// finds: the first label, and the block's bytes behind it up to the end.
TEST(BlockSearchTest, EveryPieceSizeFindsTheFirstLabelAndItsBlock) {
  std::vector<uint8_t> block(kConfigBlockSize);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + 1);
  std::copy(kBlockLabel, kBlockLabel + kLabelSize, block.begin());
  static const struct {
    const char* what;
    std::vector<std::pair<size_t, std::vector<uint8_t>>> placed;
    size_t size;
  } kCases[] = {
      {"no label", {{30, label_bytes(10)}}, 9000},
      {"early", {{3, block}}, 9000},
      {"the block cut by the end", {{200, block}}, 300},
      {"a label's start, then the label", {{95, label_bytes(6)}, {101, block}}, 10000},
      {"two: the first", {{40, block}, {4000, label_bytes()}}, 12000},
      {"only the label", {{17, label_bytes()}}, 28},
  };
  for (const auto& c : kCases) {
    std::vector<uint8_t> bytes(c.size, 0x82);  // a lead byte, as the label's
    for (const auto& [at, placed] : c.placed) place_bytes(&bytes, at, placed);
    bytes.resize(c.size);
    size_t offset = 0;
    const bool label = find_block_label(bytes, &offset);
    const size_t block_size = label ? std::min(kConfigBlockSize, bytes.size() - offset) : 0;
    for (const size_t piece : {1u, 2u, 5u, 10u, 11u, 12u, 97u, 4096u, 100000u}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      uint8_t area[kConfigBlockSize];
      BlockSearch search(area);
      for (size_t at = 0; at < bytes.size(); at += piece) {
        search.add(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
      }
      ASSERT_EQ(label, search.found());
      if (!label) continue;
      EXPECT_EQ(offset, search.label_offset());
      EXPECT_TRUE(
          std::ranges::equal(std::span(bytes).subspan(offset, block_size), search.gathered()));
      EXPECT_EQ(kConfigBlockSize - block_size, search.rest().size());
    }
  }
}

// Laid into pieces of any size, at any offset of the executable, the block's
// parts are the block; pieces that do not meet it get nothing.
TEST(BlockPartTest, PiecesTogetherHoldTheBlockAtItsLabel) {
  ConfigBlock block;
  for (size_t i = 0; i < kConfigBlockSize; ++i) block.bytes[i] = static_cast<uint8_t>(i * 13 + 5);
  for (const uint64_t label : {uint64_t{0}, uint64_t{4095}, uint64_t{1} << 33}) {
    for (const size_t piece : {1u, 512u, 4096u, 9000u}) {
      SCOPED_TRACE(std::to_string(label) + " in pieces of " + std::to_string(piece));
      // The executable's bytes from a piece before the block to one after it.
      const uint64_t first = label / piece * piece - (label >= piece ? piece : 0);
      std::vector<uint8_t> image(kConfigBlockSize + 3 * piece, 0xEE);
      size_t laid = 0;
      for (size_t at = 0; at < image.size(); at += piece) {
        laid += lay_block(block, label, first + at, std::span(image).subspan(at, piece));
      }
      EXPECT_EQ(kConfigBlockSize, laid);
      std::vector<uint8_t> expected(image.size(), 0xEE);
      place_bytes(&expected, static_cast<size_t>(label - first), block.bytes);
      EXPECT_EQ(expected, image);
    }
  }
  // One piece that holds every offset holds the whole block at the label.
  const BlockPart whole = block_part(block, 4095, 0, UINT64_MAX);
  EXPECT_EQ(4095u, whole.at);
  EXPECT_EQ(kConfigBlockSize, whole.bytes.size());
}

}  // namespace
}  // namespace customizer
