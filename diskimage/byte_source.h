// The image file as this layer sees it: its size and a way to read bytes at
// an offset, given by the caller, who owns the file. No file is opened here.
#ifndef DISKIMAGE_BYTE_SOURCE_H_
#define DISKIMAGE_BYTE_SOURCE_H_

#include <cstddef>
#include <cstdint>

#include "diskimage/image_status.h"

namespace diskimage {

struct ByteSource {
  // Reads up to `size` bytes at `offset` into `buffer`: returns 0 with *got
  // bytes read (fewer than `size` only where the file ends), or the host's
  // error number.
  int (*read)(const void* context, uint64_t offset, uint8_t* buffer, size_t size, size_t* got);
  const void* context;
  uint64_t size;  // of the image file
};

// Reads exactly `size` bytes at `offset`: kReadFailed with the error number,
// or kImageCut where the file ends before them.
inline ImageResult read_bytes(const ByteSource& source, uint64_t offset, uint8_t* buffer,
                              size_t size) {
  size_t got = 0;
  if (const int error = source.read(source.context, offset, buffer, size, &got)) {
    return image_failed(ImageStatus::kReadFailed, error);
  }
  return got == size ? kImageOk : image_failed(ImageStatus::kImageCut);
}

}  // namespace diskimage

#endif  // DISKIMAGE_BYTE_SOURCE_H_
