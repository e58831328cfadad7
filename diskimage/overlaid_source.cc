// Each read from the file, then the ranges that meet it laid over it.
#include "diskimage/overlaid_source.h"

#include <algorithm>
#include <cstring>

namespace diskimage {
namespace {

// Reads the base file first, then copies over the buffer the part of each range that meets the
// bytes read.
int read_overlaid(const void* context, uint64_t offset, uint8_t* buffer, size_t size, size_t* got) {
  const Overlay& overlay = *static_cast<const Overlay*>(context);
  if (const int error = overlay.base->read(overlay.base->context, offset, buffer, size, got)) {
    return error;
  }
  // Counts what was really read, so a range beyond a short read adds nothing.
  const uint64_t end = offset + *got;
  const uint8_t* bytes = overlay.bytes;
  for (const FileRange& range : overlay.ranges) {
    const uint64_t from = std::max(offset, range.offset);
    const uint64_t to = std::min(end, range.offset + range.size);
    if (from < to) {
      std::memcpy(buffer + (from - offset), bytes + (from - range.offset),
                  static_cast<size_t>(to - from));
    }
    // Moves on even past a range that missed this read, as the bytes are packed in range order.
    bytes += range.size;
  }
  return 0;
}

}  // namespace

ByteSource overlaid_source(const Overlay& overlay) {
  return {.read = read_overlaid, .context = &overlay, .size = overlay.base->size};
}

}  // namespace diskimage
