// Buffers that the kernel copies into or out of in bulk: the pieces of a
// read, the text reader's and writer's buffers. They start on a page
// boundary. A large block from malloc starts 16 bytes past one, and on some
// processors (AMD EPYC, Zen 3) the kernel copies between the page cache and
// a buffer that starts 1 to 31 bytes past a page boundary at a sixth of the
// speed: 256 MiB of a cached file in 128 KiB reads took 180 ms into such a
// buffer against 30 ms into a page-aligned one, which made the tools up to
// six times slower than cat.
#ifndef PLATFORM_ALIGNED_BUFFER_H_
#define PLATFORM_ALIGNED_BUFFER_H_

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr size_t kBufferAlignment = 4096;
// Larger sizes are refused before the host's allocator sees them: its own
// arithmetic can wrap around (mingw-w64's _aligned_malloc(SIZE_MAX) gives a
// small block).
inline constexpr size_t kMostBufferBytes = PTRDIFF_MAX;

// A page-aligned block of bytes from the heap, freed with its owner.
class AlignedBuffer {
 public:
  AlignedBuffer() = default;
  AlignedBuffer(const AlignedBuffer&) = delete;
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;
  ~AlignedBuffer() { release(); }

  // Takes at least `size` bytes, freeing any block held before.
  // Returns false, holding none, when the memory could not be had.
  bool allocate(size_t size);
  // Frees the block; the buffer holds none after.
  void release();

  // The first byte, or null when the buffer holds none.
  uint8_t* data() const { return data_; }
  char* chars() const { return reinterpret_cast<char*>(data_); }
  // The bytes asked for at the last successful allocate(), or 0.
  size_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_ALIGNED_BUFFER_H_
