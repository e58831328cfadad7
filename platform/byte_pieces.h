// Bytes handed on in pieces, in order from the first, that can start again
// from the first: a file read one buffer at a time (platform/file_pieces.h),
// or bytes in memory as one piece. Code that reads them knows neither: it
// asks for the next piece, so it holds one piece's worth at most and makes
// no host call of its own.
#ifndef PLATFORM_BYTE_PIECES_H_
#define PLATFORM_BYTE_PIECES_H_

#include <cstdint>
#include <span>

namespace platform {

// The holder's two functions over its own state. A source without a `next`
// is empty.
struct BytePieces {
  void* holder = nullptr;
  // The next piece into *piece, valid until the next call; empty at the end.
  // Returns 0, or the error number of a failed read.
  int (*next)(void* holder, std::span<const uint8_t>* piece) = nullptr;
  // Starts again from the first byte. Returns 0 or the error number.
  int (*restart)(void* holder) = nullptr;
};

// Bytes in memory as one piece; they must outlive the pieces.
class MemoryPieces {
 public:
  MemoryPieces() = default;
  explicit MemoryPieces(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  MemoryPieces(const MemoryPieces&) = delete;
  MemoryPieces& operator=(const MemoryPieces&) = delete;

  // Reads `bytes` from now on, from their first byte.
  void assign(std::span<const uint8_t> bytes) {
    bytes_ = bytes;
    given_ = false;
  }
  BytePieces pieces() { return {this, next, restart}; }

 private:
  static int next(void* holder, std::span<const uint8_t>* piece) {
    MemoryPieces& memory = *static_cast<MemoryPieces*>(holder);
    *piece = memory.given_ ? std::span<const uint8_t>() : memory.bytes_;
    memory.given_ = true;
    return 0;
  }
  static int restart(void* holder) {
    static_cast<MemoryPieces*>(holder)->given_ = false;
    return 0;
  }

  std::span<const uint8_t> bytes_;
  bool given_ = false;
};

}  // namespace platform

#endif  // PLATFORM_BYTE_PIECES_H_
