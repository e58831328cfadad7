// An image file open on the host as the ByteSource this layer reads: the one
// place where the layer meets a host file, whose reads platform/ does.
#ifndef DISKIMAGE_FILE_BYTE_SOURCE_H_
#define DISKIMAGE_FILE_BYTE_SOURCE_H_

#include <cstddef>
#include <cstdint>

#include "diskimage/byte_source.h"
#include "platform/file.h"

namespace diskimage {

// Reads `file` of `size` bytes, which outlives the source; each read moves
// the file's position.
inline ByteSource file_byte_source(const platform::File& file, uint64_t size) {
  return {
      .read =
          [](const void* context, uint64_t offset, uint8_t* buffer, size_t capacity, size_t* got) {
            return platform::read_at(*static_cast<const platform::File*>(context), offset, buffer,
                                     capacity, got);
          },
      .context = &file,
      .size = size};
}

}  // namespace diskimage

#endif  // DISKIMAGE_FILE_BYTE_SOURCE_H_
