// A file a tool is given by name, located once for every step that opens it
// and every message that names it: a file on the host, as platform/
// path_search.h finds it, or a file inside a disk image when the name is
// read as IMAGE::PATH or IMAGE::N:PATH (diskimage/image_file_name.h), which
// is asked first. The host side of the layer: it asks the host's file system.
#ifndef DISKIMAGE_NAMED_FILE_H_
#define DISKIMAGE_NAMED_FILE_H_

#include <string>
#include <string_view>

#include "diskimage/image_file_name.h"
#include "platform/code_page_932.h"
#include "platform/path_search.h"

namespace diskimage {

struct NamedFile {
  // The name as given; for a host file also where it was found
  // (platform::find_file). For a file inside an image only `name` is set.
  platform::FoundFile host;
  bool in_image = false;
  ImageFileName inside;  // in_image: the image and the path inside
  // in_image: how the messages name it, IMAGE::N:PATH in the Shift-JIS form
  // and in the readable one (image_file_shown, image_file_readable).
  std::string shown;
  std::string readable;
};

// `name` located: inside an image when names_file_in_image holds (the path
// converted from UTF-8 with `converter`, as image_file_name does), else on
// the host by platform::find_file, along PATH for a bare name.
NamedFile locate_named_file(std::string_view name, platform::CodePage932* converter);

// Whether `a` and `b` are one file: one host file by whatever names, or one
// directory entry of one image file. A file that cannot be found or read is
// no match (its own step tells why).
bool is_same_named_file(const NamedFile& a, const NamedFile& b);

}  // namespace diskimage

#endif  // DISKIMAGE_NAMED_FILE_H_
