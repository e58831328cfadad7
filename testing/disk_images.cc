// Debian's FAT tools run from the tests, and the containers written byte by
// byte.
#include "testing/disk_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "diskimage/file_byte_source.h"
#include "platform/file.h"
#include "testing/native_program.h"

namespace diskimage {
namespace {

// Where Debian puts the tools.
constexpr std::string_view kToolFolders[] = {"/usr/bin", "/usr/sbin", "/bin", "/sbin"};
// One absent name is enough for missing() to be non-empty.
constexpr std::string_view kTools[] = {"mkfs.fat", "mcopy", "mmd", "mdel", "mdir"};

// Stores the low 16 bits and drops the rest. Both bytes must already be in the string, as nothing
// is grown here.
void put_le16(std::string* bytes, size_t at, uint32_t value) {
  (*bytes)[at] = static_cast<char>(value & 0xFF);
  (*bytes)[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put_le32(std::string* bytes, size_t at, uint32_t value) {
  put_le16(bytes, at, value & 0xFFFF);
  put_le16(bytes, at + 2, value >> 16);
}

// Each byte goes through uint8_t first, since a plain char of 0x80 or more can be negative and
// would spread ones over the upper bits.
uint32_t get_le16(std::string_view bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) |
         (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8);
}

uint32_t get_le32(std::string_view bytes, size_t at) {
  return get_le16(bytes, at) | (get_le16(bytes, at + 2) << 16);
}

// The header is 0x20 bytes plus a table of one 4-byte offset for each of the 164 tracks: 32 + 656
// = 688 = 0x2B0. A change to the track count has to change this too.
constexpr size_t kD88Header = 0x2B0;
constexpr size_t kD88SectorHeader = 16;
constexpr size_t kD88Tracks = 164;

// An mtools image name (mtools_image()) as the tools name its file.
std::string tool_image(const std::string& image) {
  // Only the path part is translated for the host; the "@@offset" suffix is mtools syntax and has
  // to reach the tool unchanged.
  const size_t at = image.find("@@");
  if (at == std::string::npos) return platform::native_path_of(image);
  return platform::native_path_of(image.substr(0, at)) + image.substr(at);
}

}  // namespace

// Takes the first match for each tool in folder order and collects the names not found, as in
// "mmd, mdel", before wrapping them in a sentence for the skip message.
DosTools::DosTools() {
  // Under Wine the tools are the machine's own Linux programs.
  missing_ = platform::native_programs_unavailable();
  if (!missing_.empty()) return;
  for (const std::string_view tool : kTools) {
    std::string found;
    for (const std::string_view folder : kToolFolders) {
      const std::string candidate = std::string(folder) + "/" + std::string(tool);
      if (platform::is_native_file(candidate)) {
        found = candidate;
        break;
      }
    }
    if (found.empty()) {
      missing_ += (missing_.empty() ? "" : ", ") + std::string(tool);
    } else {
      tools_.emplace_back(tool, found);
    }
  }
  if (!missing_.empty()) {
    missing_ = "no " + missing_ + " here (Debian packages mtools and dosfstools)";
  }
  if (scratch_.path().empty()) missing_ = "no scratch folder for the FAT tools";
}

// Looks the tool up among those the constructor found, so an unknown name fails the test without
// starting anything. Output and errors go to two fixed file names in the scratch folder, so runs
// on one object must not overlap. *out is left alone on failure.
bool DosTools::run(std::string_view tool, const std::vector<std::string>& args, std::string* out) {
  const auto found = std::find_if(tools_.begin(), tools_.end(),
                                  [&](const auto& entry) { return entry.first == tool; });
  if (found == tools_.end()) {
    ADD_FAILURE() << tool << " is not there";
    return false;
  }
  const std::string out_path = scratch_.file("tool.out");
  const std::string err_path = scratch_.file("tool.err");
  // Starts as a failure value, so it can't be mistaken for a clean exit if the program is not
  // started.
  int status = -1;
  const int start_error = platform::run_native_program(
      found->second, args, {"MTOOLS_SKIP_CHECK=1", "TZ=UTC", "LC_ALL=C", "PATH=/usr/bin:/bin"},
      out_path, err_path, scratch_.path(), &status);
  if (start_error != 0 || status != 0) {
    std::string line = std::string(tool);
    for (const std::string& arg : args) line += " " + arg;
    ADD_FAILURE() << line << ": start error " << start_error << ", exit status " << status << ": "
                  << platform::read_binary_file(err_path);
    return false;
  }
  if (out != nullptr) *out = platform::read_binary_file(out_path);
  return true;
}

bool DosTools::make_volume(const std::string& path, uint64_t kib, uint32_t sector_size,
                           int fat_bits, uint32_t sectors_per_cluster) {
  // mkfs.fat -C creates the file itself and refuses one that exists, so an earlier image goes
  // first. Having nothing to remove is no error.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  // --invariant replaces the volume ID and times that would differ between runs with constants, so
  // equal arguments give equal images.
  std::vector<std::string> args = {"-C", "--invariant",           "-S", std::to_string(sector_size),
                                   "-F", std::to_string(fat_bits)};
  if (sectors_per_cluster != 0) {
    args.insert(args.end(), {"-s", std::to_string(sectors_per_cluster)});
  }
  args.insert(args.end(), {platform::native_path_of(path), std::to_string(kib)});
  return run("mkfs.fat", args);
}

// mcopy -m carries over the host file's modification time, so the bytes are written to a scratch
// file first and that file is dated afterwards; writing after dating would change the time again.
// -o replaces an existing file without asking.
bool DosTools::put(const std::string& image, const std::string& dos_path, std::string_view bytes,
                   int64_t epoch_seconds) {
  const std::string host = scratch_.file("put.bin");
  platform::write_binary_file(host, bytes);
  platform::File file;
  if (platform::open_for_update(host.c_str(), &file) != 0 ||
      platform::set_last_write_time(file, {epoch_seconds, 0}) != 0 || file.close() != 0) {
    ADD_FAILURE() << "cannot date " << host;
    return false;
  }
  return run("mcopy", {"-o", "-m", "-i", tool_image(image), platform::native_path_of(host),
                       "::" + dos_path});
}

// The target "-" makes mcopy write the file to standard output, which run() captures into *bytes.
bool DosTools::get(const std::string& image, const std::string& dos_path, std::string* bytes) {
  return run("mcopy", {"-n", "-i", tool_image(image), "::" + dos_path, "-"}, bytes);
}

bool DosTools::make_folder(const std::string& image, const std::string& dos_path) {
  return run("mmd", {"-i", tool_image(image), "::" + dos_path});
}

bool DosTools::remove(const std::string& image, const std::string& dos_path) {
  return run("mdel", {"-i", tool_image(image), "::" + dos_path});
}

bool HostImage::open(const std::string& path) {
  uint64_t size = 0;
  if (platform::open_for_reading(path.c_str(), &file_) != 0 ||
      platform::file_size(file_, &size) != 0) {
    ADD_FAILURE() << "cannot open " << path;
    return false;
  }
  source_ = file_byte_source(file_, size);
  return true;
}

std::string mtools_image(const std::string& path, uint64_t offset) {
  return offset == 0 ? path : path + "@@" + std::to_string(offset);
}

// Eight 4-byte fields are written, so header_size must be at least 32. The fourth is the data size
// in bytes: 512 * 17 * 8 * 10 cylinders gives 696320. The product is computed in 32 bits, so
// shapes must stay below 4 GiB.
std::string hdi_header(uint32_t header_size, uint32_t sector_size, uint32_t sectors, uint32_t heads,
                       uint32_t cylinders) {
  std::string header(header_size, '\0');
  const uint32_t fields[] = {
      0,           0,       header_size, sector_size * sectors * heads * cylinders,
      sector_size, sectors, heads,       cylinders};
  for (size_t i = 0; i < std::size(fields); ++i) put_le32(&header, 4 * i, fields[i]);
  return header;
}

// The last field ends at 0x11E, so header_size must be at least that. Cylinders take 32 bits here,
// the other shape values 16.
std::string nhd_header(uint32_t header_size, uint32_t sector_size, uint32_t sectors, uint32_t heads,
                       uint32_t cylinders) {
  std::string header(header_size, '\0');
  header.replace(0, 14, "T98HDDIMAGE.R0");
  header.replace(0x10, 12, "test comment");
  put_le32(&header, 0x110, header_size);
  put_le32(&header, 0x114, cylinders);
  put_le16(&header, 0x118, heads);
  put_le16(&header, 0x11A, sectors);
  put_le16(&header, 0x11C, sector_size);
  return header;
}

// At 32 bytes an entry, the 512 bytes have room for 16.
std::string pc98_table(const std::vector<Pc98Entry>& entries) {
  std::string table(512, '\0');
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t at = 32 * i;
    table[at] = static_cast<char>(0xA0);      // mid: bootable, MS-DOS
    table[at + 1] = static_cast<char>(0xA1);  // sid: active, FAT
    put_le16(&table, at + 10, entries[i].start_cylinder);
    put_le16(&table, at + 14, entries[i].end_cylinder);
    std::string name = entries[i].name;
    // Pads a short name with blanks and cuts a long one, so the replacement below is exactly 16
    // bytes and the table keeps its size.
    name.resize(16, ' ');
    table.replace(at + 16, 16, name);
  }
  return table;
}

std::string pc98_ipl_sector() {
  std::string sector(512, '\x90');
  // The first two bytes are a short jump of 10 counted from byte 2, so it lands at byte 12, past
  // the "IPL1" mark and among the no-ops.
  sector.replace(0, 8, "\xEB\x0A\x90\x90IPL1");
  sector[510] = '\x55';
  sector[511] = '\xAA';
  return sector;
}

std::string pc98_disk(const Pc98Disk& shape, const std::vector<std::string>& volumes,
                      std::vector<uint64_t>* offsets) {
  const uint64_t cylinder = shape.cylinder_size();
  std::string disk = pc98_ipl_sector();
  std::vector<Pc98Entry> entries;
  offsets->clear();
  // Cylinder 0 is kept for the first sector and the partition table.
  uint64_t next = 1;
  for (size_t i = 0; i < volumes.size(); ++i) {
    // Rounds up to whole cylinders. With the default shape a cylinder is 512 * 17 * 8 = 69632
    // bytes, so a volume of 100000 bytes takes 2: partition 1 covers cylinders 1 to 2 and the next
    // starts at 3.
    const uint64_t cylinders = (volumes[i].size() + cylinder - 1) / cylinder;
    entries.push_back({static_cast<uint16_t>(next), static_cast<uint16_t>(next + cylinders - 1),
                       "PART" + std::to_string(i + 1)});
    offsets->push_back(next * cylinder);
    put_bytes(&disk, next * cylinder, volumes[i]);
    next += cylinders;
  }
  // The table goes into the second sector, over bytes that are still NUL.
  put_bytes(&disk, shape.sector_size, pc98_table(entries));
  // Fills up the last partition, whose volume may end before its cylinder does.
  disk.resize(next * cylinder, '\0');
  return disk;
}

std::string mbr_sector(const std::vector<MbrEntry>& entries) {
  std::string sector(512, '\0');
  sector.replace(0, 4, "\xFA\x33\xC0\x8E");  // a loader's first bytes
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entries of 16 bytes from 0x1BE reach the signature at 510 after four, so four is the most
    // that fit.
    const size_t at = 0x1BE + 16 * i;
    sector[at + 4] = static_cast<char>(entries[i].type);
    put_le32(&sector, at + 8, entries[i].first_sector);
    put_le32(&sector, at + 12, entries[i].sectors);
  }
  sector[510] = '\x55';
  sector[511] = '\xAA';
  return sector;
}

std::string pack_d88(std::string_view raw, const D88Shape& shape) {
  const size_t track_bytes = size_t{shape.sector_size} * shape.sectors;
  // Bytes beyond the last whole track are left out.
  const size_t tracks = raw.size() / track_bytes;
  std::string image(kD88Header, '\0');
  image.replace(0, 4, "TEST");
  image[0x1A] = shape.write_protected ? '\x10' : '\0';
  image[0x1B] = '\x20';  // 2HD
  // Finds the size code n for which 128 << n is the sector size: 1024 gives 3, 512 gives 2.
  uint32_t n = 0;
  while ((128u << n) < shape.sector_size) ++n;
  for (size_t t = 0; t < tracks && t < kD88Tracks; ++t) {
    // The track starts at the current end of the image. Tracks not written keep offset 0, which
    // unpack_d88() skips.
    put_le32(&image, 0x20 + 4 * t, static_cast<uint32_t>(image.size()));
    // Odd R first, then even: stored out of order.
    std::vector<uint32_t> order;
    for (uint32_t r = 1; r <= shape.sectors; r += 2) order.push_back(r);
    for (uint32_t r = 2; r <= shape.sectors; r += 2) order.push_back(r);
    for (const uint32_t r : order) {
      std::string header(kD88SectorHeader, '\0');
      // Tracks alternate between heads: with 2 heads, track 5 is cylinder 2, head 1.
      header[0] = static_cast<char>(t / shape.heads);
      header[1] = static_cast<char>(t % shape.heads);
      header[2] = static_cast<char>(r);
      header[3] = static_cast<char>(n);
      put_le16(&header, 4, shape.sectors);
      put_le16(&header, 14, shape.sector_size);
      image += header;
      // R counts from 1, hence r - 1. With the default shape, track 1 and R 3 read from 8192 + 2 *
      // 1024 = 10240.
      image += raw.substr(t * track_bytes + (r - 1) * shape.sector_size, shape.sector_size);
    }
  }
  // The total size is known only once the last track is in.
  put_le32(&image, 0x1C, static_cast<uint32_t>(image.size()));
  return image;
}

std::string unpack_d88(std::string_view d88) {
  std::string raw;
  for (size_t t = 0; t < kD88Tracks; ++t) {
    size_t at = get_le32(d88, 0x20 + 4 * t);
    if (at == 0) continue;
    // The map sorts sectors by R, undoing the stored order; for a repeated R the first one stays.
    std::map<uint32_t, std::string_view> by_r;
    // The sector count is taken from the track's first sector header, while each sector's own size
    // moves `at` to the next header.
    const size_t count = get_le16(d88, at + 4);
    for (size_t i = 0; i < count; ++i) {
      const size_t size = get_le16(d88, at + 14);
      by_r.emplace(static_cast<uint8_t>(d88[at + 2]), d88.substr(at + kD88SectorHeader, size));
      at += kD88SectorHeader + size;
    }
    for (const auto& [r, data] : by_r) raw += data;
  }
  return raw;
}

void put_bytes(std::string* image, uint64_t offset, std::string_view bytes) {
  const auto at = static_cast<size_t>(offset);
  // Bytes already there are overwritten, not shifted, and the image is never shortened.
  if (image->size() < at + bytes.size()) image->resize(at + bytes.size(), '\0');
  image->replace(at, bytes.size(), bytes);
}

}  // namespace diskimage
