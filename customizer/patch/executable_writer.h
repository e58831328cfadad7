// The executable writer: puts the customizer's block at the label of an
// executable that the reader opened for update, gives the executable its new
// date and time, flushes and closes it, printing what it did or why it could
// not. A patch is all or nothing: a failure puts the old executable back,
// and a journal beside it lets the next run do so after a crash or a power
// cut (customizer/patch/patch_journal.h).
#ifndef CUSTOMIZER_EXECUTABLE_WRITER_H_
#define CUSTOMIZER_EXECUTABLE_WRITER_H_

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/failure.h"
#include "customizer/patch/executable_reader.h"
#include "customizer/patch/patch_reporter.h"
#include "platform/dos_time.h"

namespace customizer {

// What a patch says once it is durable.
enum class PatchSaid : uint8_t {
  kConfiguration,  // the configuration file's block and time are in the executable
  kReset,          // the built-in block and the given time
  kFileStamp,      // the configuration file's time alone, the block as it was
  kTypedStamp,     // the given time alone, the block as it was
};

// What the executable gets after its block, and how the messages name it.
struct PatchEnding {
  platform::DosStamp stamp = {};  // the executable's new date and time
  PatchSaid said = PatchSaid::kConfiguration;
  std::string_view exe_name = {};           // the executable as the user named it
  std::string_view cfg_name = {};           // the configuration file as the messages name it
  std::string_view cfg_readable_name = {};  // and as the readable form names it
  bool cfg_readable_is_utf8 = false;        // UTF-8 text already: a file inside an image
};

// Whether the block fits where it goes: inside a disk image a file keeps its
// size, so a block that would reach past its end is refused
// (kBlockPastFileEnd, naming the executable as `exe_name`); a host file
// grows.
Failure block_fits(const OpenExecutable& exe, std::string_view exe_name);

// Writes the journal, then `block` at exe->label_offset (past the end the
// file grows), sets `ending.stamp`, flushes the file to stable storage, says
// so (notices, and a warning for a host file that grew), removes the
// journal and closes the file, on every path. A journal that cannot be
// written fails the patch before any change; a
// failed write, time set or flush puts back the old bytes, size and time
// and flushes them, and only its failure is returned, for the caller to
// tell. After the flush nothing fails the patch: a journal that cannot be
// removed or a failed close is a warning. Inside a disk image (exe->inside)
// the block goes into the ranges of the image file that hold it and
// `ending.stamp` into the directory entry's words, with the archive
// attribute; the journal is the image's (image_patch_journal.h), and a
// failure puts back the old bytes and the image file's time.
// REQUIRES: `exe` as read_executable left it with ExecutableAccess::kUpdate;
// termination requests held (platform/signal_hold.h) from before the call
// until its failure is told, so that a patch is all or nothing and told.
Failure write_executable(const ConfigBlock& block, const PatchEnding& ending,
                         const PatchReporter& report, OpenExecutable* exe);

}  // namespace customizer

#endif  // CUSTOMIZER_EXECUTABLE_WRITER_H_
