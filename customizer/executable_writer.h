// The executable writer: puts the customizer's block at the label of an
// executable that the reader opened for update, gives the executable its new
// date and time, flushes and closes it, printing what it did or why it could
// not. A block that cannot be written whole is taken out again.
#ifndef CUSTOMIZER_EXECUTABLE_WRITER_H_
#define CUSTOMIZER_EXECUTABLE_WRITER_H_

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "customizer/config_block.h"
#include "customizer/executable_reader.h"
#include "customizer/patch_status.h"
#include "platform/dos_time.h"

namespace customizer {

// What the executable gets after its block, and how the messages name it.
struct PatchEnding {
  platform::DosStamp stamp = {};   // the executable's new date and time
  bool reset = false;              // the reset messages; otherwise the configuration file's
  std::string_view exe_name = {};  // the executable as the user named it
  std::string_view cfg_name = {};  // the configuration file as the messages name it
};

// Writes `block` at exe->label_offset (past the end the file grows), sets
// `ending.stamp`, flushes the file to stable storage and closes it, on every
// path. A failed write puts back the old bytes, size and time; a date and
// time that cannot be set leave the old time. A failed close counts only
// when nothing failed before it.
// REQUIRES: `exe` as read_executable left it with ExecutableAccess::kUpdate.
PatchResult write_executable(const ConfigBlock& block, const PatchEnding& ending, std::FILE* out,
                             OpenExecutable* exe);

}  // namespace customizer

#endif  // CUSTOMIZER_EXECUTABLE_WRITER_H_
