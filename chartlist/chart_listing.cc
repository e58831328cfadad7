// The converter: the dump's name, the header test, the records, and the
// level prefixes and depth rule that draw the nesting.
#include "chartlist/chart_listing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>

#include "chartlist/chart_element_table.h"
#include "diskimage/image_file.h"
#include "diskimage/image_file_name.h"
#include "platform/file_identity.h"
#include "platform/path_search.h"
#include "platform/shift_jis.h"

namespace chartlist {
namespace {

using platform::DosTextReader;
using platform::DosTextWriter;

constexpr int kEnd = DosTextReader::kEnd;

// The header signature: characters 9 to 12 of the last header word.
constexpr std::string_view kSignature = "FE10";
constexpr size_t kSignatureOffset = 8;

// Digits of the two hexadecimal fields that open a record.
constexpr size_t kFirstFieldDigits = 8;
constexpr size_t kCodeDigits = 4;

// Bytes after the code that are skipped before the element text.
constexpr size_t kSkippedBytes = 4;

// The piece of an element text handled at once; longer texts pass in pieces.
constexpr size_t kLineArea = 256;

// Level prefixes, four bytes each.
constexpr std::string_view kOrdinaryLevel = "\x84\xA0  ";       // "│  "
constexpr std::string_view kCrossedLevel = "\x84\xA9\x84\x9F";  // "┼─", inside a jump

// Jump elements: the high byte of their code (the low byte is the jump
// distance) and the prefix of the level they jump to.
struct JumpKind {
  uint8_t high_byte;
  std::string_view target_prefix;
};
constexpr JumpKind kJumpKinds[] = {
    {0x4C, "\x84\xA0\x81\xA9"},  // "│←"
    {0x4D, "\x84\xA0\x81\xA3"},  // "│▲"
};

// The depth rule: codes that open a nested group and the one that closes
// it; every other code leaves the depth as it is.
struct DepthChange {
  uint16_t code;
  int change;
};
constexpr DepthChange kDepthChanges[] = {
    {0x1400, +1}, {0x1600, +1}, {0x1800, +1}, {0x1E00, +1}, {0x1F00, +1}, {0x2000, +1},
    {0x2100, +1}, {0x2200, +1}, {0x2300, +1}, {0x2400, +1}, {0x2B00, +1}, {0x2C00, +1},
    {0x2C02, +1}, {0x2D00, +1}, {0x2D02, +1}, {0x2E00, +1}, {0x2F00, +1}, {0x3000, +1},
    {0x5200, +1}, {0x5300, +1}, {0x8200, +1}, {0x8300, +1}, {0xFE13, -1},
};

// Every code's depth change, one load per record. 64 KiB.
constexpr std::array<int8_t, 0x10000> depth_changes_by_code() {
  std::array<int8_t, 0x10000> changes{};
  for (const DepthChange& change : kDepthChanges) {
    changes[change.code] = static_cast<int8_t>(change.change);
  }
  return changes;
}
constexpr std::array<int8_t, 0x10000> kDepthChangeByCode = depth_changes_by_code();

// White space between the words and fields of a dump: blank, tab and the
// line end, which the reader gives as LF (a CR LF pair, or a lone LF). A
// lone CR is no line end in DOS text, and so no white space; nor are VT and
// FF.
constexpr bool is_white(int c) { return c == ' ' || c == '\t' || c == '\n'; }

// Each byte's value as a hexadecimal digit, -1 for any other byte: one load
// per byte of the fields.
constexpr std::array<int8_t, 256> hex_digit_values() {
  std::array<int8_t, 256> values{};
  for (int c = 0; c < 256; ++c) {
    values[static_cast<size_t>(c)] = static_cast<int8_t>(c >= '0' && c <= '9'   ? c - '0'
                                                         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                                : -1);
  }
  return values;
}
constexpr std::array<int8_t, 256> kHexDigitValues = hex_digit_values();

constexpr int hex_digit_value(int c) {
  return c >= 0 && c < 256 ? kHexDigitValues[static_cast<size_t>(c)] : -1;
}

// What ends a directory or drive part of a path on any of the hosts the
// dumps come from: "/", "\" and ":".
constexpr bool is_path_separator(uint8_t byte) {
  return byte == '/' || byte == '\\' || byte == ':';
}

void skip_white(DosTextReader* dump) {
  while (is_white(dump->peek())) dump->get();
}

// Skips the rest of the line, its line end included.
void skip_line(DosTextReader* dump) {
  for (int c = dump->get(); c != kEnd && c != '\n'; c = dump->get()) {
  }
}

enum class FieldRead { kRead, kNoDigit, kInputEnded };

// After any white space, up to `max_digits` hexadecimal digits. A character
// that is no digit is left unread.
FieldRead read_hex_field(size_t max_digits, DosTextReader* dump, uint32_t* value) {
  skip_white(dump);
  if (dump->peek() == kEnd) return FieldRead::kInputEnded;
  uint32_t number = 0;
  size_t digits = 0;
  for (; digits < max_digits; ++digits) {
    const int digit = hex_digit_value(dump->peek());
    if (digit < 0) break;
    dump->get();
    number = number << 4 | static_cast<uint32_t>(digit);
  }
  if (digits == 0) return FieldRead::kNoDigit;
  *value = number;
  return FieldRead::kRead;
}

const JumpKind* find_jump_kind(uint16_t code) {
  const unsigned high = code >> 8;
  for (const JumpKind& kind : kJumpKinds) {
    if (kind.high_byte == high) return &kind;
  }
  return nullptr;
}

// Sixteen copies of a level prefix: runs of equal prefixes go out in pieces
// of one fixed size, which the compiler copies as a few moves, and most
// lines need one piece.
constexpr unsigned kLevelsPerPiece = 16;
using LevelPiece = std::array<char, kLevelsPerPiece * kOrdinaryLevel.size()>;

constexpr LevelPiece level_piece(std::string_view prefix) {
  LevelPiece piece{};
  for (size_t i = 0; i < piece.size(); ++i) piece[i] = prefix[i % prefix.size()];
  return piece;
}
constexpr LevelPiece kOrdinaryPiece = level_piece(kOrdinaryLevel);
constexpr LevelPiece kCrossedPiece = level_piece(kCrossedLevel);
static_assert(kCrossedLevel.size() == kOrdinaryLevel.size());

// `count` copies of the prefix that `piece` repeats, put in whole pieces: the
// last may run up to one piece past the prefixes' end, in the room reserved.
constexpr unsigned kLevelsPerReserve = 1024;

void write_levels(const LevelPiece& piece, unsigned count, DosTextWriter* listing) {
  while (count > 0) {
    const unsigned part = count < kLevelsPerReserve ? count : kLevelsPerReserve;
    const size_t size = size_t{part} * kOrdinaryLevel.size();
    char* room = listing->reserve(size + piece.size());
    if (room == nullptr) return;  // the writer has failed; nothing more goes out
    char* const end = room + size;
    for (char* at = room; at < end; at += piece.size()) std::memcpy(at, piece.data(), piece.size());
    listing->commit(size);
    count -= part;
  }
}

// One prefix per level, outermost first. A jump element whose distance
// reaches an open level draws its arrow there and crosses the levels inside.
void write_level_prefixes(uint16_t code, uint16_t depth, DosTextWriter* listing) {
  const JumpKind* jump = find_jump_kind(code);
  const unsigned distance = code & 0xFFu;
  if (jump == nullptr || distance == 0 || distance > depth) {
    write_levels(kOrdinaryPiece, depth, listing);
    return;
  }
  const unsigned target = depth - distance;
  write_levels(kOrdinaryPiece, target, listing);
  listing->write_plain(jump->target_prefix);
  write_levels(kCrossedPiece, distance - 1, listing);
}

// Writes the rest of the record's line, less its first four bytes, through
// its line end; a rest too short for those bytes still gives its line end.
// For an opening bracket, `bracket_row` is its row and the first "｜" of the
// text closes it. A text longer than the line area passes in pieces; a lead
// byte of "｜" at the end of a piece is held back for the next one, so the
// pair is found across the cut.
void copy_element_text(const ChartElement* bracket_row, DosTextReader* dump,
                       DosTextWriter* listing) {
  for (size_t skipped = 0; skipped < kSkippedBytes; ++skipped) {
    const int c = dump->peek();
    if (c == kEnd || c == '\n') break;
    dump->get();
  }
  char area[kLineArea];
  size_t held = 0;
  bool bracket_open = bracket_row != nullptr;
  while (!listing->failed()) {
    const size_t size = held + dump->read_line(area + held, sizeof area - held);
    const bool line_done = size < sizeof area || area[size - 1] == '\n';
    held = 0;
    if (bracket_open) {
      if (substitute_closing_bracket(*bracket_row, std::span<char>(area, size))) {
        bracket_open = false;
      } else if (!line_done && area[size - 1] == kFullWidthBar[0]) {
        held = 1;
      }
    }
    // read_line stops after the first LF, so only the piece's last byte can be one.
    const std::string_view piece(area, size - held);
    if (!piece.empty() && piece.back() == '\n') {
      listing->write_plain(piece.substr(0, piece.size() - 1));
      listing->put('\n');
    } else {
      listing->write_plain(piece);
    }
    if (line_done) return;
    if (held != 0) area[0] = area[size - 1];
  }
}

// One record whose code has been read: prefixes, depth, label, text.
void convert_record(uint16_t code, uint16_t* depth, DosTextReader* dump, DosTextWriter* listing) {
  write_level_prefixes(code, *depth, listing);
  *depth = next_depth(code, *depth);
  const ChartElement* row = find_chart_element(code);
  if (row == nullptr) {
    skip_line(dump);  // a code without a row leaves its prefixes only
    return;
  }
  listing->write_plain(label_of(*row));  // labels hold no line end
  copy_element_text(opens_bracket(code) ? row : nullptr, dump, listing);
}

// The row's label, then `text` (which holds no LF) with its first "｜"
// closing the bracket when `bracket` is set, then the line end. Put in one
// reserved room when it fits: the label goes as all the bytes of its row's
// field, and the room allows for that.
void write_label_and_text(const ChartElement& row, bool bracket, std::string_view text,
                          DosTextWriter* listing) {
  const std::string_view label = label_of(row);
  const size_t bar = bracket ? find_full_width_bar(text) : text.size();
  const std::string_view closing = bar == text.size() ? std::string_view() : closing_bracket(row);
  char* room = listing->reserve(sizeof row.label + text.size() + 2);
  if (room == nullptr) {  // a text longer than the buffer, or a failed writer
    listing->write_plain(label);
    listing->write_plain(text.substr(0, bar));
    listing->write_plain(closing);
    listing->write_plain(text.substr(std::min(text.size(), bar + closing.size())));
    listing->put('\n');
    return;
  }
  std::memcpy(room, row.label, sizeof row.label);
  char* at = room + label.size();
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  if (!closing.empty()) std::memcpy(at + bar, closing.data(), closing.size());
  at += text.size();
  at[0] = '\r';
  at[1] = '\n';
  listing->commit(static_cast<size_t>(at + 2 - room));
}

// After any white space in the bytes up to `end`, up to `max_digits`
// hexadecimal digits from `*at` on. The bytes are as they stand in the input,
// so a CR is white space only as the first byte of a CR LF pair. False when
// there is no digit or the bytes end first: the field may go on in bytes not
// yet buffered.
template <size_t kMaxDigits>
bool parse_buffered_field(const uint8_t** at, const uint8_t* end, uint32_t* value) {
  static_assert(kMaxDigits <= 8, "the field fits 32 bits");
  const uint8_t* p = *at;
  while (p != end && (is_white(*p) || (*p == '\r' && p + 1 != end && p[1] == '\n'))) ++p;
  size_t digits = 0;
  uint32_t number = 0;
  if (static_cast<size_t>(end - p) > kMaxDigits) {
    // All the field's places at once, without a branch per byte: the value
    // of every place (bits past the digits are shifted out below) and where
    // the first byte that is no digit stands.
    uint64_t all = 0;
    unsigned no_digit = 1u << kMaxDigits;
    for (size_t i = 0; i < kMaxDigits; ++i) {
      const int digit = kHexDigitValues[p[i]];
      all = all << 4 | static_cast<uint64_t>(digit & 0xF);
      no_digit |= static_cast<unsigned>(digit < 0) << i;
    }
    digits = static_cast<size_t>(std::countr_zero(no_digit));
    number = static_cast<uint32_t>(all >> (4 * (kMaxDigits - digits)));
  } else {
    for (; digits < kMaxDigits && p + digits != end; ++digits) {
      const int digit = kHexDigitValues[p[digits]];
      if (digit < 0) break;
      number = number << 4 | static_cast<uint32_t>(digit);
    }
  }
  p += digits;
  if (digits == 0 || p == end) return false;
  *at = p;
  *value = number;
  return true;
}

}  // namespace

bool convert_buffered_record(uint16_t* depth, DosTextReader* dump, DosTextWriter* listing) {
  const std::span<const uint8_t> bytes = dump->buffered();
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  uint32_t first_field = 0;  // read and not used
  uint32_t code = 0;
  if (!parse_buffered_field<kFirstFieldDigits>(&p, end, &first_field) ||
      !parse_buffered_field<kCodeDigits>(&p, end, &code)) {
    return false;
  }
  const size_t rest = static_cast<size_t>(end - p);
  const auto* line_end = static_cast<const uint8_t*>(std::memchr(p, '\n', rest));
  if (line_end == nullptr) return false;

  const uint16_t element = static_cast<uint16_t>(code);
  write_level_prefixes(element, *depth, listing);
  *depth = next_depth(element, *depth);
  if (const ChartElement* row = find_chart_element(element)) {
    const uint8_t* text_end = line_end;
    if (text_end != p && text_end[-1] == '\r') --text_end;
    const uint8_t* text = p + std::min(kSkippedBytes, static_cast<size_t>(text_end - p));
    write_label_and_text(
        *row, opens_bracket(element),
        std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(text_end - text)),
        listing);
  }
  dump->consume(static_cast<size_t>(line_end + 1 - bytes.data()));
  return true;
}

bool convert_next_record(uint16_t* depth, DosTextReader* dump, DosTextWriter* listing) {
  uint32_t first_field = 0;  // read and not used
  uint32_t code = 0;
  FieldRead read = read_hex_field(kFirstFieldDigits, dump, &first_field);
  if (read == FieldRead::kRead) read = read_hex_field(kCodeDigits, dump, &code);
  if (read == FieldRead::kInputEnded) return false;
  if (read == FieldRead::kNoDigit) {
    skip_line(dump);  // a record without its fields writes nothing
    return true;
  }
  convert_record(static_cast<uint16_t>(code), depth, dump, listing);
  return true;
}

uint16_t next_depth(uint16_t code, uint16_t depth) {
  const int next = depth + kDepthChangeByCode[code];
  return next < 0 || next > UINT16_MAX ? depth : static_cast<uint16_t>(next);
}

DumpKind dump_kind_for_mode(std::string_view mode) {
  if (!mode.empty() && mode[0] == '1') return {"TMP", 4};
  return {"YAC", 1};
}

void make_dump_name(std::string_view base, std::string_view extension, std::string* name) {
  size_t cut = base.size();
  for (size_t i = 0; i < base.size();) {
    const uint8_t byte = static_cast<uint8_t>(base[i]);
    if (platform::is_sjis_lead_byte(byte)) {
      i += 2;  // the trail byte is part of the character; a lead byte at the end stops the walk
      continue;
    }
    if (byte == '.') cut = i;
    // A "." in a directory or drive part is not the extension's.
    if (is_path_separator(byte)) cut = base.size();
    ++i;
  }
  name->assign(base.substr(0, cut));
  name->push_back('.');
  name->append(extension);
}

bool read_header(int header_words, DosTextReader* dump) {
  bool passes = false;
  for (int word = 0; word < header_words; ++word) {
    skip_white(dump);
    if (dump->peek() == kEnd) break;
    // A word of any length: only its length and its signature characters count.
    char signature[kSignature.size()] = {};
    size_t length = 0;
    for (int c = dump->peek(); c != kEnd && !is_white(c); c = dump->peek()) {
      dump->get();
      if (length >= kSignatureOffset && length < kSignatureOffset + kSignature.size()) {
        signature[length - kSignatureOffset] = static_cast<char>(c);
      }
      ++length;
    }
    passes = length >= kSignatureOffset + kSignature.size() &&
             std::string_view(signature, sizeof signature) == kSignature;
  }
  return passes;
}

ListingResult convert_chart_dump(int header_words, DosTextReader* dump, DosTextWriter* listing) {
  if (!read_header(header_words, dump)) {
    return dump->failed() ? ListingResult::kReadFailed : ListingResult::kBadHeader;
  }
  uint16_t depth = 0;
  while (!listing->failed()) {
    if (convert_buffered_record(&depth, dump, listing)) continue;
    if (!convert_next_record(&depth, dump, listing)) break;  // any other record
  }
  if (dump->failed()) return ListingResult::kReadFailed;
  if (listing->failed()) return ListingResult::kWriteFailed;
  return ListingResult::kOk;
}

ListingResult run_chart_listing(const char* base, const char* output, const char* mode,
                                ListingRun* run, platform::CodePage932* converter) {
  *run = {};
  if (base == nullptr || output == nullptr) return ListingResult::kMissingArgument;
  const DumpKind kind = dump_kind_for_mode(mode == nullptr ? "" : mode);
  std::string tried;
  make_dump_name(base, kind.extension, &tried);
  // A dump inside a disk image: the extension goes to the last part of the
  // path inside, as typed and converted.
  const bool in_image = diskimage::names_file_in_image(tried);
  diskimage::ImageFileName image_name;
  if (in_image) {
    image_name = diskimage::image_file_name(base, converter);
    make_dump_name(std::string(image_name.path), kind.extension, &image_name.path);
    run->dump_name = diskimage::image_file_shown(image_name);
    run->dump_readable = diskimage::image_file_readable(image_name, converter);
    run->image_name = image_name.image;
    if (image_name.located == platform::Located::kAmbiguous) {
      run->image_name = image_name.image_path;
      run->another_name = image_name.another;
      return ListingResult::kAmbiguousImage;
    }
  } else if (platform::locate_in_own_folder(tried, &run->dump_name, &run->another_name) ==
             platform::Located::kAmbiguous) {
    // Found as DOS would find it, whatever the letter case of its name.
    return ListingResult::kAmbiguousDump;
  }

  // Standard output is written directly; taken first, so that a closed one
  // is told as such and not mistaken for the dump that an open gives its
  // number.
  const bool to_standard_output = names_standard_output(output);
  platform::File standard_output;
  if (to_standard_output) {
    if (const int error = platform::duplicate_standard_output(&standard_output)) {
      run->error_number = error;
      return ListingResult::kOutputNotOpened;
    }
  }
  platform::DosTextReader dump;
  diskimage::ImageFile image;
  if (in_image) {
    run->image_result = image.open(image_name);
    if (!run->image_result.ok()) {
      run->partitions = image.image().partitions;
      return ListingResult::kImageFailed;
    }
    if (const int error = dump.open_pieces(image.pieces())) {
      run->error_number = error;
      return ListingResult::kInputNotOpened;
    }
  } else {
    bool regular = false;
    if (const int error = dump.open(run->dump_name.c_str(), &regular)) {
      run->error_number = error;
      return ListingResult::kInputNotOpened;
    }
    if (!regular) return ListingResult::kDumpNotRegular;
  }
  // Never a listing in place of the dump itself, nor of the image that holds
  // it. A listing that does not exist yet, or cannot be asked about (a pipe
  // on Windows), is not the dump.
  const platform::File& read_from = in_image ? image.image_file() : dump.file();
  if (to_standard_output ? platform::is_same_file(read_from, standard_output)
                         : platform::is_same_file(read_from, output)) {
    return in_image ? ListingResult::kImageHoldsDump : ListingResult::kSameFile;
  }
  // The listing is written beside the old one, which it replaces only once
  // it is whole: a failed run leaves the old listing as it was.
  platform::DosTextWriter listing;
  if (to_standard_output) {
    listing.open_direct(std::move(standard_output));
  } else if (const int error = listing.open(output)) {
    run->error_number = error;
    run->made_up_file = listing.made_up_file();
    return ListingResult::kOutputNotOpened;
  }
  const ListingResult result = convert_chart_dump(kind.header_words, &dump, &listing);
  if (result != ListingResult::kOk) {
    run->error_number =
        result == ListingResult::kReadFailed ? dump.error_number() : listing.error_number();
    listing.abandon();
    return result;
  }
  if (const int error = listing.close()) {
    run->error_number = error;
    run->made_up_file = listing.made_up_file();
    run->listing_kept = listing.text_kept();
    return ListingResult::kWriteFailed;
  }
  return ListingResult::kOk;
}

}  // namespace chartlist
