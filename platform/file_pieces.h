// A regular file read as byte pieces (platform/byte_pieces.h), one buffer at
// a time from its first byte: a page-aligned 256 KiB buffer from the heap,
// so that a long file takes few system calls (larger buffers read no
// faster), and memory stays one buffer whatever the file's size.
#ifndef PLATFORM_FILE_PIECES_H_
#define PLATFORM_FILE_PIECES_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/aligned_buffer.h"
#include "platform/byte_pieces.h"
#include "platform/file.h"

namespace platform {

class FilePieces {
 public:
  static constexpr size_t kPieceSize = 256 * 1024;

  FilePieces() = default;
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;

  // Opens the file at `path` for reading when it is a regular file, never
  // waiting on anything else that sits there (a FIFO, a device): returns 0
  // with *regular true; 0 with *regular false and nothing open; or the error
  // number (ENOMEM when the buffer could not be had).
  int open(const char* path, bool* regular);
  // Closes the file; returns 0 or the error number of the close.
  int close() { return file_.close(); }

  // The file's pieces; none while it is not open. Starting again seeks to
  // its first byte, so that it is the same file.
  BytePieces pieces() { return {this, next, restart}; }

  // The open file, for questions about it such as its identity.
  const File& file() const { return file_; }

 private:
  static int next(void* holder, std::span<const uint8_t>* piece);
  static int restart(void* holder);

  File file_;
  AlignedBuffer buffer_;  // taken at the first open
};

}  // namespace platform

#endif  // PLATFORM_FILE_PIECES_H_
