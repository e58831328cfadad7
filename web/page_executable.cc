// The checks of the command line's executable reader, over bytes in memory:
// a file that does not begin as a DOS executable is looked at as a disk
// image first; the first label counts; a label alone is not enough.
#include "web/page_executable.h"

#include <algorithm>
#include <cstring>

#include "customizer/config/block_in_executable.h"
#include "diskimage/disk_image.h"

namespace web {
namespace {

int read_memory(const void* context, uint64_t offset, uint8_t* buffer, size_t size, size_t* got) {
  const auto& bytes = *static_cast<const std::span<const uint8_t>*>(context);
  const uint64_t start = std::min<uint64_t>(offset, bytes.size());
  *got = static_cast<size_t>(std::min<uint64_t>(size, bytes.size() - start));
  std::memcpy(buffer, bytes.data() + start, *got);
  return 0;
}

}  // namespace

ExecutableCheck check_executable(std::span<const uint8_t> bytes, std::string_view name) {
  ExecutableCheck check;
  const customizer::FailedFile file = {std::string(name), std::string(name)};
  const bool dos_executable = customizer::is_dos_executable_start(bytes);
  if (!dos_executable) {
    const diskimage::ByteSource source = {read_memory, &bytes, bytes.size()};
    diskimage::DiskImage image;
    if (diskimage::is_disk_image(diskimage::open_disk_image(source, &image))) {
      check.failure = {.what = customizer::Failed::kDiskImage, .file = file};
      return check;
    }
  }
  size_t label = 0;  // within the bytes in memory
  if (!customizer::find_block_label(bytes, &label)) {
    check.failure = {.what = customizer::Failed::kNoLabel, .file = file};
  } else if (!dos_executable) {
    check.failure = {.what = customizer::Failed::kNotDosExecutable, .file = file};
  }
  check.label_offset = label;
  return check;
}

std::vector<uint8_t> patched_executable(std::span<const uint8_t> bytes, size_t label_offset,
                                        const customizer::ConfigBlock& block) {
  std::vector<uint8_t> patched(bytes.begin(), bytes.end());
  patched.resize(std::max(patched.size(), label_offset + customizer::kConfigBlockSize));
  customizer::lay_block(block, label_offset, 0, patched);
  return patched;
}

}  // namespace web
