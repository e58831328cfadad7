// The split of IMAGE::N:PATH, and its path's text for the UTF-8 form.
#include "diskimage/image_name.h"

#include <vector>

namespace diskimage {

// Splits a typed name into views of the caller's own bytes, so the parts last only as long as that
// name, and makes UTF-8 of Shift-JIS text for messages.
bool split_image_name(std::string_view name, ImageName* parts) {
  const size_t split = name.find("::");
  if (split == std::string_view::npos || split == 0) return false;
  *parts = {
      .image = name.substr(0, split), .partition = std::nullopt, .path = name.substr(split + 2)};
  const std::string_view rest = parts->path;
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0 || digits == rest.size() || rest[digits] != ':') return true;
  uint64_t number = 0;
  for (size_t i = 0; i < digits; ++i) {
    number = number * 10 + static_cast<uint64_t>(rest[i] - '0');
    // Clamped after every digit, the value stays small enough that the next multiplication cannot
    // wrap 64 bits, however many digits are typed.
    if (number > UINT32_MAX) number = UINT32_MAX;
  }
  parts->partition = static_cast<uint32_t>(number);
  parts->path = rest.substr(digits + 1);
  return true;
}

std::string readable_dos_text(std::string_view sjis, platform::CodePage932* converter) {
  if (converter != nullptr) {
    // One byte can grow to three: a half-width katakana does.
    std::vector<char> utf8(3 * sjis.size());
    const platform::Conversion converted = converter->shift_jis_to_utf8(sjis, utf8);
    if (converted.result == platform::ConversionResult::kOk) {
      return std::string(utf8.data(), converted.length);
    }
  }
  return std::string(sjis);
}

}  // namespace diskimage
