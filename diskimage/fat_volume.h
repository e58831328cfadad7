// A FAT volume inside a disk image: a file looked up by its DOS path, and
// the file's bytes given back as ranges of the image file, so that the
// caller reads and writes them with its own file. The FAT is read in small
// pieces through the source, never whole, and each chain is checked before
// it is trusted: one that loops, leaves the volume or cannot hold its file's
// size is refused.
#ifndef DISKIMAGE_FAT_VOLUME_H_
#define DISKIMAGE_FAT_VOLUME_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "diskimage/byte_source.h"
#include "diskimage/directory_entry.h"
#include "diskimage/disk_image.h"
#include "diskimage/fat_boot_sector.h"
#include "diskimage/image_status.h"

namespace diskimage {

// A file found by its path.
struct FoundFile {
  uint32_t size = 0;
  uint32_t first_cluster = 0;
  uint64_t entry_offset = 0;  // of its directory entry's first byte in the image file
  uint16_t time = 0;          // the entry's DOS time and date words
  uint16_t date = 0;
  uint8_t attributes = 0;
};

// An entry of a folder as a listing gives it.
struct FolderEntry {
  uint8_t name[kDosNameSize] = {};  // as stored: the name and the extension, blanks filling
  uint8_t attributes = 0;
  uint32_t first_cluster = 0;  // a folder's is what list_folder takes
  uint32_t size = 0;
  uint16_t time = 0;  // the entry's DOS time and date words
  uint16_t date = 0;
};

// Where a walk over a file's bytes stands (FatVolume::start_ranges).
struct FileCursor {
  uint64_t next = 0;       // the file's next byte to give
  uint64_t end = 0;        // where the walk stops
  uint64_t run_start = 0;  // the file's byte at the start of the current run of clusters
  uint64_t run_end = 0;    // and after its end
  uint32_t run_first = 0;  // the run's first cluster
  uint32_t cluster = 0;    // the first cluster of the run after it
};

class FatVolume {
 public:
  // Bytes of the FAT, and of a directory, read at a time.
  static constexpr size_t kPieceSize = 4096;

  // Opens the FAT volume of `image` (from open_disk_image on `source`; both
  // outlive the volume): the disk's only one, or the partition `number`
  // counts among the table's used entries. Without a number a disk with
  // several DOS partitions is refused (kPartitionNeeded); so is a number for
  // a disk without a table (kNotPartitioned), one that is not a used entry
  // and one whose partition holds no FAT volume.
  ImageResult open(const ByteSource& source, const DiskImage& image,
                   std::optional<uint32_t> number);

  const FatLayout& layout() const { return layout_; }
  // The volume's first byte, from the disk's start.
  uint64_t offset() const { return offset_; }

  // Looks `path` up: parts split at '\' or '/', a leading one optional, each
  // a DOS name (diskimage/dos_name.h), the last a file and the others
  // folders. Every directory on the way and the file's own chain are checked.
  ImageResult find_file(std::string_view path, FoundFile* file);

  // Calls `visit` with each entry of the folder whose first cluster is
  // `folder` (0: the root), in order: files and folders, without deleted
  // entries, long-name pieces, the volume's label, "." and "..". `visit`
  // returns false to stop the walk. The folder's own chain is checked as it
  // is walked; the entries' chains are not.
  ImageResult list_folder(uint32_t folder, bool (*visit)(void* context, const FolderEntry& entry),
                          void* context);

  // Starts a walk over `size` bytes of `file` from its byte `from`.
  // REQUIRES: from + size <= file.size.
  ImageResult start_ranges(const FoundFile& file, uint64_t from, uint64_t size, FileCursor* cursor);
  // The next bytes of the walk that are one run in the image file, in the
  // file's order: a run of contiguous clusters, or less where a D88's
  // sectors part; a range of no bytes at the walk's end.
  ImageResult next_range(FileCursor* cursor, FileRange* range);

 private:
  enum class Link : uint8_t { kNext, kEnd, kBroken };
  ImageResult link_of(uint32_t cluster, Link* link, uint32_t* next);
  ImageResult check_chain(uint32_t first, uint64_t size);
  // Hands each entry of the directory whose first cluster is `directory`
  // (0: the root) that names a file or a folder to `take` (its 32 bytes and
  // its offset in the volume), until `take` returns true (*taken) or the
  // directory ends.
  using TakeEntry = bool (*)(void* context, const uint8_t* entry, uint64_t entry_offset);
  ImageResult walk_directory(uint32_t directory, TakeEntry take, void* context, bool* taken);
  // The same over `size` bytes of entries from the volume's `offset`; *ended
  // when the directory's end mark is among them.
  ImageResult scan_entries(uint64_t offset, uint64_t size, TakeEntry take, void* context,
                           bool* taken, bool* ended);
  uint32_t first_cluster_of(const uint8_t* entry) const;
  ImageResult read_volume(uint64_t offset, uint8_t* buffer, size_t size);
  bool is_cluster(uint32_t cluster) const {
    return cluster >= 2 && cluster - 2 < layout_.cluster_count;
  }
  uint64_t cluster_offset(uint32_t cluster) const {
    return layout_.data_offset + uint64_t{cluster - 2} * layout_.cluster_size;
  }

  const ByteSource* source_ = nullptr;
  const DiskImage* image_ = nullptr;
  uint64_t offset_ = 0;
  FatLayout layout_;
  uint8_t fat_piece_[kPieceSize] = {};
  uint64_t fat_piece_start_ = 0;  // its first byte's offset in the FAT
  size_t fat_piece_size_ = 0;     // 0: none read yet
  uint8_t directory_piece_[kPieceSize] = {};
};

}  // namespace diskimage

#endif  // DISKIMAGE_FAT_VOLUME_H_
