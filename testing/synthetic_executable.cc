// Synthetic viewer executables and the scratch files and child limits of the
// patcher tests.
#include "testing/synthetic_executable.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/directory.h"
#include "testing/test_support.h"

namespace customizer {

ConfigBlock old_block() {
  ConfigBlock block = kBuiltinBlock;
  set_int16(block, Field::TAB, 8);
  set_int16(block, Field::tab_shift, 3);
  set_int16(block, Field::SCROLLSPEED, 2);
  set_text(block, Field::EDITOR, "VZ");
  const uint8_t reserved[2] = {0x5A, 0xA5};
  write_field(block, Field::reserved_000B, 0, 0, reserved, 1);
  for (size_t i = 0; i < field_row(Field::reserved_1FF0).width; ++i) {
    write_field(block, Field::reserved_1FF0, 0, i, &reserved[i % 2], 1);
  }
  return block;
}

std::vector<uint8_t> build_executable(const SyntheticExecutable& layout) {
  std::vector<uint8_t> image(layout.block_offset);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>((i * 37 + 11) & 0x7F);
  static constexpr uint8_t kHeader[] = {'M', 'Z', 0x90, 0x00, 0x03, 0x00, 0x00, 0x00};
  for (size_t i = 0; i < sizeof kHeader && i < image.size(); ++i) image[i] = kHeader[i];

  const ConfigBlock block = layout.block != nullptr ? *layout.block : old_block();
  const size_t present =
      layout.block_bytes < kConfigBlockSize ? layout.block_bytes : kConfigBlockSize;
  image.insert(image.end(), block.bytes, block.bytes + present);
  if (present == kConfigBlockSize) {
    for (size_t i = 0; i < layout.tail_size; ++i) {
      image.push_back(static_cast<uint8_t>(((i * 53 + 7) & 0x7F) | 0x01));
    }
  }
  return image;
}

void place_bytes(std::vector<uint8_t>* image, size_t offset, std::span<const uint8_t> bytes) {
  if (image->size() < offset + bytes.size()) image->resize(offset + bytes.size());
  std::copy(bytes.begin(), bytes.end(), image->begin() + static_cast<ptrdiff_t>(offset));
}

bool write_file(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

bool write_file(const std::string& path, std::string_view bytes) {
  return write_file(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

platform::HostTime last_write_time(const std::string& path) {
  platform::File file;
  if (platform::open_for_reading(path.c_str(), &file) != 0) return {-1, -1};
  platform::HostTime time;
  const int error = platform::get_last_write_time(file, &time);
  platform::close_file(&file);
  return error == 0 ? time : platform::HostTime{-1, -1};
}

bool set_last_write_time(const std::string& path, platform::HostTime time) {
  platform::File file;
  if (platform::open_for_update(path.c_str(), &file) != 0) return false;
  const int error = platform::set_last_write_time(file, time);
  return platform::close_file(&file) == 0 && error == 0;
}

ScratchDirectory::ScratchDirectory() {
  if (platform::make_scratch_directory("roxcust_test.", &path_) != 0) {
    path_.clear();
    return;
  }
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms(0755), ignored);
}

ScratchDirectory::~ScratchDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::file(std::string_view name) const {
  return platform::join_path(path_, name);
}

std::string to_shift_jis(std::string_view utf8) {
  std::string sjis;
  return platform::shift_jis_from_utf8(utf8, &sjis) ? sjis : "<iconv failed>";
}

}  // namespace customizer
