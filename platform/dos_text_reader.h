// Reads a file, bytes in memory, or bytes handed on in pieces by another
// holder (platform/byte_pieces.h) as DOS text (platform/dos_text.h): a CR LF
// pair reads as one LF, also between two pieces, a lone CR stays as it is,
// and a Ctrl-Z byte (0x1A) ends the input. A file is read in the pieces of
// platform/file_pieces.h, so byte-wise callers make no system call per byte
// and a long file takes few.
#ifndef PLATFORM_DOS_TEXT_READER_H_
#define PLATFORM_DOS_TEXT_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/byte_pieces.h"
#include "platform/dos_text.h"
#include "platform/file.h"
#include "platform/file_pieces.h"

namespace platform {

class DosTextReader {
 public:
  static constexpr int kEnd =
      DosText::kEnd;  // get()/peek() at the end of the input or after an error
  static constexpr size_t kBufferSize = FilePieces::kPieceSize;

  DosTextReader() = default;
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  // Opens the file at `path` when it is a regular file, never waiting on
  // anything else that sits there (a FIFO, a device): returns 0 with
  // *regular true; 0 with *regular false and nothing open; or the error
  // number (ENOMEM when the buffer could not be had).
  int open(const char* path, bool* regular);
  // Reads `bytes` instead of a file; they must outlive the reader.
  void open_memory(std::span<const uint8_t> bytes);
  // Reads `pieces` instead of a file, from their first byte, each as it
  // comes; their holder must outlive the reader. Returns 0 (nothing is
  // taken for them).
  int open_pieces(BytePieces pieces);
  // Closes the file; returns 0 or the error number of the close.
  int close() { return file_.close(); }
  // Reads the input again from its first byte, as if just opened (a file
  // by a seek, so it is the same file). Returns 0 or the error number.
  int rewind();

  // As DosText's: the next byte, the one after it, the plain bytes at hand,
  // a line as fgets reads it.
  int get() { return text_.get(); }
  int peek() { return text_.peek(); }
  std::span<const uint8_t> buffered() const { return text_.buffered(); }
  void consume(size_t count) { text_.consume(count); }
  size_t read_line(char* buffer, size_t max_chars) { return text_.read_line(buffer, max_chars); }

  // The open file, for questions about it such as its identity; not open
  // when the reader reads memory.
  const File& file() const { return file_.file(); }

  // True once a read has met the end of the input.
  bool at_end() const { return text_.at_end(); }
  // True once a read has failed; error_number() tells why.
  bool failed() const { return text_.failed(); }
  int error_number() const { return text_.error_number(); }

 private:
  FilePieces file_;
  MemoryPieces memory_;
  DosText text_;
  bool from_memory_ = false;
};

}  // namespace platform

#endif  // PLATFORM_DOS_TEXT_READER_H_
