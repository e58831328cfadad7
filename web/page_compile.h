// The one place where the page compiles a configuration: the file's own
// bytes, read as file mode reads them (Shift-JIS as it is, UTF-8 converted),
// applied to the built-in block, with --check's findings. The block is kept
// for the page's next steps (a patched ROX.EXE, a disk image); the findings
// go to the page as JSON, to be drawn beside the lines they belong to.
#ifndef WEB_PAGE_COMPILE_H_
#define WEB_PAGE_COMPILE_H_

#include <cstdint>
#include <span>
#include <string>

#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "platform/code_page_932.h"

namespace web {

// What a compile leaves for a patch: the block, and the compile's result,
// which refuses the patch as it does on the command line (a file declared
// UTF-8 that is not, a character that Shift-JIS has no code for).
struct Compiled {
  customizer::ConfigBlock block = customizer::kBuiltinBlock;
  customizer::CompileResult result;
};

// Compiles `bytes` into *compiled and gives the findings as JSON text:
//   {"findings": [[line, message, english, notice]...]}
// with each line counted from 1, each message as --check tells it, hints
// included, in Japanese (UTF-8) as the message table holds it, and in
// English from web/finding_english.h ("" where that has no row).
std::string compile_config(std::span<const uint8_t> bytes, platform::CodePage932& converter,
                           Compiled* compiled);

}  // namespace web

#endif  // WEB_PAGE_COMPILE_H_
