// When a name that a tool is given means a file inside a disk image, and
// its parts: IMAGE::PATH or IMAGE::N:PATH (diskimage/image_name.h) is read
// so only when no host file has the whole name (a colon is an ordinary
// character in POSIX names) and IMAGE names an existing file. IMAGE is
// taken as written, relative to the current folder, with the letter-case
// match of its own folder (platform/path_search.h), and never searched for
// along PATH. The host side of the layer: it asks the host's file system.
#ifndef DISKIMAGE_IMAGE_FILE_NAME_H_
#define DISKIMAGE_IMAGE_FILE_NAME_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page_932.h"
#include "platform/path_search.h"

namespace diskimage {

// Whether `name` is to be read as a file inside a disk image.
bool names_file_in_image(std::string_view name);

struct ImageFileName {
  std::string image;                  // as given
  platform::Located located;          // how IMAGE was found in its folder
  std::string image_path;             // where it is to be opened (kAmbiguous: one name)
  std::string another;                // kAmbiguous: another name of the spelling
  std::optional<uint32_t> partition;  // N
  std::string path;                   // the DOS path inside, Shift-JIS
  std::string typed_path;             // the path as typed
};

// The parts of `name`, for which names_file_in_image holds. With a
// converter (a run whose messages are UTF-8, so whose user types UTF-8) a
// path that is UTF-8 is converted to Shift-JIS; one that is not, or that
// holds a character Shift-JIS lacks, is taken as typed.
ImageFileName image_file_name(std::string_view name, platform::CodePage932* converter);

// How the messages name the file: IMAGE::N:PATH with the DOS path's
// Shift-JIS bytes, for the Shift-JIS form; and for the UTF-8 form the same
// with IMAGE as the host spells it in UTF-8 and the path converted by
// `converter` (as it is without one, or where it does not convert).
std::string image_file_shown(const ImageFileName& name);
std::string image_file_readable(const ImageFileName& name, platform::CodePage932* converter);

}  // namespace diskimage

#endif  // DISKIMAGE_IMAGE_FILE_NAME_H_
