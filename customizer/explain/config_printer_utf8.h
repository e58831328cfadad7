// The printed configuration in UTF-8, for editors that read nothing else:
// the printer's file with each line converted, which file mode reads back
// (as UTF-8, converted to Shift-JIS) into the same block. A line whose bytes
// do not come back the same through UTF-8 (bytes that are no Shift-JIS text,
// or one of the codes that code page 932 holds twice) is left out, and the
// fields it would have given are named in ";!" lines, as the bytes that no
// line can produce are.
#ifndef CUSTOMIZER_CONFIG_PRINTER_UTF8_H_
#define CUSTOMIZER_CONFIG_PRINTER_UTF8_H_

#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "platform/shift_jis_converter.h"

namespace customizer {

// print_config(block, source) in UTF-8 behind a byte-order mark and its
// first line declaring UTF-8 (so that it reads back as UTF-8 even where its
// bytes would pass for Shift-JIS too), CR LF line ends kept. Without a converter, print_config's
// own bytes.
std::string print_config_utf8(const ConfigBlock& block, std::string_view source,
                              const platform::ShiftJisConverter& converter);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_PRINTER_UTF8_H_
