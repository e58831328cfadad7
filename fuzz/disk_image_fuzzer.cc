// Any bytes as a disk image file, read from memory: recognised, its volume
// opened with and without a partition number, a few paths looked up and each
// file found walked through its ranges. No crash or hang, and what a walk
// gives back holds: every range lies in the file, and the ranges together
// are the file's size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "diskimage/disk_image.h"
#include "diskimage/fat_volume.h"

namespace {

struct Memory {
  const uint8_t* data;
  size_t size;
};

int read_memory(const void* context, uint64_t offset, uint8_t* buffer, size_t size, size_t* got) {
  const Memory& memory = *static_cast<const Memory*>(context);
  *got = 0;
  if (offset >= memory.size) return 0;
  *got = static_cast<size_t>(std::min<uint64_t>(size, memory.size - offset));
  std::memcpy(buffer, memory.data + offset, *got);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Memory memory = {data, size};
  const diskimage::ByteSource source = {read_memory, &memory, size};
  diskimage::DiskImage image;
  if (!diskimage::open_disk_image(source, &image).ok()) return 0;
  static const std::optional<uint32_t> kPartitions[] = {std::nullopt, 1, 2};
  static const char* const kPaths[] = {"ROX/ROX.EXE", "\\ROX", "ROX.EXE", "A/B/../C.D"};
  for (const std::optional<uint32_t>& partition : kPartitions) {
    diskimage::FatVolume volume;
    if (!volume.open(source, image, partition).ok()) continue;
    for (const char* path : kPaths) {
      diskimage::FoundFile file;
      diskimage::FileCursor cursor;
      if (!volume.find_file(path, &file).ok() ||
          !volume.start_ranges(file, 0, file.size, &cursor).ok()) {
        continue;
      }
      uint64_t total = 0;
      for (;;) {
        diskimage::FileRange range;
        if (!volume.next_range(&cursor, &range).ok()) break;
        if (range.size == 0) {
          if (total != file.size) __builtin_trap();
          break;
        }
        if (range.offset > size || range.size > size - range.offset) __builtin_trap();
        total += range.size;
      }
    }
  }
  return 0;
}
