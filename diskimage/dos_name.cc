// Names walked character by character, so that a Shift-JIS trail byte is
// never taken for a letter, a dot or a separator.
#include "diskimage/dos_name.h"

#include <cstring>

#include "platform/ascii_case.h"
#include "platform/shift_jis.h"

namespace diskimage {
namespace {

constexpr size_t kBaseSize = 8;
constexpr size_t kExtensionSize = 3;
static_assert(kBaseSize + kExtensionSize == kDosNameSize);

// Bytes DOS refuses in a name, beside the control characters.
constexpr std::string_view kRefused = "\"*+,./:;<=>?[\\]| \x7F";

constexpr uint8_t upper(uint8_t byte) {
  return static_cast<uint8_t>(platform::upper_ascii_case(static_cast<char>(byte)));
}

// Copies `text` into field[0..size) in upper case, filled with blanks; false
// when it is too long, holds a refused byte or ends inside a character.
bool fill_field(std::string_view text, uint8_t* field, size_t size) {
  if (text.empty() || text.size() > size) return false;
  std::memset(field, ' ', size);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (platform::is_sjis_lead_byte(byte)) {
      if (i + 1 >= text.size()) return false;
      field[i] = byte;
      field[i + 1] = static_cast<uint8_t>(text[i + 1]);
      ++i;
      continue;
    }
    if (byte < 0x20 || kRefused.find(static_cast<char>(byte)) != std::string_view::npos) {
      return false;
    }
    field[i] = upper(byte);
  }
  return true;
}

// The first byte of each character of field[0..size) in upper case.
void fold_field(const uint8_t* field, size_t size, bool e5_first, uint8_t* folded) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = i == 0 && e5_first ? kDeletedEntry : field[i];
    if (platform::is_sjis_lead_byte(byte) && i + 1 < size) {
      folded[i] = field[i];
      folded[i + 1] = field[i + 1];
      ++i;
      continue;
    }
    folded[i] = upper(field[i]);
  }
}

}  // namespace

bool dos_name_of(std::string_view part, uint8_t name[kDosNameSize]) {
  if (part == "." || part == "..") {
    std::memset(name, ' ', kDosNameSize);
    std::memcpy(name, part.data(), part.size());
    return true;
  }
  // The dot that ends the name: the first that is no trail byte.
  size_t dot = std::string_view::npos;
  for (size_t i = 0; i < part.size(); ++i) {
    const auto byte = static_cast<uint8_t>(part[i]);
    if (platform::is_sjis_lead_byte(byte)) {
      ++i;
    } else if (byte == '.') {
      dot = i;
      break;
    }
  }
  const std::string_view base = part.substr(0, dot);
  if (!fill_field(base, name, kBaseSize)) return false;
  std::memset(name + kBaseSize, ' ', kExtensionSize);
  // "NAME." is the name without an extension, as DOS reads it.
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
  if (!extension.empty() && !fill_field(extension, name + kBaseSize, kExtensionSize)) {
    return false;
  }
  if (name[0] == kDeletedEntry) name[0] = kStoredE5;
  return true;
}

bool dos_name_matches(const uint8_t stored[kDosNameSize], const uint8_t name[kDosNameSize]) {
  uint8_t folded[kDosNameSize];
  fold_field(stored, kBaseSize, stored[0] == kStoredE5, folded);
  fold_field(stored + kBaseSize, kExtensionSize, false, folded + kBaseSize);
  return std::memcmp(folded, name, kDosNameSize) == 0;
}

}  // namespace diskimage
