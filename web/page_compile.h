// The one place where the page compiles a configuration: the file's own
// bytes, read as file mode reads them (Shift-JIS as it is, UTF-8 converted),
// applied to the built-in block, with --check's findings. The block is kept
// for the page's next steps (a patched ROX.EXE); the findings go to the page
// as JSON, to be drawn beside the lines they belong to.
#ifndef WEB_PAGE_COMPILE_H_
#define WEB_PAGE_COMPILE_H_

#include <cstdint>
#include <span>
#include <string>

#include "customizer/config/config_block.h"
#include "platform/code_page_932.h"

namespace web {

// Compiles `bytes` into *block and gives the findings as JSON text:
//   {"findings": [[line, message, notice]...]}
// with each line counted from 1 and each message in Japanese (UTF-8), as
// --check tells it, hints included.
std::string compile_config(std::span<const uint8_t> bytes, platform::CodePage932& converter,
                           customizer::ConfigBlock* block);

}  // namespace web

#endif  // WEB_PAGE_COMPILE_H_
