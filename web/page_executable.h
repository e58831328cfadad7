// The viewer executable as the page patches it, in memory: first what it is,
// in the command line's order and with its refusals (a disk image, no block
// label, a label in a file that is no DOS executable), then the patch of
// file mode: the compiled block laid at the label, the file grown where the
// block runs past its end. The bytes that come out are those roxcust leaves
// in the file for the same configuration.
#ifndef WEB_PAGE_EXECUTABLE_H_
#define WEB_PAGE_EXECUTABLE_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/failure.h"

namespace web {

struct ExecutableCheck {
  customizer::Failure failure;  // what the command line refuses it for; ok() otherwise
  uint64_t label_offset = 0;
};

// What `bytes`, the file the page was given as ROX.EXE (named `name` in
// the messages), are to a patch.
ExecutableCheck check_executable(std::span<const uint8_t> bytes, std::string_view name);

// `bytes` with `block` laid at `label_offset`, grown to hold it whole.
std::vector<uint8_t> patched_executable(std::span<const uint8_t> bytes, size_t label_offset,
                                        const customizer::ConfigBlock& block);

}  // namespace web

#endif  // WEB_PAGE_EXECUTABLE_H_
