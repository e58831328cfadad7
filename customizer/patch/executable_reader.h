// The executable reader: finds the viewer executable, opens it, takes its
// size and time, and reads it once from the start in 256 KiB pieces until
// it has found the first labelled configuration block and the 8240 bytes
// there. Whatever the size of the file, it holds only the transfer buffer,
// the label-search buffer and the block; offsets are 64-bit.
#ifndef CUSTOMIZER_EXECUTABLE_READER_H_
#define CUSTOMIZER_EXECUTABLE_READER_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/patch/open_executable.h"
#include "customizer/patch/patch_status.h"
#include "platform/file.h"

namespace customizer {

// Measured into page-aligned buffers over 256 MiB and 1 GiB files (AMD EPYC):
// 128 KiB to 1 MiB pieces are equally fast, 64 KiB ones cost more system
// calls; 256 KiB keeps a margin above those and stays in the processor's
// second-level cache while it is searched.
inline constexpr size_t kPieceSize = 256 * 1024;

// Locates `exe_name`, opens it with `access` (a regular file only, never
// waiting on anything else of that name), locks it, reads it into *exe and
// settles a journal left for it (customizer/patch/executable_lock.h). On success
// the file stays open in exe->file for the caller to close (the writer
// does). On failure the result holds the one message, for the caller to
// print, the file is closed again and nothing of it has changed. Notices and
// warnings on the way (an executable with more than one name, a journal that
// stays, a roll-back) go through `report` as they happen. Only the file's first
// `size` bytes count: a label in bytes added while it is read is not seen.
// A file recognised as a disk image (diskimage/disk_image.h) is refused
// before it is searched, and so is one whose label is found but that does
// not begin as a DOS executable does.
PatchResult read_executable(std::string_view exe_name, ExecutableAccess access,
                            const PatchReporter& report, OpenExecutable* exe);

// The offset of the first block label that lies whole within `bytes`, or
// false when there is none.
bool find_block_label(std::span<const uint8_t> bytes, size_t* offset);

}  // namespace customizer

#endif  // CUSTOMIZER_EXECUTABLE_READER_H_
