// Steps 1 to 8 of patching, and the block: one pass through the executable
// in pieces, each handed to the label search, which carries its state across
// piece boundaries.
#include "customizer/patch/executable_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "customizer/config/block_in_executable.h"
#include "customizer/image_failure.h"
#include "customizer/messages.h"
#include "customizer/patch/executable_lock.h"
#include "diskimage/disk_image.h"
#include "diskimage/file_byte_source.h"
#include "platform/aligned_buffer.h"
#include "platform/file_identity.h"
#include "platform/held_open.h"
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
  *dos_executable = is_dos_executable_start({start, got});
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
  exe->held_name = exe->path;
  exe->held_readable = exe->readable_name;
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

// Reads the file inside an image in its pieces, once, up to the label and
// the block after it into buffers.search (*collected bytes of it; fewer
// where the file ends), keeping its first bytes in `start`. *found is false
// when the file holds no label.
int find_block_in_pieces(platform::BytePieces pieces, const Buffers& buffers,
                         uint64_t* label_offset, size_t* collected, bool* found,
                         uint8_t (&start)[2], size_t* started) {
  BlockSearch search(std::span<uint8_t, kConfigBlockSize>(buffers.search.data(), kConfigBlockSize));
  *started = 0;
  while (search.gathered().size() < kConfigBlockSize) {
    std::span<const uint8_t> piece;
    if (const int error = pieces.next(pieces.holder, &piece)) return error;
    if (piece.empty()) break;  // the file's end
    while (*started < sizeof start && *started < piece.size()) {
      start[*started] = piece[*started];
      ++*started;
    }
    search.add(piece);
  }
  *found = search.found();
  if (*found) *label_offset = search.label_offset();
  *collected = search.gathered().size();
  return 0;
}

// A failure of the file inside an image in what reading the image found.
Failure image_status_failure(const diskimage::NamedFile& named, diskimage::ImageStatus status,
                             int error_number = 0) {
  return {.what = Failed::kImage,
          .error_number = error_number,
          .file = failed_file(named),
          .other = {named.inside.image},
          .image = {status, error_number}};
}

// Opens the image file that holds the executable as a host executable is
// opened (by its real path, a regular file only, never waiting on anything
// else). To patch, an image that may not be written is told apart: the file
// read-only, and on Windows another program's handle that refuses a writer.
Failure open_image_file(const diskimage::NamedFile& named, ExecutableAccess access,
                        OpenExecutable* exe) {
  const bool update = access == ExecutableAccess::kUpdate;
  if (const int error = platform::real_path_of(named.inside.image_path.c_str(), &exe->real_path)) {
    return image_status_failure(named, diskimage::ImageStatus::kOpenFailed, error);
  }
  const char* const real = exe->real_path.c_str();
  bool regular = false;
  const int error = platform::open_regular_file(
      real, update ? platform::FileAccess::kUpdate : platform::FileAccess::kRead,
      platform::LastLink::kFollow, &exe->file, &regular);
  if (error != 0 && update) {
    if (error == EBUSY &&
        platform::held_open_elsewhere(real, true) == platform::HeldOpen::kElsewhere) {
      return {.what = Failed::kImageHeldOpen, .file = failed_file(named)};
    }
    // Readable but not to be written: the image file itself is read-only.
    platform::File readable;
    bool also_regular = false;
    if ((error == EACCES || error == EPERM || error == EROFS) &&
        platform::open_regular_file(real, platform::FileAccess::kRead, platform::LastLink::kFollow,
                                    &readable, &also_regular) == 0) {
      return {.what = Failed::kImageReadOnly, .error_number = error, .file = failed_file(named)};
    }
  }
  if (error != 0) return image_status_failure(named, diskimage::ImageStatus::kOpenFailed, error);
  if (!regular) return image_status_failure(named, diskimage::ImageStatus::kNotRegularFile);
  return {};
}

// The executable inside a disk image: the image file opened, locked and, to
// patch, refused where another program holds it open (an emulator keeps the
// disk's sectors in its own memory); the image's journal settled; then the
// file found inside and read once, in the runs of its clusters.
Failure read_steps_in_image(const diskimage::NamedFile& named, ExecutableAccess access,
                            const PatchReporter& report, Buffers* buffers, OpenExecutable* exe) {
  if (const Failure located = image_name_failure(named); !located.ok()) return located;
  exe->inside = std::make_unique<ExecutableInImage>();
  ExecutableInImage& inside = *exe->inside;
  inside.name = named;
  exe->path = named.shown;
  exe->readable_name = named.readable;
  exe->readable_is_utf8 = true;
  exe->held_name = named.inside.image_path;
  exe->held_readable = named.inside.image_path;
  const bool update = access == ExecutableAccess::kUpdate;

  if (const Failure opened = open_image_file(named, access, exe); !opened.ok()) return opened;
  if (const Failure locked = lock_executable(*exe, access, report); !locked.ok()) return locked;
  int error = platform::file_size(exe->file, &exe->size);
  if (error == 0) error = platform::get_last_write_time(exe->file, &exe->time);
  if (error != 0) return {.what = Failed::kSize, .error_number = error, .file = held_file(*exe)};
  // Runs of this program wait for the lock with the image open: not counted.
  if (update && platform::held_open_elsewhere(exe->real_path.c_str(), true) ==
                    platform::HeldOpen::kElsewhere) {
    return {.what = Failed::kImageHeldOpen, .file = failed_file(named)};
  }

  // A patch of the image cut off: put right, or seen through, before the
  // image is read.
  if (const Failure settled = settle_journal(access, report, exe); !settled.ok()) return settled;
  diskimage::Overlay* overlay = nullptr;
  if (inside.pending.finding == JournalFinding::kValid) {
    inside.overlay.ranges = {inside.pending.record.ranges, inside.pending.record.count};
    inside.overlay.bytes = recovered_bytes(inside.pending);
    overlay = &inside.overlay;
  }
  if (const diskimage::ImageResult found =
          inside.image.open_in(exe->file, exe->size, named.inside, overlay);
      !found.ok()) {
    return image_failure(named, inside.image, found);
  }
  if (update && inside.image.image().write_protected) {
    return {.what = Failed::kImageWriteProtected, .file = failed_file(named)};
  }

  if (!buffers->search.allocate(kSearchBufferSize)) return {.what = Failed::kSearchMemory};
  uint8_t start[2] = {};
  size_t started = 0;
  size_t collected = 0;
  bool labelled = false;
  if (const int read_error =
          find_block_in_pieces(inside.image.pieces(), *buffers, &exe->label_offset, &collected,
                               &labelled, start, &started)) {
    return {.what = Failed::kRead, .error_number = read_error};
  }
  if (!labelled) return {.what = Failed::kNoLabel, .file = failed_file(named)};
  if (!is_dos_executable_start({start, started}))
    return {.what = Failed::kNotDosExecutable, .file = failed_file(named)};
  load_block({buffers->search.data(), collected}, exe->block);
  return {};
}

}  // namespace

Failure read_executable(const platform::FoundFile& found, ExecutableAccess access,
                        const PatchReporter& report, OpenExecutable* exe) {
  Buffers buffers;
  Failure result = read_steps(found, access, report, &buffers, exe);
  if (!result.ok()) exe->file.close();
  return result;
}

Failure read_executable(const diskimage::NamedFile& named, ExecutableAccess access,
                        const PatchReporter& report, OpenExecutable* exe) {
  if (!named.in_image) return read_executable(named.host, access, report, exe);
  Buffers buffers;
  Failure result = read_steps_in_image(named, access, report, &buffers, exe);
  if (!result.ok()) exe->file.close();
  return result;
}

}  // namespace customizer
