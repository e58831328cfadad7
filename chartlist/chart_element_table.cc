// The chart element table's rows and its lookup. Labels are written as the
// exact Shift-JIS bytes, with the readable text beside each row.
#include "chartlist/chart_element_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace chartlist {
namespace {

// Codes rise strictly from row to row; each opening bracket row is followed
// directly by its closing counterpart.
// clang-format off
constexpr ChartElement kChartElements[] = {
    {0x0100, "(\x8E\x6E) "},  // "(始) "
    {0x0200, "(\x8F\x49) "},  // "(終) "
    {0x0300, "[["},  // "[["
    {0x0301, "]]"},  // "]]"
    {0x0500, "[ "},  // "[ "
    {0x0501, " ]"},  // " ]"
    {0x0700, " ["},  // " ["
    {0x0701, "] "},  // "] "
    {0x0800, "\x81\xA0\x8D\x5C\x95\xB6\x92\xE8\x8B\x60\x95\x94 "},  // "□構文定義部 "
    {0x0900, "(\x92\x8A) "},  // "(抽) "
    {0x0B00, "\x81\xA0\x8A\xC2\x8B\xAB\x95\x94 "},  // "□環境部 "
    {0x0C00, "\x81\xA0\x83\x66\x81\x5B\x83\x5E\x95\x94 "},  // "□データ部 "
    {0x0D00, "\x81\xA0\x8E\xE8\x91\xB1\x82\xAB\x95\x94 "},  // "□手続き部 "
    {0x0E00, "\x81\xA0\x83\x75\x83\x8D\x83\x62\x83\x4E\x8A\x4A\x8E\x6E "},  // "□ブロック開始 "
    {0x0F00, "\x81\xA0\x83\x75\x83\x8D\x83\x62\x83\x4E\x8F\x49\x97\xB9 "},  // "□ブロック終了 "
    {0x1000, "\x81\xA4\x89\xBC\x88\xF8\x90\x94\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "▽仮引数宣言開始 "
    {0x1001, "\x81\xA4\x83\x74\x83\x40\x83\x43\x83\x8B\x8C\x60\x8E\xAE\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "▽ファイル形式宣言開始 "
    {0x1002, "\x81\xA4\x83\x56\x83\x58\x83\x65\x83\x80\x8A\xC2\x8B\xAB\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "▽システム環境宣言開始 "
    {0x1003, "\x81\xA4\x8D\xEC\x8B\xC6\x97\x70\x83\x66\x81\x5B\x83\x5E\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "▽作業用データ宣言開始 "
    {0x1004, "\x81\xA4\x93\xFC\x8F\x6F\x97\xCD\x8A\xC2\x8B\xAB\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "▽入出力環境宣言開始 "
    {0x1005, "\x81\xA4\x95\xF1\x8D\x90\x8F\x91\x8E\xAE\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "▽報告書式宣言開始 "
    {0x1006, "\x81\xA4\x92\xE8\x90\x94\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "▽定数宣言開始 "
    {0x1007, "\x81\xA4\x8A\xEE\x92\xEA\x95\xCF\x90\x94\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "▽基底変数宣言開始 "
    {0x1100, "\x81\xA2\x89\xBC\x88\xF8\x90\x94\x90\xE9\x8C\xBE\x8F\x49\x97\xB9 "},  // "△仮引数宣言終了 "
    {0x1101, "\x81\xA2\x83\x74\x83\x40\x83\x43\x83\x8B\x8C\x60\x8E\xAE\x90\xE9\x8C\xBE\x8F\x49\x97\xB9 "},  // "△ファイル形式宣言終了 "
    {0x1102, "\x81\xA2\x83\x56\x83\x58\x83\x65\x83\x80\x8A\xC2\x8B\xAB\x90\xE9\x8C\xBE\x8F\x49\x97\xB9 "},  // "△システム環境宣言終了 "
    {0x1103, "\x81\xA2\x8D\xEC\x8B\xC6\x97\x70\x83\x66\x81\x5B\x83\x5E\x90\xE9\x8C\xBE\x8F\x49\x97\xB9 "},  // "△作業用データ宣言終了 "
    {0x1104, "\x81\xA2\x93\xFC\x8F\x6F\x97\xCD\x8A\xC2\x8B\xAB\x90\xE9\x8C\xBE\x8F\x49\x97\xB9 "},  // "△入出力環境宣言終了 "
    {0x1105, "\x81\xA2\x95\xF1\x8D\x90\x8F\x91\x8E\xAE\x90\xE9\x8C\xBE\x8A\x4A\x8E\x6E "},  // "△報告書式宣言開始 "
    {0x1106, "\x81\xA2\x92\xE8\x90\x94\x90\xE9\x8C\xBE\x8F\x49\x97\xB9 "},  // "△定数宣言終了 "
    {0x1107, "\x81\xA2\x8A\xEE\x92\xEA\x95\xCF\x90\x94\x90\xE9\x8C\xBE\x8F\x49\x97\xB9 "},  // "△基底変数宣言終了 "
    {0x1400, "\x84\xA5[\x8D\x5C\x91\xA2\x91\xCC] "},  // "├[構造体] "
    {0x1600, "\x84\xA5[\x8B\xA4\x97\x70\x91\xCC] "},  // "├[共用体] "
    {0x1800, "\x84\xA5[\x97\xF1\x8B\x93] "},  // "├[列挙] "
    {0x1E00, "\x84\xA5\x94\xBB\x92\xE8\x81\x84- "},  // "├判定＞- "
    {0x1F00, "\x84\xA5\x91\x49\x91\xF0\x81\x84- "},  // "├選択＞- "
    {0x2000, "\x84\xA5\x95\xA1\x91\x49\x81\x84- "},  // "├複選＞- "
    {0x2100, "\x84\xA5\x84\x9F\x84\xA6-\x81\x40 "},  // "├─┬-　 "
    {0x2200, "\x84\xA5\x95\xC0\x97\xF1\x81\x84- "},  // "├並列＞- "
    {0x2300, "\x84\xA5\x95\x5D\x89\xBF\x81\x84- "},  // "├評価＞- "
    {0x2400, "\x84\xA5\x90\xD8\x91\xD6\x81\x84- "},  // "├切替＞- "
    {0x2500, "\x81\x9B- "},  // "○- "
    {0x2B00, "\x84\xA5\x94\xBD\x95\x9C\x81\x84- "},  // "├反復＞- "
    {0x2B01, "\x84\xA5\x94\xBD\x95\x9C\x81\x84- "},  // "├反復＞- "
    {0x2C00, "\x84\xA5\x91\x4F\x95\x9C\x81\x84- "},  // "├前復＞- "
    {0x2C02, "\x84\xA5\x91\x4F\x95\x9C\x81\x84- "},  // "├前復＞- "
    {0x2D00, "\x84\xA5\x8C\xE3\x95\x9C\x81\x84- "},  // "├後復＞- "
    {0x2D02, "\x84\xA5\x8C\xE3\x95\x9C\x81\x84- "},  // "├後復＞- "
    {0x2E00, "\x84\xA5\x8D\x58\x95\x9C\x81\x84- "},  // "├更復＞- "
    {0x2E01, "\x84\xA5\x8D\x58\x95\x9C\x81\x84- "},  // "├更復＞- "
    {0x2F00, "\x84\xA5\x8F\x49\x95\x9C\x81\x84- "},  // "├終復＞- "
    {0x3000, "\x84\xA5\x8C\x4A\x95\xD4\x81\x84- "},  // "├繰返＞- "
    {0x4A00, "\x84\xA5\x81\xA8 "},  // "├→ "
    {0x4B00, "\x81\x84  "},  // "＞  "
    {0x4C00, "\x84\xA7"},  // "┤"
    {0x4D00, "\x84\xA7"},  // "┤"
    {0x4E00, "\x84\xA5\x81\xA3 "},  // "├▲ "
    {0x4F00, "\x84\xA5\x81\xA5 "},  // "├▼ "
    {0x5000, "\x84\xA5>> "},  // "├>> "
    {0x5100, "\x81\xA5 "},  // "▼ "
    {0x5200, "\x84\xA5[\x96\xDA\x93\x49\x8C\xBE\x8C\xEA] "},  // "├[目的言語] "
    {0x5300, "\x84\xA5[\x97\x76\x96\xF1] "},  // "├[要約] "
    {0x5500, "\x84\xA5[["},  // "├[["
    {0x5501, "]]"},  // "]]"
    {0x5600, "\x84\xA5[ "},  // "├[ "
    {0x5601, " ]"},  // " ]"
    {0x5700, "\x84\xA5\x81\xA1 "},  // "├■ "
    {0x7100, "\x81\xA3 "},  // "▲ "
    {0x8200, "\x84\xA5\xA5\x94\xBB\x92\xE8\x81\x84- "},  // "├･判定＞- "
    {0x8300, "\x84\xA5\xA5\x91\x49\x91\xF0\x81\x84- "},  // "├･選択＞- "
    {0x8400, "\x81\x9A\x92\x8D\x8E\xDF\x8A\x4A\x8E\x6E "},  // "★注釈開始 "
    {0x8E00, "\x81\x9A\x92\x8D\x8E\xDF\x8F\x49\x97\xB9 "},  // "★注釈終了 "
    {0x9600, "\x84\xA5[ \x8E\xE6\x8D\x9E ] "},  // "├[ 取込 ] "
    {0xFE10, ""},  // (empty)
    {0xFE11, "\x84\xA0  "},  // "│  "
    {0xFE12, "\x84\xA5- "},  // "├- "
    {0xFE13, "\x84\xA8 "},  // "┴ "
    {0xFE15, ""},  // (empty)
    {0xFE16, ""},  // (empty)
    {0xFE17, "\x81\x9F\x81\x40"},  // "◆　"
    {0xFE18, "\x81\x9D "},  // "◎ "
    {0xFE19, "@SPECIFICATIONS@\x93\xFA\x96\x7B\x8C\xEA "},  // "@SPECIFICATIONS@日本語 "
    {kEndCode, ""},
};
// clang-format on

constexpr size_t kRowCount = std::size(kChartElements);

constexpr bool rows_rise_strictly() {
  for (size_t i = 1; i < kRowCount; ++i) {
    if (kChartElements[i - 1].code >= kChartElements[i].code) return false;
  }
  return true;
}
// The listing writes labels without looking for line ends in them.
constexpr bool no_label_holds_a_line_end() {
  for (const ChartElement& row : kChartElements) {
    for (const char c : row.label) {
      if (c == '\n') return false;
    }
  }
  return true;
}
static_assert(kRowCount == 83, "82 element rows and the end row");
static_assert(no_label_holds_a_line_end());
static_assert(rows_rise_strictly(), "the lookup relies on rising codes");
static_assert(kChartElements[kRowCount - 1].code == kEndCode);

// Every code's row, as its index plus one (0: no row), with the jump rule
// applied: one load per lookup, whatever the code. 64 KiB.
constexpr std::array<uint8_t, 0x10000> rows_by_code() {
  std::array<uint8_t, 0x10000> rows{};
  for (size_t i = 0; i + 1 < kRowCount; ++i)
    rows[kChartElements[i].code] = static_cast<uint8_t>(i + 1);
  for (const unsigned high : {0x4Cu, 0x4Du}) {
    for (unsigned low = 1; low < 0x100; ++low) rows[high << 8 | low] = rows[high << 8];
  }
  return rows;
}
constexpr std::array<uint8_t, 0x10000> kRowByCode = rows_by_code();
static_assert(kRowCount < 256, "row numbers plus one fit the index");

// Each row's label length, the bytes before its first NUL.
constexpr std::array<uint8_t, kRowCount> label_lengths() {
  std::array<uint8_t, kRowCount> lengths{};
  for (size_t i = 0; i < kRowCount; ++i) {
    uint8_t length = 0;
    while (length < sizeof kChartElements[i].label && kChartElements[i].label[length] != '\0') {
      ++length;
    }
    lengths[i] = length;
  }
  return lengths;
}
constexpr std::array<uint8_t, kRowCount> kLabelLengths = label_lengths();

// The opening bracket codes; each closes with the label of the next row.
constexpr uint16_t kBracketOpeningCodes[] = {0x0300, 0x0500, 0x0700, 0x5500, 0x5600};

}  // namespace

std::span<const ChartElement> chart_element_rows() { return kChartElements; }

const ChartElement* find_chart_element(uint16_t code) {
  const uint8_t row = kRowByCode[code];
  return row == 0 ? nullptr : &kChartElements[row - 1];
}

std::string_view label_of(const ChartElement& row) {
  const size_t index = static_cast<size_t>(&row - kChartElements);
  return std::string_view(row.label, kLabelLengths[index]);
}

bool opens_bracket(uint16_t code) {
  return std::find(std::begin(kBracketOpeningCodes), std::end(kBracketOpeningCodes), code) !=
         std::end(kBracketOpeningCodes);
}

size_t find_full_width_bar(std::string_view text) {
  // The pair's first byte is rare in element texts: jump from one to the next.
  for (size_t i = 0; i + 1 < text.size();) {
    const void* hit = std::memchr(text.data() + i, kFullWidthBar[0], text.size() - 1 - i);
    if (hit == nullptr) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    if (text[at + 1] == kFullWidthBar[1]) return at;
    i = at + 1;
  }
  return text.size();
}

std::string_view closing_bracket(const ChartElement& row) {
  if (row.code == kEndCode) return {};
  return std::string_view((&row)[1].label, kFullWidthBar.size());
}

bool substitute_closing_bracket(const ChartElement& row, std::span<char> text) {
  const std::string_view closing = closing_bracket(row);
  if (closing.empty()) return false;
  const size_t at = find_full_width_bar(std::string_view(text.data(), text.size()));
  if (at == text.size()) return false;
  text[at] = closing[0];
  text[at + 1] = closing[1];
  return true;
}

}  // namespace chartlist
