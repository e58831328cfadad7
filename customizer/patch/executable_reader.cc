// Steps 1 to 8 of patching, and the block: one pass through the executable
// in pieces, each handed to the label search, which carries its state across
// piece boundaries.
#include "customizer/patch/executable_reader.h"

#include <algorithm>
#include <cstring>

#include "customizer/config/block_in_executable.h"
#include "customizer/messages.h"
#include "customizer/patch/executable_lock.h"
#include "diskimage/disk_image.h"
#include "diskimage/file_byte_source.h"
#include "platform/aligned_buffer.h"
#include "platform/file_identity.h"
#include "platform/path_search.h"

namespace customizer {
namespace {

// The label-search buffer: until the label is found, the seam between two
// pieces (customizer/config/block_in_executable.h); then the bytes of the block.
constexpr size_t kSearchBufferSize = kConfigBlockSize;

// What the reader holds while it works; released whatever happened. Both
// take reads, so both are page-aligned.
struct Buffers {
  platform::AlignedBuffer transfer;  // one piece of the file
  platform::AlignedBuffer search;    // kSearchBufferSize bytes
};

// Where the pass stands: the file's first `size` bytes are read in pieces,
// `next` is the offset of the next one.
struct Pass {
  const platform::File& file;
  uint64_t size;
  uint64_t next = 0;

  size_t rest(size_t most) const {
    return static_cast<size_t>(std::min<uint64_t>(most, size - next));
  }
};

// Steps 6 to 8 and the block: reads pieces until the first label, then the
// block's bytes after it into buffers.search (*collected of them; fewer than
// 8240 where the file ends). *found is false when the file holds no label.
int find_block(Pass& pass, const Buffers& buffers, uint64_t* label_offset, size_t* collected,
               bool* found) {
  BlockSearch search(std::span<uint8_t, kConfigBlockSize>(buffers.search.data(), kConfigBlockSize));
  uint8_t* const transfer = buffers.transfer.data();
  *found = false;
  while (pass.next < pass.size && !search.found()) {
    size_t got = 0;
    if (const int error = platform::read_full(pass.file, transfer, pass.rest(kPieceSize), &got)) {
      return error;
    }
    if (got == 0) return 0;  // the file is shorter now than its size said
    pass.next += got;
    search.add({transfer, got});
  }
  if (!search.found()) return 0;
  // The label is found: the rest of the block straight into its place.
  *found = true;
  *label_offset = search.label_offset();
  size_t more = 0;
  const int error =
      platform::read_full(pass.file, search.rest().data(), pass.rest(search.rest().size()), &more);
  search.took(more);
  *collected = search.gathered().size();
  return error;
}

// Whether the file is a DOS executable by its first bytes ("MZ", or "ZM" as
// DOS takes too), and a refusal of a disk image: no executable begins as an
// image does, so only a file that is no DOS executable is looked at, and the
// executable inside an image is named IMAGE::PATH. Leaves the file's position
// at its start.
Failure check_kind(std::string_view exe_name, OpenExecutable* exe, bool* dos_executable) {
  uint8_t start[2] = {};
  size_t got = 0;
  if (const int error = platform::read_at(exe->file, 0, start, sizeof start, &got)) {
    return {.what = Failed::kRead, .error_number = error};
  }
  *dos_executable = got == sizeof start &&
                    ((start[0] == 'M' && start[1] == 'Z') || (start[0] == 'Z' && start[1] == 'M'));
  if (!*dos_executable) {
    diskimage::DiskImage image;
    const diskimage::ImageResult found =
        diskimage::open_disk_image(diskimage::file_byte_source(exe->file, exe->size), &image);
    if (found.status == diskimage::ImageStatus::kReadFailed) {
      return {.what = Failed::kRead, .error_number = found.error_number};
    }
    if (diskimage::is_disk_image(found)) {
      return {.what = Failed::kDiskImage, .file = executable_file(*exe, exe_name)};
    }
  }
  if (const int error = platform::seek_to(exe->file, 0)) {
    return {.what = Failed::kRead, .error_number = error};
  }
  return {};
}

Failure read_steps(const platform::FoundFile& found, ExecutableAccess access,
                   const PatchReporter& report, Buffers* buffers, OpenExecutable* exe) {
  // 1. The executable as located.
  switch (found.located) {
    case platform::Located::kFound:
      break;
    case platform::Located::kNotFound:
      return {.what = Failed::kNotFound, .file = {found.name}};
    case platform::Located::kAmbiguous:
      return {.what = Failed::kAmbiguous, .file = {found.path}, .other = {found.another}};
  }
  exe->path = found.path;
  exe->readable_name = found.readable;
  const std::string& path = exe->path;

  // 2. The transfer buffer.
  if (!buffers->transfer.allocate(kPieceSize)) return {.what = Failed::kReadMemory};

  // 3. Open, without text translation: the file itself, every symbolic link
  // on the way followed (Windows: by its final name, short names made long),
  // so that every path to it finds its one journal.
  if (const int error = platform::real_path_of(path.c_str(), &exe->real_path)) {
    return executable_failure(*exe, Failed::kOpen, error);
  }
  bool regular = false;
  const platform::FileAccess file_access = access == ExecutableAccess::kUpdate
                                               ? platform::FileAccess::kUpdate
                                               : platform::FileAccess::kRead;
  if (const int error = platform::open_regular_file(
          exe->real_path.c_str(), file_access, platform::LastLink::kFollow, &exe->file, &regular)) {
    return executable_failure(*exe, Failed::kOpen, error);
  }
  if (!regular) return executable_failure(*exe, Failed::kNotRegular);
  // Held by this run alone (shared, to read only) while it is open.
  if (const Failure locked = lock_executable(*exe, access, report); !locked.ok()) {
    return locked;
  }

  // 4. Its size, and its time as it is now.
  int error = platform::file_size(exe->file, &exe->size);
  if (error == 0) error = platform::get_last_write_time(exe->file, &exe->time);
  if (error != 0) return executable_failure(*exe, Failed::kSize, error);

  // What it is: a disk image goes no further.
  bool dos_executable = false;
  if (const Failure kind = check_kind(found.name, exe, &dos_executable); !kind.ok()) return kind;

  // 5. The label-search buffer (an empty file has no label, as any other
  // file without one).
  if (!buffers->search.allocate(kSearchBufferSize)) return {.what = Failed::kSearchMemory};

  // 6 to 8. Read and search; the block at the label.
  Pass pass{exe->file, exe->size};
  size_t collected = 0;
  bool labelled = false;
  if (const int read_error =
          find_block(pass, *buffers, &exe->label_offset, &collected, &labelled)) {
    return {.what = Failed::kRead, .error_number = read_error};
  }
  if (!labelled) {
    return {.what = Failed::kNoLabel, .file = executable_file(*exe, found.name)};
  }
  if (!dos_executable) {
    return {.what = Failed::kNotDosExecutable, .file = executable_file(*exe, found.name)};
  }
  load_block({buffers->search.data(), collected}, exe->block);

  // A run before that died while patching it: put right, or to read only
  // told, before the block is used.
  return settle_journal(access, report, exe);
}

}  // namespace

Failure read_executable(const platform::FoundFile& found, ExecutableAccess access,
                        const PatchReporter& report, OpenExecutable* exe) {
  Buffers buffers;
  Failure result = read_steps(found, access, report, &buffers, exe);
  if (!result.ok()) exe->file.close();
  return result;
}

}  // namespace customizer
