// A name of a file inside a disk image, as a user types it: IMAGE::PATH, or
// IMAGE::N:PATH to choose partition N. The name is split at its first "::";
// digits then a colon after it are the partition's number. Whether a name is
// meant so (no host file has the whole name, and IMAGE exists) is for the
// caller, who knows the host. How the messages show such a path is here too,
// for every front.
#ifndef DISKIMAGE_IMAGE_NAME_H_
#define DISKIMAGE_IMAGE_NAME_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page_932.h"

namespace diskimage {

struct ImageName {
  std::string_view image;             // the image file's name, before the first "::"
  std::optional<uint32_t> partition;  // N; numbers beyond 32 bits are kept as UINT32_MAX
  std::string_view path;              // the DOS path inside
};

// True with *parts set (views into `name`) when `name` holds "::" after at
// least one byte.
bool split_image_name(std::string_view name, ImageName* parts);

// Shift-JIS text from the image (a path, a partition's name) as the UTF-8
// form shows it: converted by `converter`, as it is without one or where it
// does not convert.
std::string readable_dos_text(std::string_view sjis, platform::CodePage932* converter);

}  // namespace diskimage

#endif  // DISKIMAGE_IMAGE_NAME_H_
