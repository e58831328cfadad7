// Reads a file, bytes in memory, or bytes handed on in pieces
// (platform/byte_pieces.h) as DOS text: a CR LF pair reads as one LF, a lone
// CR stays as it is, and a Ctrl-Z byte (0x1A) ends the input. A file, or the
// pieces, are read through a page-aligned 256 KiB buffer from the heap, so
// byte-wise callers make no system call per byte and a long file takes few
// (larger buffers read no faster).
#ifndef PLATFORM_DOS_TEXT_READER_H_
#define PLATFORM_DOS_TEXT_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/aligned_buffer.h"
#include "platform/byte_pieces.h"
#include "platform/file.h"

namespace platform {

class DosTextReader {
 public:
  static constexpr int kEnd = -1;  // get()/peek() at the end of the input or after an error
  static constexpr size_t kBufferSize = 256 * 1024;

  DosTextReader() = default;
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;
  ~DosTextReader();

  // Opens the file at `path` when it is a regular file, never waiting on
  // anything else that sits there (a FIFO, a device): returns 0 with
  // *regular true; 0 with *regular false and nothing open; or the error
  // number (ENOMEM when the buffer could not be had).
  int open(const char* path, bool* regular);
  // Reads `bytes` instead of a file; they must outlive the reader.
  void open_memory(std::span<const uint8_t> bytes);
  // Reads `pieces` instead of a file, from their first byte; their holder
  // must outlive the reader. Returns 0, or ENOMEM when the buffer could not
  // be had.
  int open_pieces(BytePieces pieces);
  // Closes the file; returns 0 or the error number of the close.
  int close();
  // Reads the input again from its first byte, as if just opened (a file
  // by a seek, so it is the same file). Returns 0 or the error number.
  int rewind();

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

  // The bytes that are buffered and not yet read, up to any Ctrl-Z, as they
  // stand in the input: no CR LF is yet read as LF. For callers that scan a
  // whole line at once, which then take what they used with consume(); empty
  // when get() would have to read on, or stop, first.
  std::span<const uint8_t> buffered() const { return {data_ + pos_, plain_limit_ - pos_}; }
  // Takes the first `count` buffered bytes as read.
  // REQUIRES: count <= buffered().size().
  void consume(size_t count) { pos_ += count; }

  // Reads one line as fgets does: up to `max_chars` bytes into `buffer`,
  // stopping after a LF, which is kept. Returns the number of bytes read;
  // 0 means nothing could be read (the end or an error). No NUL is written.
  size_t read_line(char* buffer, size_t max_chars);

  // The open file, for questions about it such as its identity; not open
  // when the reader reads memory.
  const File& file() const { return file_; }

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
  void find_ctrl_z();  // sets plain_limit_ for new bytes in the buffer
  // Up to `size` bytes of the file or the pieces into `into`: 0 with *got (0
  // at the end), or the error number.
  int read_input(uint8_t* into, size_t size, size_t* got);

  File file_;
  AlignedBuffer buffer_;  // taken at the first open of a file
  const uint8_t* data_ = nullptr;
  std::span<const uint8_t> memory_;  // the bytes read instead of a file
  BytePieces pieces_;                // or the pieces
  std::span<const uint8_t> piece_;   // what the buffer has not yet taken of the current piece
  size_t pos_ = 0;
  size_t limit_ = 0;
  size_t plain_limit_ = 0;  // where the first Ctrl-Z in data_[pos_, limit_) stands, or limit_
  bool from_memory_ = false;
  bool at_end_ = false;
  int error_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_DOS_TEXT_READER_H_
