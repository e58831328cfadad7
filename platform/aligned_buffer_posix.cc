// POSIX side of the aligned buffers: aligned_alloc, which wants a size that
// is a whole number of alignments, and free.
#include <cstdlib>

#include "platform/aligned_buffer.h"

namespace platform {

bool AlignedBuffer::allocate(size_t size) {
  release();
  if (size > kMostBufferBytes) return false;
  const size_t whole = (size + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment;
  data_ = static_cast<uint8_t*>(
      std::aligned_alloc(kBufferAlignment, whole == 0 ? kBufferAlignment : whole));
  if (data_ == nullptr) return false;
  size_ = size;
  return true;
}

void AlignedBuffer::release() {
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
