// The failures of a file inside an image, named as the messages name it.
#include "customizer/image_failure.h"

namespace customizer {

FailedFile failed_file(const diskimage::NamedFile& file) {
  if (!file.in_image) return {file.host.name, file.host.readable};
  return {.printed = file.shown, .readable = file.readable, .readable_is_utf8 = true};
}

Failure image_name_failure(const diskimage::NamedFile& file) {
  switch (file.inside.located) {
    case platform::Located::kFound:
      return {};
    case platform::Located::kNotFound:
      return {.what = Failed::kNotFound, .file = {file.inside.image}};
    case platform::Located::kAmbiguous:
      break;
  }
  return {
      .what = Failed::kAmbiguous, .file = {file.inside.image_path}, .other = {file.inside.another}};
}

Failure image_failure(const diskimage::NamedFile& file, const diskimage::ImageFile& image,
                      const diskimage::ImageResult& result) {
  Failure failure = {.what = Failed::kImage,
                     .error_number = result.error_number,
                     .file = failed_file(file),
                     .other = {file.inside.image},
                     .image = result};
  if (result.status == diskimage::ImageStatus::kPartitionNeeded) {
    failure.partitions = image.image().partitions;
  }
  return failure;
}

}  // namespace customizer
