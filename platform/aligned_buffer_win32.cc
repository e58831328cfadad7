// Windows side of the aligned buffers: the C runtime's _aligned_malloc, whose
// blocks only _aligned_free may free.
#include <malloc.h>

#include "platform/aligned_buffer.h"

namespace platform {

bool AlignedBuffer::allocate(size_t size) {
  release();
  if (size > kMostBufferBytes) return false;
  data_ = static_cast<uint8_t*>(_aligned_malloc(size == 0 ? 1 : size, kBufferAlignment));
  if (data_ == nullptr) return false;
  size_ = size;
  return true;
}

void AlignedBuffer::release() {
  _aligned_free(data_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
