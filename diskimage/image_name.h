// A name of a file inside a disk image, as a user types it: IMAGE::PATH, or
// IMAGE::N:PATH to choose partition N. The name is split at its first "::";
// digits then a colon after it are the partition's number. Whether a name is
// meant so (no host file has the whole name, and IMAGE exists) is for the
// caller, who knows the host.
#ifndef DISKIMAGE_IMAGE_NAME_H_
#define DISKIMAGE_IMAGE_NAME_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace diskimage {

struct ImageName {
  std::string_view image;             // the image file's name, before the first "::"
  std::optional<uint32_t> partition;  // N; numbers beyond 32 bits are kept as UINT32_MAX
  std::string_view path;              // the DOS path inside
};

// True with *parts set (views into `name`) when `name` holds "::" after at
// least one byte.
bool split_image_name(std::string_view name, ImageName* parts);

}  // namespace diskimage

#endif  // DISKIMAGE_IMAGE_NAME_H_
