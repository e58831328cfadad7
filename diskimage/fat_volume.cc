// The volume's chains, directories and runs, each read through the disk's
// mapping of the image file.
#include "diskimage/fat_volume.h"

#include <algorithm>
#include <cstring>

#include "diskimage/directory_entry.h"
#include "diskimage/dos_name.h"
#include "platform/byte_order.h"
#include "platform/shift_jis.h"

namespace diskimage {
namespace {

using platform::get_le16;
using platform::get_le32;

// A Shift-JIS trail byte can equal '\\', so this holds only for a byte known to start a character,
// as in part_end's steps or at a path's first byte.
constexpr bool is_separator(char c) { return c == '\\' || c == '/'; }

// Where the path's part that starts at `at` ends: at a separator that is no
// trail byte, or at the end.
size_t part_end(std::string_view path, size_t at) {
  while (at < path.size() && !is_separator(path[at])) {
    // Stepping over both bytes keeps a trail byte of 0x5C from splitting a name: "\x83\x5C" is one
    // character here.
    at += platform::is_sjis_lead_byte(static_cast<uint8_t>(path[at])) ? 2u : 1u;
  }
  // A lead byte at the very end steps one past the path; without the clamp find_file would not see
  // this part as the last.
  return std::min(at, path.size());
}

}  // namespace

// Settles where the volume starts and how much room it has, then lets read_boot_sector decide
// whether a FAT volume is there. The other methods need a successful open first, since they rely
// on layout_, offset_ and the two pointers set here.
ImageResult FatVolume::open(const ByteSource& source, const DiskImage& image,
                            std::optional<uint32_t> number) {
  source_ = &source;
  image_ = &image;
  // Forgets the piece of FAT kept from an earlier open, which link_of would otherwise take for
  // this volume's.
  fat_piece_size_ = 0;
  offset_ = 0;
  uint64_t room = image.disk_size;
  if (!image.partitioned) {
    if (number) return image_failed(ImageStatus::kNotPartitioned);
  } else {
    const Partition* chosen = nullptr;
    for (uint32_t i = 0; i < image.partitions.count; ++i) {
      const Partition& entry = image.partitions.entries[i];
      // With a number, only that entry counts, DOS or not, so that a wrong kind can be told from a
      // missing one. Without a number only DOS entries count, and a second one makes the choice
      // ambiguous.
      if (number ? entry.number != *number : !entry.dos) continue;
      if (chosen != nullptr) return image_failed(ImageStatus::kPartitionNeeded);
      chosen = &entry;
    }
    if (chosen == nullptr) {
      return image_failed(number ? ImageStatus::kNoSuchPartition : ImageStatus::kNoDosVolume);
    }
    if (!chosen->dos) return image_failed(ImageStatus::kNotDosPartition);
    offset_ = chosen->offset;
    // The partition's size, not the disk's, bounds the volume, so a parameter block that reaches
    // past its partition is refused.
    room = chosen->size;
  }
  uint8_t boot[kBootSectorBytes];
  // read_volume adds offset_, so the partition has to be chosen before this read.
  if (const ImageResult read = read_volume(0, boot, sizeof boot); !read.ok()) return read;
  if (!read_boot_sector(boot, room, &layout_)) return image_failed(ImageStatus::kNoDosVolume);
  return kImageOk;
}

// Turns an offset in the volume into one on the disk; the boot sector, the FAT and the directories
// are all read through here.
ImageResult FatVolume::read_volume(uint64_t offset, uint8_t* buffer, size_t size) {
  return read_disk(*source_, *image_, offset_ + offset, buffer, size);
}

// Reads the FAT entry of `cluster` through the one cached piece and sorts it into next, end or
// broken. `cluster` must satisfy is_cluster, which keeps the entry inside the FAT that
// read_boot_sector measured. Callers may pass the same variable as `cluster` and `*next`, since
// the first is a copy; a failed read leaves *next alone.
ImageResult FatVolume::link_of(uint32_t cluster, Link* link, uint32_t* next) {
  uint64_t byte = uint64_t{cluster} * 4;
  size_t width = 4;
  if (layout_.type == FatType::kFat12) {
    // Twelve bits are a byte and a half: cluster 4 starts at byte 6 and cluster 5 at byte 7,
    // sharing that byte. Two bytes cover either entry.
    byte = cluster + cluster / 2;
    width = 2;
  } else if (layout_.type == FatType::kFat16) {
    byte = uint64_t{cluster} * 2;
    width = 2;
  }
  if (fat_piece_size_ == 0 || byte < fat_piece_start_ ||
      byte + width > fat_piece_start_ + fat_piece_size_) {
    uint64_t start = byte - byte % kPieceSize;
    // Cluster 2730's entry starts at byte 4095 and needs 4096 too, so its piece starts at 4095
    // instead of 0. FAT16 and FAT32 entries divide the piece evenly and never straddle.
    if (byte + width > start + kPieceSize) start = byte;  // a FAT12 entry across pieces
    const auto size = static_cast<size_t>(std::min<uint64_t>(kPieceSize, layout_.fat_size - start));
    // Marked empty before the read, so that after a failure no later call uses a half-filled
    // buffer.
    fat_piece_size_ = 0;
    if (const ImageResult read = read_volume(layout_.fat_offset + start, fat_piece_, size);
        !read.ok()) {
      return read;
    }
    fat_piece_start_ = start;
    fat_piece_size_ = size;
  }
  const uint8_t* const at = fat_piece_ + (byte - fat_piece_start_);
  // Each type's entry, and the values from which an entry ends its chain.
  uint32_t value = 0;
  uint32_t end_of_chain = 0;
  if (layout_.type == FatType::kFat12) {
    // An odd cluster has the upper 12 bits of the pair, an even one the lower 12.
    value = (cluster & 1) != 0 ? get_le16(at) >> 4 : get_le16(at) & 0xFFFu;
    end_of_chain = 0xFF8;
  } else if (layout_.type == FatType::kFat16) {
    value = get_le16(at);
    end_of_chain = 0xFFF8;
  } else {
    // The top four bits are not part of the cluster number.
    value = get_le32(at) & 0x0FFFFFFFu;
    end_of_chain = 0x0FFFFFF8;
  }
  *next = value;
  // End marks are tested first because they lie outside the volume's clusters too. What remains
  // and is no cluster, such as 0 or FAT12's 0xFF7, breaks the chain.
  if (value >= end_of_chain) {
    *link = Link::kEnd;
  } else {
    *link = is_cluster(value) ? Link::kNext : Link::kBroken;
  }
  return kImageOk;
}

// Makes sure that the chain from `first` stays in the volume, ends, and has clusters enough for
// `size` bytes. An empty file passes without a look at its first cluster, and a chain longer than
// needed passes too.
ImageResult FatVolume::check_chain(uint32_t first, uint64_t size) {
  if (size == 0) return kImageOk;
  // Rounded up: with 1024-byte clusters 4096 bytes need 4 and 4097 need 5.
  const uint64_t needed = (size + layout_.cluster_size - 1) / layout_.cluster_size;
  if (first == 0 || needed > layout_.cluster_count)
    return image_failed(ImageStatus::kChainTooShort);
  if (!is_cluster(first)) return image_failed(ImageStatus::kChainLeavesVolume);
  // Walked to its end: a chain longer than the volume's clusters comes back
  // to itself, and one that ends comes back to no cluster twice.
  uint32_t cluster = first;
  // `steps` counts the clusters visited, the current one included. A link onward after
  // cluster_count of them must lead to one already seen.
  for (uint64_t steps = 1;; ++steps) {
    Link link = Link::kEnd;
    if (const ImageResult read = link_of(cluster, &link, &cluster); !read.ok()) return read;
    if (link == Link::kBroken) return image_failed(ImageStatus::kChainLeavesVolume);
    if (link == Link::kEnd) {
      return steps >= needed ? kImageOk : image_failed(ImageStatus::kChainTooShort);
    }
    if (steps >= layout_.cluster_count) return image_failed(ImageStatus::kChainLoops);
  }
}

// The entry given to `take` points into directory_piece_, which the next directory read
// overwrites, so `take` has to copy what it keeps. For the same reason `take` must not start
// another directory walk on this volume.
ImageResult FatVolume::scan_entries(uint64_t offset, uint64_t size, TakeEntry take, void* context,
                                    bool* taken, bool* ended) {
  *taken = false;
  *ended = false;
  for (uint64_t done = 0; done < size;) {
    const auto piece = static_cast<size_t>(std::min<uint64_t>(kPieceSize, size - done));
    if (const ImageResult read = read_volume(offset + done, directory_piece_, piece); !read.ok()) {
      return read;
    }
    for (size_t at = 0; at + kEntrySize <= piece; at += kEntrySize) {
      const uint8_t* const e = directory_piece_ + at;
      // The end mark ends the whole directory, not just this piece: walk_directory follows no link
      // after it.
      if (e[kEntryName] == kEndOfDirectory) {
        *ended = true;
        return kImageOk;
      }
      const uint8_t attributes = e[kEntryAttributes];
      // A long-name piece carries a combination of attribute bits, hence the comparison under a
      // mask; the label is a single bit.
      if (e[kEntryName] == kDeletedEntry || (attributes & 0x3F) == kAttributeLongName ||
          (attributes & kAttributeVolumeLabel) != 0) {
        continue;
      }
      if (take(context, e, offset + done + at)) {
        *taken = true;
        return kImageOk;
      }
    }
    done += piece;
  }
  return kImageOk;
}

ImageResult FatVolume::walk_directory(uint32_t directory, TakeEntry take, void* context,
                                      bool* taken) {
  bool ended = false;
  // The FAT12 and FAT16 root is a fixed region with no chain; FAT32's is a chain like any
  // folder's, from root_cluster.
  if (directory == 0 && layout_.type != FatType::kFat32) {
    return scan_entries(layout_.root_offset, uint64_t{layout_.root_entries} * kEntrySize, take,
                        context, taken, &ended);
  }
  uint32_t cluster = directory != 0 ? directory : layout_.root_cluster;
  for (uint64_t steps = 1;; ++steps) {
    // The cluster is scanned before its link is read, so a match or an end mark here leaves the
    // rest of the chain unread.
    if (const ImageResult read = scan_entries(cluster_offset(cluster), layout_.cluster_size, take,
                                              context, taken, &ended);
        !read.ok() || *taken || ended) {
      return read;
    }
    Link link = Link::kEnd;
    if (const ImageResult read = link_of(cluster, &link, &cluster); !read.ok()) return read;
    // A directory that fills its last cluster has no end mark; the chain's end is then its normal
    // end.
    if (link == Link::kEnd) return kImageOk;
    if (link == Link::kBroken) return image_failed(ImageStatus::kChainLeavesVolume);
    if (steps >= layout_.cluster_count) return image_failed(ImageStatus::kChainLoops);
  }
}

uint32_t FatVolume::first_cluster_of(const uint8_t* entry) const {
  uint32_t cluster = get_le16(entry + kEntryClusterLow);
  // Only FAT32 keeps a high half of the cluster number in the entry; for the other types that word
  // is ignored.
  if (layout_.type == FatType::kFat32) {
    cluster |= static_cast<uint32_t>(get_le16(entry + kEntryClusterHigh)) << 16;
  }
  return cluster;
}

ImageResult FatVolume::list_folder(uint32_t folder,
                                   bool (*visit)(void* context, const FolderEntry& entry),
                                   void* context) {
  // TakeEntry is a plain function pointer and can't capture, so the volume and the caller's
  // callback travel through the context.
  struct Listing {
    const FatVolume* volume;
    bool (*visit)(void* context, const FolderEntry& entry);
    void* context;
  } listing{this, visit, context};
  const TakeEntry take = [](void* c, const uint8_t* e, uint64_t) {
    const Listing& each = *static_cast<const Listing*>(c);
    if (e[kEntryName] == '.') return false;  // "." and ".."
    FolderEntry entry;
    std::memcpy(entry.name, e + kEntryName, kDosNameSize);
    // A first byte of 0xE5 would mark the entry deleted, so the disk holds a substitute; the
    // caller gets the real byte back.
    if (entry.name[0] == kStoredE5) entry.name[0] = kDeletedEntry;
    entry.attributes = e[kEntryAttributes];
    entry.first_cluster = each.volume->first_cluster_of(e);
    entry.size = get_le32(e + kEntryFileSize);
    entry.time = get_le16(e + kEntryTime);
    entry.date = get_le16(e + kEntryDate);
    // The senses are opposite: `visit` returns true to go on, `take` returns true to stop.
    return !each.visit(each.context, entry);
  };
  // Checked before the walk because cluster_offset subtracts 2, which would wrap for cluster 1.
  if (folder != 0 && !is_cluster(folder)) return image_failed(ImageStatus::kChainLeavesVolume);
  bool stopped = false;
  return walk_directory(folder, take, &listing, &stopped);
}

// Resolves one part per turn, from the root down. "ROX/ROX.EXE" first finds "ROX" at 0 to 3 and
// makes its cluster the directory, then looks up "ROX.EXE" from 4 to the path's end.
ImageResult FatVolume::find_file(std::string_view path, FoundFile* file) {
  size_t at = !path.empty() && is_separator(path[0]) ? 1 : 0;
  uint32_t directory = 0;
  for (;;) {
    const size_t end = part_end(path, at);
    const bool last = end == path.size();
    uint8_t name[kDosNameSize];
    if (!dos_name_of(path.substr(at, end - at), name)) return image_failed(ImageStatus::kBadPath);
    struct Wanted {
      const uint8_t* name;
      uint8_t entry[kEntrySize];
      uint64_t offset;
    } wanted{name, {}, 0};
    const TakeEntry take = [](void* context, const uint8_t* e, uint64_t offset) {
      Wanted& each = *static_cast<Wanted*>(context);
      if (!dos_name_matches(e + kEntryName, each.name)) return false;
      // Copied out, because the loop reads the entry after the walk has returned.
      std::memcpy(each.entry, e, kEntrySize);
      each.offset = offset;
      return true;
    };
    bool found = false;
    if (const ImageResult read = walk_directory(directory, take, &wanted, &found); !read.ok()) {
      return read;
    }
    if (!found) return image_failed(ImageStatus::kPathNotFound);
    const uint8_t* const entry = wanted.entry;
    const uint64_t entry_offset = wanted.offset;
    const uint8_t attributes = entry[kEntryAttributes];
    const uint32_t cluster = first_cluster_of(entry);
    if (!last) {
      if ((attributes & kAttributeDirectory) == 0) return image_failed(ImageStatus::kNotAFolder);
      // ".." of a folder in the root names the root as cluster 0.
      if (cluster != 0 && !is_cluster(cluster)) {
        return image_failed(ImageStatus::kChainLeavesVolume);
      }
      directory = cluster;
      // Steps over the separator. After a trailing one, as in "ROX/", the next part is empty and
      // is refused as a bad path.
      at = end + 1;
      continue;
    }
    if ((attributes & (kAttributeDirectory | kAttributeVolumeLabel)) != 0) {
      return image_failed(ImageStatus::kNotAFile);
    }
    const uint32_t size = get_le32(entry + kEntryFileSize);
    // start_ranges and next_range count on this check and have no loop guard of their own.
    if (const ImageResult chain = check_chain(cluster, size); !chain.ok()) return chain;
    // An entry never crosses a sector, so its 32 bytes are one run in the file.
    *file = {
        .size = size,
        .first_cluster = cluster,
        .entry_offset = disk_bytes_in_file(*image_, offset_ + entry_offset, kEntrySize).offset,
        .time = get_le16(entry + kEntryTime),
        .date = get_le16(entry + kEntryDate),
        .attributes = attributes,
    };
    return kImageOk;
  }
}

ImageResult FatVolume::start_ranges(const FoundFile& file, uint64_t from, uint64_t size,
                                    FileCursor* cursor) {
  *cursor = {.next = from, .end = from + size};
  // An empty walk must not touch the FAT: an empty file may have no first cluster.
  if (size == 0) return kImageOk;
  uint32_t cluster = file.first_cluster;
  uint64_t start = 0;
  // Follows links to the cluster that holds `from`: for 2100 with 1024-byte clusters it takes two
  // and stops at 2048. `start` never passes `from`, so the subtraction can't wrap.
  while (from - start >= layout_.cluster_size) {
    Link link = Link::kEnd;
    if (const ImageResult read = link_of(cluster, &link, &cluster); !read.ok()) return read;
    if (link != Link::kNext) return image_failed(ImageStatus::kChainTooShort);
    start += layout_.cluster_size;
  }
  cursor->cluster = cluster;
  cursor->run_start = start;
  // An empty run, which makes the first next_range build one from `cluster`.
  cursor->run_end = start;
  return kImageOk;
}

ImageResult FatVolume::next_range(FileCursor* cursor, FileRange* range) {
  *range = {};
  if (cursor->next >= cursor->end) return kImageOk;
  if (cursor->next >= cursor->run_end) {
    // The next run: clusters that follow each other, as far as the walk goes.
    cursor->run_start = cursor->run_end;
    cursor->run_first = cursor->cluster;
    uint32_t last = cursor->cluster;
    cursor->run_end += layout_.cluster_size;
    // Stops once the run covers the walk's end, so no link is read beyond the last cluster needed.
    while (cursor->run_end < cursor->end) {
      Link link = Link::kEnd;
      uint32_t next = 0;
      if (const ImageResult read = link_of(last, &link, &next); !read.ok()) return read;
      if (link != Link::kNext) return image_failed(ImageStatus::kChainTooShort);
      // A gap closes the run and `next` is kept to start the following one. A 5000-byte file with
      // one cluster apart from four contiguous ones gives ranges of 1024 and 3976 bytes.
      if (next != last + 1) {
        cursor->cluster = next;
        break;
      }
      last = next;
      cursor->run_end += layout_.cluster_size;
    }
  }
  // Nonzero when the walk starts inside a cluster, or when the last range covered only part of the
  // run.
  const uint64_t within = cursor->next - cursor->run_start;
  const uint64_t stop = std::min(cursor->run_end, cursor->end);
  *range = disk_bytes_in_file(*image_, offset_ + cluster_offset(cursor->run_first) + within,
                              stop - cursor->next);
  // Advances by what was mapped, which may be less than asked; the next call then goes on in the
  // same run without reading the FAT.
  cursor->next += range->size;
  return kImageOk;
}

}  // namespace diskimage
