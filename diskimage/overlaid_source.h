// The bytes of an image file as a change recorded for it would leave them:
// reads from the file itself, with the bytes of some ranges taken from the
// record instead. A run that may not write sees through it what the next
// run that may will leave after it settles a patch that was cut off.
#ifndef DISKIMAGE_OVERLAID_SOURCE_H_
#define DISKIMAGE_OVERLAID_SOURCE_H_

#include <cstdint>
#include <span>

#include "diskimage/byte_source.h"
#include "diskimage/disk_image.h"

namespace diskimage {

struct Overlay {
  const ByteSource* base = nullptr;   // the image file
  std::span<const FileRange> ranges;  // apart from each other
  const uint8_t* bytes = nullptr;     // the ranges' bytes, one after another in their order
};

// Reads `overlay.base` with its ranges' bytes in place; `overlay` outlives
// the source.
ByteSource overlaid_source(const Overlay& overlay);

}  // namespace diskimage

#endif  // DISKIMAGE_OVERLAID_SOURCE_H_
