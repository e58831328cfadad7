// Reads bytes handed on in pieces (platform/byte_pieces.h) as DOS text: a
// CR LF pair reads as one LF, also where a piece boundary falls between
// them, a lone CR stays as it is, and a Ctrl-Z byte (0x1A) ends the input.
// No host call: a file's pieces come from its holder (platform/file_pieces.h,
// or the DosTextReader over them).
#ifndef PLATFORM_DOS_TEXT_H_
#define PLATFORM_DOS_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/byte_pieces.h"

namespace platform {

class DosText {
 public:
  static constexpr int kEnd = -1;  // get()/peek() at the end of the input or after an error

  DosText() = default;
  DosText(const DosText&) = delete;
  DosText& operator=(const DosText&) = delete;

  // Reads `pieces` from their first byte on (nothing is read yet).
  void start(BytePieces pieces);
  // Reads the input again from its first byte, as if just started. Returns 0
  // or the error number.
  int rewind();
  // Fetches the first piece now rather than at the first read, so that
  // buffered() shows it at once (as bytes in memory are at hand at once).
  void fetch_first();

  // The next byte of the text, or kEnd.
  int get() {
    if (pos_ == limit_ && !refill()) return kEnd;
    const uint8_t byte = data_[pos_];
    if (byte == 0x0D) return get_after_cr();
    if (byte == 0x1A) return stop_at_ctrl_z();
    ++pos_;
    return byte;
  }

  // The byte that get() would give next, without taking it.
  int peek() {
    if (pos_ < limit_ && data_[pos_] != 0x0D && data_[pos_] != 0x1A) return data_[pos_];
    return peek_slow();
  }

  // The bytes of the piece at hand that are not yet read, up to any Ctrl-Z,
  // as they stand in the input: no CR LF is yet read as LF. For callers that
  // scan a whole line at once, which then take what they used with
  // consume(); empty when get() would have to read on, or stop, first.
  std::span<const uint8_t> buffered() const { return {data_ + pos_, plain_limit_ - pos_}; }
  // Takes the first `count` buffered bytes as read.
  // REQUIRES: count <= buffered().size().
  void consume(size_t count) { pos_ += count; }

  // Reads one line as fgets does: up to `max_chars` bytes into `buffer`,
  // stopping after a LF, which is kept. Returns the number of bytes read;
  // 0 means nothing could be read (the end or an error). No NUL is written.
  size_t read_line(char* buffer, size_t max_chars);

  // True once a read has met the end of the input.
  bool at_end() const { return at_end_; }
  // True once a read has failed; error_number() tells why.
  bool failed() const { return error_ != 0; }
  int error_number() const { return error_; }

 private:
  int peek_slow();
  bool refill();  // false at the end of the input or on an error
  int get_after_cr();
  int stop_at_ctrl_z();
  void find_ctrl_z();  // sets plain_limit_ for new bytes of the piece

  BytePieces pieces_;
  const uint8_t* data_ = nullptr;
  size_t pos_ = 0;
  size_t limit_ = 0;
  size_t plain_limit_ = 0;  // where the first Ctrl-Z in data_[pos_, limit_) stands, or limit_
  bool at_end_ = false;
  int error_ = 0;
  // A CR that ended a piece, read from here while the next piece, already
  // fetched to see whether an LF follows, waits.
  uint8_t lone_cr_ = 0x0D;
  bool next_waits_ = false;
  std::span<const uint8_t> next_piece_;
};

}  // namespace platform

#endif  // PLATFORM_DOS_TEXT_H_
