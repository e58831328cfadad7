// POSIX: iconv's "CP932", the Microsoft form of Shift-JIS, both ways. The
// descriptors are opened once, with the converter, and reset after a refusal.
#include <iconv.h>

#include "platform/code_page_932.h"

namespace platform {
namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// One character through `descriptor` into `out`: the bytes written, or 0.
size_t convert_one(void* descriptor, std::string_view in, char* out, size_t capacity) {
  const iconv_t cd = static_cast<iconv_t>(descriptor);
  char* in_pointer = const_cast<char*>(in.data());
  size_t in_left = in.size();
  char* out_pointer = out;
  size_t out_left = capacity;
  const size_t irreversible = ::iconv(cd, &in_pointer, &in_left, &out_pointer, &out_left);
  if (irreversible != 0 || in_left != 0) {
    // A refusal, a character cut short, or one the converter had to guess.
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return 0;
  }
  return capacity - out_left;
}

}  // namespace

CodePage932::CodePage932() {
  const iconv_t to_shift_jis = ::iconv_open("CP932", "UTF-8");
  const iconv_t to_utf8 = ::iconv_open("UTF-8", "CP932");
  if (to_shift_jis == kNoDescriptor || to_utf8 == kNoDescriptor) {
    if (to_shift_jis != kNoDescriptor) ::iconv_close(to_shift_jis);
    if (to_utf8 != kNoDescriptor) ::iconv_close(to_utf8);
    return;
  }
  to_shift_jis_ = to_shift_jis;
  to_utf8_ = to_utf8;
  converter_ = {this, host_to_shift_jis, host_to_utf8};
}

CodePage932::~CodePage932() {
  if (to_shift_jis_ != nullptr) ::iconv_close(static_cast<iconv_t>(to_shift_jis_));
  if (to_utf8_ != nullptr) ::iconv_close(static_cast<iconv_t>(to_utf8_));
}

size_t CodePage932::host_to_shift_jis(void* host, std::string_view utf8_character, char (&out)[2]) {
  return convert_one(static_cast<CodePage932*>(host)->to_shift_jis_, utf8_character, out,
                     sizeof out);
}

size_t CodePage932::host_to_utf8(void* host, std::string_view sjis_character, char (&out)[4]) {
  return convert_one(static_cast<CodePage932*>(host)->to_utf8_, sjis_character, out, sizeof out);
}

}  // namespace platform
