// The executable patcher: finds the viewer executable, reads it whole into
// memory in 32768-byte pieces, finds the first labelled configuration block
// in it, writes the customizer's block over it and gives the executable its
// new date and time, printing what it did or why it could not.
#ifndef CUSTOMIZER_EXECUTABLE_PATCHER_H_
#define CUSTOMIZER_EXECUTABLE_PATCHER_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "customizer/config_block.h"
#include "customizer/run_options.h"

namespace customizer {

inline constexpr size_t kPieceSize = 32768;

enum class PatchStatus : uint8_t {
  kPatched,          // block written, date and time set, file flushed and closed
  kNotFound,         // a bare executable name found neither here nor along PATH
  kNoReadMemory,     // no memory for the transfer buffer
  kOpenFailed,       // the executable cannot be opened for reading and writing
  kStatFailed,       // its size or time cannot be had
  kNoImageMemory,    // no memory for the whole file, or an empty file
  kReadFailed,       // a read error
  kLabelNotFound,    // no block label in the file
  kUpdateFailed,     // the block could not be written whole
  kStampReadFailed,  // the configuration file's date and time cannot be had
  kStampSetFailed,   // the executable's date and time cannot be set
  kFlushFailed,      // the written file cannot be flushed to stable storage
  kCloseFailed,      // the written file cannot be closed
};

struct PatchResult {
  PatchStatus status = PatchStatus::kPatched;
  int error_number = 0;  // errno of the failed file operation, or 0
};

// Patches options.exe_name with `block`, printing the messages to `out`.
// Reset mode stamps the executable with options.stamp_date and stamp_time;
// otherwise it gets the date and time of the file at `config_path`. In
// direct-line mode `block` is first replaced by the executable's own block,
// and options.direct_line is applied to it.
//
// A failure before the write leaves the file as it was. When the date and
// time cannot be had or set after the write, the executable gets back the
// time it had before. Memory and the file are released on every path.
// REQUIRES: in reset mode, a valid DOS date and time in `options`.
PatchResult patch_executable(const RunOptions& options, std::string_view config_path,
                             ConfigBlock& block, std::FILE* out);

// The offset of the first block label that lies whole within `bytes`, or
// false when there is none.
bool find_block_label(std::span<const uint8_t> bytes, size_t* offset);

// Replaces the whole of `block` with the first 8240 bytes of `bytes`; the
// part of the block that lies beyond their end becomes zero bytes.
void load_block(std::span<const uint8_t> bytes, ConfigBlock& block);

}  // namespace customizer

#endif  // CUSTOMIZER_EXECUTABLE_PATCHER_H_
