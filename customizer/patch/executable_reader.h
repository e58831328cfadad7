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
#include "customizer/failure.h"
#include "customizer/patch/open_executable.h"
#include "customizer/patch/patch_reporter.h"
#include "diskimage/named_file.h"
#include "platform/file.h"
#include "platform/path_search.h"

namespace customizer {

// Measured into page-aligned buffers over 256 MiB and 1 GiB files (AMD EPYC):
// 128 KiB to 1 MiB pieces are equally fast, 64 KiB ones cost more system
// calls; 256 KiB keeps a margin above those and stays in the processor's
// second-level cache while it is searched.
inline constexpr size_t kPieceSize = 256 * 1024;

// Opens `found`, the executable as located, with `access` (a regular file
// only, never waiting on anything else of that name), locks it, reads it
// into *exe and settles a journal left for it
// (customizer/patch/executable_lock.h). On success the file stays open in
// exe->file for the caller to close (the writer does). On failure, returned
// for the caller to tell (a name that found no file or two fails here too),
// the file is closed again and nothing of it has changed. Notices and
// warnings on the way (a journal that stays, something at the journal's name
// that a run which only reads cannot use, a roll-back) go through `report` as
// they happen. Only the file's first
// `size` bytes count: a label in bytes added while it is read is not seen.
// A file recognised as a disk image (diskimage/disk_image.h) is refused
// before it is searched, and so is one whose label is found but that does
// not begin as a DOS executable does.
Failure read_executable(const platform::FoundFile& found, ExecutableAccess access,
                        const PatchReporter& report, OpenExecutable* exe);

// The same for the executable as named: a host file as above, or one inside
// a disk image (diskimage/named_file.h). Then the image file is opened,
// locked and its journal settled (image_patch_journal.h) as a host
// executable is, and the file inside is found and read once through its
// clusters, its label's offset counted in it; for ExecutableAccess::kUpdate
// an image file that may not be written, a D88 marked write-protected and an
// image that another program holds open (platform/held_open.h: where the
// host can tell) are refused before anything is written.
Failure read_executable(const diskimage::NamedFile& named, ExecutableAccess access,
                        const PatchReporter& report, OpenExecutable* exe);

}  // namespace customizer

#endif  // CUSTOMIZER_EXECUTABLE_READER_H_
