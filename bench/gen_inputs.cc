// Input generator for the benchmarks: writes synthetic viewer executables, chart dumps, a
// configuration file and the prepared block for the hand-made patch pipeline. All output is
// deterministic (a fixed-seed xorshift), so two runs measure the same bytes. It is built by
// bench/run.sh with a plain compiler call and is not part of the project's build.
//
//   gen_inputs exe SIZE OUT       executable of SIZE bytes; prints the label's offset
//   gen_inputs block OUT          8240-byte block that starts with the label
//   gen_inputs dump SIZE OUT      chart dump of about SIZE bytes; prints the record count
//   gen_inputs cfg SIZE OUT       configuration file of about SIZE bytes
//   gen_inputs image SIZE FILE OUT  HDI disk image of SIZE bytes, its one PC-98 partition a
//                                 FAT32 volume that holds ROX/ROX.EXE, an executable of FILE
//                                 bytes (as `exe` writes it); prints the label's offset in
//                                 the executable. The image is sparse where it holds nothing.
//
// SIZE takes a K, M or G suffix (powers of 1024).

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned char kLabel[11] = {0x82, 0x62, 0x82, 0x65, 0x82, 0x66,
                                      0x8F, 0xEE, 0x95, 0xF1, 0x00};
constexpr std::size_t kBlockSize = 8240;
// The block sits this far before the end of the executable: "near the end", as a linker
// leaves data before a small tail.
constexpr std::size_t kTailSize = 4096;

struct Random {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  std::uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  // Uniform in [0, n).
  unsigned below(unsigned n) { return static_cast<unsigned>((next() >> 32) % n); }
};

// Buffered writer with one large buffer, so a 1 GiB file takes a few seconds.
class Out {
 public:
  explicit Out(const char* path) : file_(std::fopen(path, "wb")) {
    if (file_ == nullptr) {
      std::perror(path);
      std::exit(1);
    }
    buffer_.reserve(kChunk + 512);
  }
  ~Out() {
    flush();
    if (std::fclose(file_) != 0) {
      std::perror("close");
      std::exit(1);
    }
  }
  void put(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    buffer_.insert(buffer_.end(), p, p + n);
    written_ += n;
    if (buffer_.size() >= kChunk) flush();
  }
  void put(std::string_view s) { put(s.data(), s.size()); }
  void byte(unsigned char c) { put(&c, 1); }
  // Goes on writing at `offset` of the file (a hole is left where nothing was written).
  void seek(std::uint64_t offset) {
    flush();
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
      std::perror("seek");
      std::exit(1);
    }
  }
  // The file is `size` bytes long, sparse where nothing was written.
  void extend(std::uint64_t size) {
    flush();
    if (std::fflush(file_) != 0 || ftruncate(fileno(file_), static_cast<off_t>(size)) != 0) {
      std::perror("truncate");
      std::exit(1);
    }
  }
  std::uint64_t written() const { return written_; }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  void flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("write");
      std::exit(1);
    }
    buffer_.clear();
  }
  std::FILE* file_;
  std::vector<unsigned char> buffer_;
  std::uint64_t written_ = 0;
};

std::uint64_t parse_size(const char* text) {
  char* end = nullptr;
  std::uint64_t n = std::strtoull(text, &end, 10);
  switch (*end) {
    case 'K':
    case 'k':
      return n << 10;
    case 'M':
    case 'm':
      return n << 20;
    case 'G':
    case 'g':
      return n << 30;
    default:
      return n;
  }
}

// Executable filler: random bytes, with decoys that share the label's first four bytes (the
// text "ＣＦＧ" alone, and "ＣＦ" followed by other bytes) every 64 KiB, so the search meets
// its four-byte test failing late.
void fill(Out& out, Random& rng, std::uint64_t n) {
  static constexpr unsigned char kDecoyA[] = {0x82, 0x62, 0x82, 0x65, 0x82, 0x66, 0x00};
  static constexpr unsigned char kDecoyB[] = {0x82, 0x62, 0x82, 0x65, 0x8F, 0xEE, 0x95};
  unsigned char piece[65536];
  bool flip = false;
  while (n > 0) {
    for (std::size_t i = 0; i < sizeof piece; i += 8) {
      std::uint64_t r = rng.next();
      std::memcpy(piece + i, &r, 8);
    }
    const unsigned char* decoy = flip ? kDecoyB : kDecoyA;
    flip = !flip;
    std::memcpy(piece + 1000 + rng.below(60000), decoy, 7);
    std::size_t take = n < sizeof piece ? static_cast<std::size_t>(n) : sizeof piece;
    out.put(piece, take);
    n -= take;
  }
}

void write_block(Out& out) {
  out.put(kLabel, sizeof kLabel);
  for (std::size_t i = sizeof kLabel; i < kBlockSize; ++i)
    out.byte(static_cast<unsigned char>(i * 7 + 3));
}

// An executable of `size` bytes from where `out` stands; returns the label's offset in it.
std::uint64_t write_exe(Out& out, std::uint64_t size) {
  Random rng;
  // A DOS executable header: signature, then page counts and the like (only "MZ" matters).
  unsigned char header[64] = {'M', 'Z', 0x90, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00};
  out.put(header, sizeof header);
  std::uint64_t label_at = size - kBlockSize - kTailSize;
  fill(out, rng, label_at - sizeof header);
  write_block(out);
  fill(out, rng, kTailSize);
  return label_at;
}

bool exe_size_fits(std::uint64_t size) {
  if (size >= 64 + kBlockSize + kTailSize) return true;
  std::fprintf(stderr, "executable size too small\n");
  return false;
}

int make_exe(std::uint64_t size, const char* path) {
  if (!exe_size_fits(size)) return 1;
  Out out(path);
  std::printf("%llu\n", static_cast<unsigned long long>(write_exe(out, size)));
  return 0;
}

// ---- disk image ----

void put_le(unsigned char* at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// A 32-byte directory entry, dated 2001-02-03 04:05:06.
void put_entry(unsigned char* at, const char (&name)[12], unsigned char attributes,
               std::uint32_t cluster, std::uint32_t size) {
  std::memcpy(at, name, 11);
  at[11] = attributes;
  put_le(at + 20, cluster >> 16, 2);
  put_le(at + 22, (4u << 11) | (5u << 5) | 3u, 2);
  put_le(at + 24, (21u << 9) | (2u << 5) | 3u, 2);
  put_le(at + 26, cluster & 0xFFFF, 2);
  put_le(at + 28, size, 4);
}

// An HDI header (32 bytes of 4096), a PC-98 loader sector and partition table, and one
// partition from cylinder 1 to the disk's end holding a FAT32 volume of 4 KiB clusters: the
// root folder in cluster 2, ROX in 3, ROX.EXE in one run from 4 on.
int make_image(std::uint64_t size, std::uint64_t file_size, const char* path) {
  if (!exe_size_fits(file_size)) return 1;
  constexpr std::uint32_t kSector = 512, kSectors = 32, kHeads = 8, kHeaderSize = 4096;
  constexpr std::uint32_t kCylinder = kSector * kSectors * kHeads;
  constexpr std::uint32_t kClusterSectors = 8, kCluster = kSector * kClusterSectors;
  constexpr std::uint32_t kReserved = 32;
  const std::uint64_t cylinders = size / kCylinder;
  if (cylinders < 2 || cylinders > 0xFFFF) {
    std::fprintf(stderr, "image size out of range\n");
    return 1;
  }
  const std::uint64_t volume_sectors = (cylinders - 1) * kCylinder / kSector;
  // FAT sectors for the clusters that are left beside them.
  std::uint64_t fat_sectors = 1;
  for (;;) {
    const std::uint64_t clusters = (volume_sectors - kReserved - 2 * fat_sectors) / kClusterSectors;
    const std::uint64_t needed = ((clusters + 2) * 4 + kSector - 1) / kSector;
    if (needed <= fat_sectors) break;
    fat_sectors = needed;
  }
  const std::uint64_t clusters = (volume_sectors - kReserved - 2 * fat_sectors) / kClusterSectors;
  const std::uint64_t file_clusters = (file_size + kCluster - 1) / kCluster;
  if (file_clusters + 2 > clusters || file_size > 0xFFFFFFFFu) {
    std::fprintf(stderr, "file too large for the image\n");
    return 1;
  }

  Out out(path);
  unsigned char header[32] = {};
  const std::uint32_t fields[] = {
      0,       0,        kHeaderSize, static_cast<std::uint32_t>(cylinders * kCylinder),
      kSector, kSectors, kHeads,      static_cast<std::uint32_t>(cylinders)};
  for (std::size_t i = 0; i < std::size(fields); ++i) put_le(header + 4 * i, fields[i], 4);
  out.put(header, sizeof header);

  unsigned char disk[2 * kSector] = {0xEB, 0x0A, 0x90, 0x90, 'I', 'P', 'L', '1'};
  disk[510] = 0x55;
  disk[511] = 0xAA;
  unsigned char* entry = disk + kSector;
  entry[0] = 0xA0;  // mid: bootable, MS-DOS
  entry[1] = 0xA1;  // sid: active, FAT
  put_le(entry + 10, 1, 2);
  put_le(entry + 14, cylinders - 1, 2);
  std::memcpy(entry + 16, "BENCH           ", 16);
  out.seek(kHeaderSize);
  out.put(disk, sizeof disk);

  const std::uint64_t volume = kHeaderSize + std::uint64_t{kCylinder};
  unsigned char boot[kSector] = {0xEB, 0x58, 0x90, 'M', 'S', 'W', 'I', 'N', '4', '.', '1'};
  put_le(boot + 11, kSector, 2);
  boot[13] = kClusterSectors;
  put_le(boot + 14, kReserved, 2);
  boot[16] = 2;
  boot[21] = 0xF8;
  put_le(boot + 24, kSectors, 2);
  put_le(boot + 26, kHeads, 2);
  put_le(boot + 28, kCylinder / kSector, 4);  // hidden sectors: the partition's start
  put_le(boot + 32, volume_sectors, 4);
  put_le(boot + 36, fat_sectors, 4);
  put_le(boot + 44, 2, 4);  // the root folder's cluster
  put_le(boot + 48, 1, 2);  // FSInfo
  put_le(boot + 50, 6, 2);  // the boot sector's copy
  boot[64] = 0x80;
  boot[66] = 0x29;
  put_le(boot + 67, 0x12345678, 4);
  std::memcpy(boot + 71, "BENCH      FAT32   ", 19);
  boot[510] = 0x55;
  boot[511] = 0xAA;
  unsigned char info[kSector] = {};
  put_le(info, 0x41615252, 4);
  put_le(info + 484, 0x61417272, 4);
  put_le(info + 488, clusters - 2 - file_clusters, 4);
  put_le(info + 492, 4 + file_clusters, 4);
  put_le(info + 508, 0xAA550000, 4);
  for (const std::uint64_t copy : {std::uint64_t{0}, std::uint64_t{6}}) {
    out.seek(volume + copy * kSector);
    out.put(boot, sizeof boot);
    out.put(info, sizeof info);
  }

  // Both FATs: the media entry, the end mark, two folders of one cluster, the file's chain.
  for (int fat = 0; fat < 2; ++fat) {
    out.seek(volume + (kReserved + fat * fat_sectors) * kSector);
    unsigned char link[4];
    const std::uint32_t heads[] = {0x0FFFFFF8, 0x0FFFFFFF, 0x0FFFFFFF, 0x0FFFFFFF};
    for (const std::uint32_t value : heads) {
      put_le(link, value, 4);
      out.put(link, 4);
    }
    for (std::uint64_t i = 0; i < file_clusters; ++i) {
      put_le(link, i + 1 == file_clusters ? 0x0FFFFFFF : 4 + i + 1, 4);
      out.put(link, 4);
    }
  }

  const std::uint64_t data = volume + (kReserved + 2 * fat_sectors) * kSector;
  unsigned char folder[kCluster] = {};
  put_entry(folder, "ROX        ", 0x10, 3, 0);
  out.seek(data);
  out.put(folder, sizeof folder);
  std::memset(folder, 0, sizeof folder);
  put_entry(folder, ".          ", 0x10, 3, 0);
  put_entry(folder + 32, "..         ", 0x10, 0, 0);
  put_entry(folder + 64, "ROX     EXE", 0x20, 4, static_cast<std::uint32_t>(file_size));
  out.put(folder, sizeof folder);
  const std::uint64_t label_at = write_exe(out, file_size);
  out.extend(cylinders * kCylinder + kHeaderSize);
  std::printf("%llu\n", static_cast<unsigned long long>(label_at));
  return 0;
}

// ---- chart dumps ----

// Codes that open a nested group.
constexpr std::uint16_t kOpening[] = {
    0x1400, 0x1600, 0x1800, 0x1E00, 0x1F00, 0x2000, 0x2100, 0x2200, 0x2300, 0x2400, 0x2B00,
    0x2C00, 0x2C02, 0x2D00, 0x2D02, 0x2E00, 0x2F00, 0x3000, 0x5200, 0x5300, 0x8200, 0x8300};
// Codes that leave the depth alone.
constexpr std::uint16_t kPlain[] = {
    0x0100, 0x0200, 0x0800, 0x0900, 0x0B00, 0x0C00, 0x0D00, 0x0E00, 0x0F00, 0x1000, 0x1003, 0x1103,
    0x1107, 0x2500, 0x2B01, 0x2E01, 0x4A00, 0x4B00, 0x4E00, 0x4F00, 0x5000, 0x5100, 0x5700, 0x7100,
    0x8400, 0x8E00, 0x9600, 0xFE10, 0xFE11, 0xFE12, 0xFE15, 0xFE16, 0xFE17, 0xFE18, 0xFE19};
// Codes whose text gets its first full-width bar replaced by the closing bracket.
constexpr std::uint16_t kBracket[] = {0x0300, 0x0500, 0x0700, 0x5500, 0x5600};
constexpr unsigned kMaxDepth = 40;
// Longest element text: the rest of a line (4 skipped bytes, text, line feed) stays within
// the converter's 255-byte line area.
constexpr unsigned kMaxText = 240;

void put_hex(Out& out, std::uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char text[8];
  for (int i = digits - 1; i >= 0; --i) {
    text[i] = kHex[value & 0xF];
    value >>= 4;
  }
  out.put(text, static_cast<std::size_t>(digits));
}

// Element text: ASCII words mixed with two-byte Shift-JIS characters (lead bytes 0x88-0x9F,
// which never form the full-width bar 0x81 0x62), optionally one bar for a bracket element.
void put_text(Out& out, Random& rng, bool with_bar) {
  unsigned length = rng.below(8) == 0 ? kMaxText - rng.below(10) : rng.below(kMaxText);
  unsigned bar_at = with_bar ? rng.below(length + 1) : kMaxText + 1;
  unsigned i = 0;
  while (i < length) {
    if (i >= bar_at) {
      out.byte(0x81);
      out.byte(0x62);
      bar_at = kMaxText + 1;
      i += 2;
    } else if (rng.below(3) == 0 && i + 2 <= length) {
      out.byte(static_cast<unsigned char>(0x88 + rng.below(0x18)));
      unsigned trail = 0x40 + rng.below(0xBC);
      if (trail >= 0x7F) ++trail;  // 0x7F is no trail byte
      out.byte(static_cast<unsigned char>(trail));
      i += 2;
    } else {
      unsigned r = rng.below(28);
      out.byte(r < 26 ? static_cast<unsigned char>('a' + r) : ' ');
      ++i;
    }
  }
}

int make_dump(std::uint64_t size, const char* path) {
  Random rng;
  Out out(path);
  out.put("12345678FE10\r\n");
  unsigned depth = 0;
  std::uint64_t records = 0;
  while (out.written() < size) {
    std::uint16_t code;
    bool with_bar = false;
    unsigned pick = rng.below(100);
    // A random walk between 0 and kMaxDepth: opening and closing equally likely inside.
    if (pick < 22) {
      code = depth < kMaxDepth ? kOpening[rng.below(std::size(kOpening))] : 0xFE13;
    } else if (pick < 44) {
      code = depth > 0 ? 0xFE13 : kOpening[rng.below(std::size(kOpening))];
    } else if (pick < 60) {
      // Jumps: mostly to an enclosing level, sometimes 0 or beyond the depth.
      unsigned distance = rng.below(8) == 0 ? rng.below(256) : 1 + rng.below(depth + 1);
      code = static_cast<std::uint16_t>((rng.below(2) == 0 ? 0x4C00 : 0x4D00) | (distance & 0xFF));
    } else if (pick < 70) {
      code = kBracket[rng.below(std::size(kBracket))];
      with_bar = rng.below(4) != 0;
    } else {
      code = kPlain[rng.below(std::size(kPlain))];
    }
    if (code == 0xFE13) {
      --depth;
    } else {
      for (std::uint16_t open : kOpening)
        if (code == open) ++depth;
    }
    put_hex(out, static_cast<std::uint32_t>(records), 8);
    if (rng.below(16) != 0) out.byte(' ');  // sometimes the two fields stand back to back
    put_hex(out, code, 4);
    out.put("    ");
    put_text(out, rng, with_bar);
    out.put("\r\n");
    ++records;
  }
  std::printf("%llu\n", static_cast<unsigned long long>(records));
  return 0;
}

// ---- configuration file ----

// A configuration as a user keeps it: comments, keys of both groups, list sections. Shift-JIS
// bytes are written as escapes.
constexpr std::string_view kConfig[] = {
    ";\x81\x9F ROX \x8A\xC2\x8B\xAB\x90\xDD\x92\xE8\x83\x74\x83\x40\x83\x43\x83\x8B",
    ";  (benchmark configuration)",
    "ROX@EDITOR=C:\\BIN\\VZ.COM",
    "ROX@FileOpenNumber=20",
    "ROX@BINARYEDIT=C:\\BIN\\BE.EXE /B",
    "ROX@EDITTOPLINE=+%d",
    "ROX@SCROLLSPEED=5",
    "ROX@DEFAULTSEARCH=2",
    "ROX@SEARCHMODE=1",
    "ROX@SEARCHTAGFILE=YES",
    "ROX@TAGFILEPATH=NO",
    "ROX@TAGFILEOUTPUT=2",
    "ROX@TAGFILENAME=ROXTAG.LST",
    "ROX@SEARCHFILE=1",
    "ROX@MARKFILE=2",
    "ROX@CMDLOG=1",
    "ROX@COMMANDMODE=2",
    "ROX@TAB=8",
    "ROX@TABMODE=2",
    "ROX@TABCOLOR=4",
    "ROX@CRCOLOR=5",
    "ROX@TEXTCOLOR=7",
    "ROX@MOKUJIREADCOLOR=3",
    "ROX@SEARCHREADCOLOR=6",
    "ROX@MOUSE=YES",
    "ROX@MOUSESPEED=3",
    "ROX@MOUSEPOS=1",
    "ROX@MOUSECOLOR=6",
    "ROX@RIGHTBUTTON=2",
    "ROX@FUNCTIONACTION=REVERSE",
    "ROX@OPTIONACTION=BLINK",
    "ROX@HELP=YES",
    "ROX@INDEX=YES",
    "ROX@TIMER=30",
    "ROX@VRAMMODE=1",
    "ROX@CUTFILENAME=ROXCUT.TXT",
    "ROX@CUTFILEMODE=1",
    "ROX@MaxTextRead=512",
    "ROX@MaxBinaryRead=256",
    "ROX@Color_NORMAL=7",
    "ROX@Color_DIR=6",
    "ROX@Color_HIDDEN=1",
    "ROX@Color_SYSTEM=2",
    "ROX@Color_READONLY=3",
    "ROX@Color_LZH=5",
    "ROX@COLOREXTENT=C,H,CPP,ASM,BAT",
    "ROX@CSOURCECOLOR=YES",
    "ROX@CKEYWORDCOLOR=6",
    "ROX@CCOMMENTCOLOR=2",
    "ROX@ExtKeywordColorYN=YES",
    "ROX@ExtKeywordColor=5",
    "ROX@ExtKeywordColorPos=1,9,17,25",
    "ROX@WILDCARDMODE=1",
    "ROX@WILDAUTO=YES",
    "ROX@SortCondition=1",
    "ROX@OrderCondition=2",
    "ROX@DispSystemHidden=NO",
    "ROX@InsertMode=YES",
    "[STARTINDEX]",
    "ROX\x8E\xAF\x95\xCA\xB2\xDD\xC3\xDE\xAF\xB8\xBD",
    "NIFTY-HP\xB2\xDD\xC3\xDE\xAF\xB8\xBD",
    "Mail=From:",
    "News=Newsgroups:",
    "[ENDINDEX]",
    "[STARTCOMMAND]",
    "\x95\xD2\x8F\x57=VZ $F",
    "\x88\xF3\x8D\xFC=PRINT $F",
    "LHA=LHA L $F",
    "[ENDCOMMAND]",
    "[STARTAUTOEXTENT]",
    "DOC=1",
    "TXT=2",
    "[ENDAUTOEXTENT]",
    "[STARTWILDCARD]",
    "*.*",
    "*.TXT",
    "*.DOC",
    "[ENDWILDCARD]",
    "[StartAutoExtentCommand]",
    "LZH=LHA L",
    "ZIP=UNZIP -V",
    "[ENDAUTOEXTENTCOMMAND]",
};

int make_cfg(std::uint64_t size, const char* path) {
  Out out(path);
  unsigned round = 0;
  while (out.written() < size) {
    for (std::string_view line : kConfig) {
      out.put(line);
      out.put("\r\n");
    }
    // Comment lines between the repeats, as in a file that a user has grown over time.
    char comment[96];
    int n = std::snprintf(comment, sizeof comment,
                          "; --- \x92\xC7\x89\xC1\x90\xDD\x92\xE8 %u ---------------------\r\n",
                          ++round);
    out.put(comment, static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "exe" && argc == 4) return make_exe(parse_size(argv[2]), argv[3]);
  if (what == "dump" && argc == 4) return make_dump(parse_size(argv[2]), argv[3]);
  if (what == "cfg" && argc == 4) return make_cfg(parse_size(argv[2]), argv[3]);
  if (what == "image" && argc == 5) {
    return make_image(parse_size(argv[2]), parse_size(argv[3]), argv[4]);
  }
  if (what == "block" && argc == 3) {
    Out out(argv[2]);
    write_block(out);
    return 0;
  }
  std::fprintf(stderr,
               "usage: gen_inputs exe SIZE OUT | block OUT | dump SIZE OUT | cfg SIZE OUT | "
               "image SIZE FILE OUT\n");
  return 2;
}
