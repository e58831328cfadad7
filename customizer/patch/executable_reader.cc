// Steps 1 to 8 of patching, and the block: one pass through the executable
// in pieces, the label search carried across piece boundaries.
#include "customizer/patch/executable_reader.h"

#include <algorithm>
#include <cstring>

#include "customizer/messages.h"
#include "customizer/patch/executable_lock.h"
#include "diskimage/disk_image.h"
#include "diskimage/file_byte_source.h"
#include "platform/aligned_buffer.h"
#include "platform/byte_search.h"
#include "platform/file_identity.h"
#include "platform/path_search.h"

namespace customizer {
namespace {

// Bytes of a label that can lie in one piece while the rest lies in the next.
constexpr size_t kSeamSize = kLabelSize - 1;

// The label-search buffer: until the label is found, the last bytes of the
// previous piece and the first bytes of the current one, where a label that
// crosses their boundary is looked for; then the bytes of the block.
constexpr size_t kSearchBufferSize = kConfigBlockSize;
static_assert(2 * kSeamSize <= kSearchBufferSize);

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
  uint8_t* const search = buffers.search.data();
  uint8_t* const transfer = buffers.transfer.data();
  size_t carried = 0;  // the previous piece's last bytes, at the start of `search`
  *found = false;
  while (pass.next < pass.size) {
    size_t got = 0;
    if (const int error = platform::read_full(pass.file, transfer, pass.rest(kPieceSize), &got)) {
      return error;
    }
    if (got == 0) return 0;  // the file is shorter now than its size said
    const uint64_t base = pass.next;
    pass.next += got;

    // A label that starts in the previous piece comes before any in this one.
    const size_t head = std::min(kSeamSize, got);
    std::memcpy(search + carried, transfer, head);
    size_t at = 0;
    size_t from = 0;  // where the block goes on in this piece
    if (carried != 0 && find_block_label({search, carried + head}, &at)) {
      *label_offset = base - carried + at;
      *collected = carried - at;
      std::memmove(search, search + at, *collected);
    } else if (find_block_label({transfer, got}, &at)) {
      *label_offset = base + at;
      *collected = 0;
      from = at;
    } else {
      carried = std::min(kSeamSize, got);
      std::memcpy(search, transfer + got - carried, carried);
      continue;
    }

    // The label is found: the block's bytes in this piece, then the rest.
    *found = true;
    const size_t here = std::min(got - from, kConfigBlockSize - *collected);
    std::memcpy(search + *collected, transfer + from, here);
    *collected += here;
    size_t more = 0;
    const int error = platform::read_full(pass.file, search + *collected,
                                          pass.rest(kConfigBlockSize - *collected), &more);
    *collected += more;
    return error;
  }
  return 0;
}

// Whether the file is a DOS executable by its first bytes ("MZ", or "ZM" as
// DOS takes too), and a refusal of a disk image: no executable begins as an
// image does, so only a file that is no DOS executable is looked at, and the
// executable inside an image is named IMAGE::PATH. Leaves the file's position
// at its start.
PatchResult check_kind(std::string_view exe_name, OpenExecutable* exe, bool* dos_executable) {
  uint8_t start[2] = {};
  size_t got = 0;
  if (const int error = platform::read_at(exe->file, 0, start, sizeof start, &got)) {
    return PatchResult::failed(PatchStatus::kReadFailed, error, Message::kReadFailed, {error});
  }
  *dos_executable = got == sizeof start &&
                    ((start[0] == 'M' && start[1] == 'Z') || (start[0] == 'Z' && start[1] == 'M'));
  if (!*dos_executable) {
    diskimage::DiskImage image;
    const diskimage::ImageResult found =
        diskimage::open_disk_image(diskimage::file_byte_source(exe->file, exe->size), &image);
    if (found.status == diskimage::ImageStatus::kReadFailed) {
      return PatchResult::failed(PatchStatus::kReadFailed, found.error_number, Message::kReadFailed,
                                 {found.error_number});
    }
    if (diskimage::is_disk_image(found)) {
      return PatchResult::failed(PatchStatus::kDiskImage, 0, Message::kDiskImage,
                                 {executable_arg(*exe, exe_name), executable_arg(*exe, exe_name)});
    }
  }
  if (const int error = platform::seek_to(exe->file, 0)) {
    return PatchResult::failed(PatchStatus::kReadFailed, error, Message::kReadFailed, {error});
  }
  return {};
}

PatchResult read_steps(std::string_view exe_name, ExecutableAccess access,
                       const PatchReporter& report, Buffers* buffers, OpenExecutable* exe) {
  // 1. Locate the executable.
  std::string another;
  switch (platform::locate_file(exe_name, &exe->path, &another)) {
    case platform::Located::kFound:
      break;
    case platform::Located::kNotFound:
      return PatchResult::failed(PatchStatus::kNotFound, 0, Message::kFileNotFound, {exe_name});
    case platform::Located::kAmbiguous:
      return PatchResult::failed(PatchStatus::kAmbiguous, 0, Message::kAmbiguousName,
                                 {exe->path, another});
  }
  const std::string& path = exe->path;
  exe->readable_name = platform::name_as_located(exe_name, path);

  // 2. The transfer buffer.
  if (!buffers->transfer.allocate(kPieceSize)) {
    return PatchResult::failed(PatchStatus::kNoReadMemory, 0, Message::kNoReadMemory, {});
  }

  // 3. Open, without text translation: the file itself, every symbolic link
  // on the way followed, so that every path to it finds its one journal.
  if (const int error = platform::real_path_of(path.c_str(), &exe->real_path)) {
    return PatchResult::failed(PatchStatus::kOpenFailed, error, Message::kOpenFailed,
                               {executable_arg(*exe, path), error});
  }
  bool regular = false;
  const platform::FileAccess file_access = access == ExecutableAccess::kUpdate
                                               ? platform::FileAccess::kUpdate
                                               : platform::FileAccess::kRead;
  if (const int error = platform::open_regular_file(
          exe->real_path.c_str(), file_access, platform::LastLink::kFollow, &exe->file, &regular)) {
    return PatchResult::failed(PatchStatus::kOpenFailed, error, Message::kOpenFailed,
                               {executable_arg(*exe, path), error});
  }
  if (!regular) {
    return PatchResult::failed(PatchStatus::kNotRegularFile, 0, Message::kNotRegularFile,
                               {executable_arg(*exe, path)});
  }
  // A journal lies beside one name of the file: a run through another hard
  // link would not find it.
  uint64_t links = 1;
  if (access == ExecutableAccess::kUpdate && platform::link_count_of_file(exe->file, &links) == 0 &&
      links > 1) {
    report.warning(Message::kHardLinks, {executable_arg(*exe, path)});
  }
  // Held by this run alone (shared, to read only) while it is open.
  if (const PatchResult locked = lock_executable(*exe, access, report); !locked.ok()) {
    return locked;
  }

  // 4. Its size, and its time as it is now.
  int error = platform::file_size(exe->file, &exe->size);
  if (error == 0) error = platform::get_last_write_time(exe->file, &exe->time);
  if (error != 0) {
    return PatchResult::failed(PatchStatus::kStatFailed, error, Message::kStatFailed,
                               {executable_arg(*exe, path), error});
  }

  // What it is: a disk image goes no further.
  bool dos_executable = false;
  if (const PatchResult kind = check_kind(exe_name, exe, &dos_executable); !kind.ok()) {
    return kind;
  }

  // 5. The label-search buffer (an empty file has no label, as any other
  // file without one).
  if (!buffers->search.allocate(kSearchBufferSize)) {
    return PatchResult::failed(PatchStatus::kNoImageMemory, 0, Message::kNoImageMemory, {});
  }

  // 6 to 8. Read and search; the block at the label.
  Pass pass{exe->file, exe->size};
  size_t collected = 0;
  bool found = false;
  if (const int read_error = find_block(pass, *buffers, &exe->label_offset, &collected, &found)) {
    return PatchResult::failed(PatchStatus::kReadFailed, read_error, Message::kReadFailed,
                               {read_error});
  }
  if (!found) {
    return PatchResult::failed(PatchStatus::kLabelNotFound, 0, Message::kLabelNotFound,
                               {executable_arg(*exe, exe_name)});
  }
  if (!dos_executable) {
    return PatchResult::failed(PatchStatus::kNotAnExecutable, 0, Message::kNotDosExecutable,
                               {executable_arg(*exe, exe_name)});
  }
  load_block({buffers->search.data(), collected}, exe->block);

  // A run before that died while patching it: put right, or to read only
  // told, before the block is used.
  return settle_journal(access, report, exe);
}

}  // namespace

PatchResult read_executable(std::string_view exe_name, ExecutableAccess access,
                            const PatchReporter& report, OpenExecutable* exe) {
  Buffers buffers;
  PatchResult result = read_steps(exe_name, access, report, &buffers, exe);
  if (!result.ok()) exe->file.close();
  return result;
}

bool find_block_label(std::span<const uint8_t> bytes, size_t* offset) {
  if (bytes.size() < kLabelSize) return false;
  const uint8_t* const data = bytes.data();
  // Candidates start with the label's first two bytes and leave room for the rest.
  const uint8_t* const end = data + (bytes.size() - kLabelSize) + 2;
  for (const uint8_t* p = data;
       (p = platform::find_byte_pair(p, end, kBlockLabel[0], kBlockLabel[1])) != nullptr; ++p) {
    if (p[2] == kBlockLabel[2] && p[3] == kBlockLabel[3] &&
        std::memcmp(p, kBlockLabel, kLabelSize) == 0) {
      *offset = static_cast<size_t>(p - data);
      return true;
    }
  }
  return false;
}

}  // namespace customizer
