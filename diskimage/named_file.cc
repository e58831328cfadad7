// A name read as a file inside an image first, else found on the host.
#include "diskimage/named_file.h"

#include "diskimage/image_file.h"
#include "platform/file_identity.h"

namespace diskimage {

// Settles where a name leads, asking about an image before the host, and compares two settled
// names. The in_image flag chooses which half of NamedFile counts: the host's search result when
// false, the inside parts and both message forms when true.
NamedFile locate_named_file(std::string_view name, platform::CodePage932* converter) {
  NamedFile file;
  if (!names_file_in_image(name)) {
    file.host = platform::find_file(name);
    return file;
  }
  file.host.name = std::string(name);
  file.host.readable = file.host.name;
  file.in_image = true;
  file.inside = image_file_name(name, converter);
  file.shown = image_file_shown(file.inside);
  file.readable = image_file_readable(file.inside, converter);
  return file;
}

bool is_same_named_file(const NamedFile& a, const NamedFile& b) {
  if (a.in_image != b.in_image) return false;
  if (!a.in_image) {
    return a.host.located == platform::Located::kFound &&
           b.host.located == platform::Located::kFound &&
           platform::is_same_file(a.host.path.c_str(), b.host.path.c_str());
  }
  if (a.inside.located != platform::Located::kFound ||
      b.inside.located != platform::Located::kFound ||
      !platform::is_same_file(a.inside.image_path.c_str(), b.inside.image_path.c_str())) {
    return false;
  }
  ImageFile first;
  ImageFile second;
  // Both images must open before found() is read; equal entry offsets then mean one file, even
  // when its path was typed in two ways.
  return first.open(a.inside).ok() && second.open(b.inside).ok() &&
         first.found().entry_offset == second.found().entry_offset;
}

}  // namespace diskimage
