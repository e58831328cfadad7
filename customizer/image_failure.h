// The failures of a file that lies inside a disk image, in the one shape
// (customizer/failure.h): the file named IMAGE::PATH in both message forms,
// and what reading the image found, with the disk's partitions where the
// message lists them. Every room that reads such a file (the configuration
// file's reader, the executable's) builds them here.
#ifndef CUSTOMIZER_IMAGE_FAILURE_H_
#define CUSTOMIZER_IMAGE_FAILURE_H_

#include "customizer/failure.h"
#include "diskimage/image_file.h"
#include "diskimage/named_file.h"

namespace customizer {

// How the messages name `file`: as given, or IMAGE::PATH for one inside an
// image (its readable form UTF-8 text already).
FailedFile failed_file(const diskimage::NamedFile& file);

// The failure of an image whose own name found no file or two (kNotFound,
// kAmbiguous), or none when it was found.
Failure image_name_failure(const diskimage::NamedFile& file);

// kImage with `result`, which `image` gave for `file`.
Failure image_failure(const diskimage::NamedFile& file, const diskimage::ImageFile& image,
                      const diskimage::ImageResult& result);

}  // namespace customizer

#endif  // CUSTOMIZER_IMAGE_FAILURE_H_
