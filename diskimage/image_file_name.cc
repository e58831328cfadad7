// The name rule, asked of the host's file system by status calls only, so
// that nothing that sits at a name (a FIFO, a device) is opened to decide.
#include "diskimage/image_file_name.h"

#include <vector>

#include "diskimage/image_name.h"
#include "platform/file_status.h"
#include "platform/message_encoding.h"

namespace diskimage {
namespace {

// Whether something that is no folder has `name` in its folder, in any
// letter case; kAmbiguous too when two spellings do.
platform::Located find_in_own_folder(std::string_view name, std::string* path,
                                     std::string* another) {
  const platform::Located located = platform::locate_in_own_folder(name, path, another);
  if (located != platform::Located::kFound) return located;
  // Found under its own spelling: there only when a status call says so
  // (a name no host file can have fails the call with another error).
  platform::FileStatus status;
  if (*path == name && (platform::get_file_status(path->c_str(), &status) != 0 ||
                        status.kind == platform::FileKind::kDirectory)) {
    return platform::Located::kNotFound;
  }
  return located;
}

std::string partition_prefix(const ImageFileName& name) {
  return name.partition ? std::to_string(*name.partition) + ":" : std::string();
}

}  // namespace

bool names_file_in_image(std::string_view name) {
  ImageName parts;
  if (!split_image_name(name, &parts)) return false;
  std::string path;
  std::string another;
  if (find_in_own_folder(name, &path, &another) != platform::Located::kNotFound) return false;
  return find_in_own_folder(parts.image, &path, &another) != platform::Located::kNotFound;
}

ImageFileName image_file_name(std::string_view name, platform::CodePage932* converter) {
  ImageName parts;
  split_image_name(name, &parts);
  ImageFileName result;
  result.image = std::string(parts.image);
  result.located = find_in_own_folder(parts.image, &result.image_path, &result.another);
  result.partition = parts.partition;
  result.typed_path = std::string(parts.path);
  result.path = result.typed_path;
  if (converter != nullptr && platform::is_valid_utf8(parts.path)) {
    // Shift-JIS takes at most as many bytes as UTF-8 for every character.
    std::vector<char> sjis(parts.path.size());
    const platform::Conversion converted = converter->utf8_to_shift_jis(parts.path, sjis);
    if (converted.result == platform::ConversionResult::kOk) {
      result.path.assign(sjis.data(), converted.length);
    }
  }
  return result;
}

std::string image_file_shown(const ImageFileName& name) {
  return name.image + "::" + partition_prefix(name) + name.path;
}

std::string image_file_readable(const ImageFileName& name, platform::CodePage932* converter) {
  return platform::file_name_for_message(name.image, platform::MessageEncoding::kUtf8) +
         "::" + partition_prefix(name) + readable_dos_text(name.path, converter);
}

}  // namespace diskimage
