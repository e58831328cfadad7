// Synthetic viewer executables and the scratch files and child limits of the
// patcher tests.
#include "customizer/synthetic_executable.h"

#include <fcntl.h>
#include <grp.h>
#include <iconv.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace customizer {

// Builds byte images that hold a configuration block at a chosen offset, moves them to and from
// disk, and restricts a process so that its file operations fail on demand. An image is filler,
// then the block, then a tail, all computed from fixed formulas, so two builds from the same
// layout are identical. File helpers report failure through their return values. The process
// limits can't be undone, so they belong in a child, applied just before the code under test.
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
  // Filler stays below 0x80 and repeats every 128 bytes: 11, 48, 85, 122, 31 and so on.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>((i * 37 + 11) & 0x7F);
  static constexpr uint8_t kHeader[] = {'M', 'Z', 0x90, 0x00, 0x03, 0x00, 0x00, 0x00};
  for (size_t i = 0; i < sizeof kHeader && i < image.size(); ++i) image[i] = kHeader[i];

  const ConfigBlock block = layout.block != nullptr ? *layout.block : old_block();
  // A block_bytes below the full size yields an image that ends inside the block; the tail is then
  // left out, since it would otherwise fill the missing part.
  const size_t present =
      layout.block_bytes < kConfigBlockSize ? layout.block_bytes : kConfigBlockSize;
  image.insert(image.end(), block.bytes, block.bytes + present);
  if (present == kConfigBlockSize) {
    for (size_t i = 0; i < layout.tail_size; ++i) {
      // The final OR makes each tail byte odd, so none is zero: 7, 61, 113 for the first three.
      image.push_back(static_cast<uint8_t>(((i * 53 + 7) & 0x7F) | 0x01));
    }
  }
  return image;
}

void place_bytes(std::vector<uint8_t>* image, size_t offset, std::span<const uint8_t> bytes) {
  // Only ever grows the image. With 4 bytes present, 2 bytes placed at offset 6 give size 8, and
  // bytes 4 and 5 become zero.
  if (image->size() < offset + bytes.size()) image->resize(offset + bytes.size());
  std::copy(bytes.begin(), bytes.end(), image->begin() + static_cast<ptrdiff_t>(offset));
}

bool write_file(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Stream errors are sticky, so this one test also covers a failed open or write.
  return static_cast<bool>(out.flush());
}

bool write_file(const std::string& path, std::string_view bytes) {
  return write_file(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives an empty vector, just as an empty file does.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

platform::HostTime last_write_time(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {-1, -1};
  return {static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

bool set_last_write_time(const std::string& path, platform::HostTime time) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  // The access time is left as it is; only the modification time changes.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(time.seconds);
  times[1].tv_nsec = static_cast<long>(time.nanoseconds);
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

ScratchDirectory::ScratchDirectory() {
  char pattern[] = "/tmp/roxcust_test.XXXXXX";
  // mkdtemp creates the directory with mode 0700 and fills in the X's in place. The wider mode
  // lets a child that has become another user still reach the files. On failure path_ stays empty,
  // which the destructor checks before removing anything.
  if (::mkdtemp(pattern) != nullptr) {
    path_ = pattern;
    ::chmod(pattern, 0755);
  }
}

ScratchDirectory::~ScratchDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string to_shift_jis(std::string_view utf8) {
  static const std::string kFailed = "<iconv failed>";
  iconv_t cd = ::iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return kFailed;
  std::string in(utf8);
  // CP932 needs at most two bytes per character and UTF-8 at least one, so the output can't run
  // out of room.
  std::string out(in.size() * 2 + 4, '\0');
  char* in_ptr = in.data();
  size_t in_left = in.size();
  char* out_ptr = out.data();
  size_t out_left = out.size();
  const size_t done = ::iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  ::iconv_close(cd);
  if (done == static_cast<size_t>(-1) || in_left != 0) return kFailed;
  // out_left is the unused part: a 3-byte kana gets a buffer of 10, leaves 8 and yields 2 bytes.
  out.resize(out.size() - out_left);
  return out;
}

namespace {

// A seccomp filter that makes each of `syscalls` fail with `error` when its
// first argument is `fd`, and lets everything else through.
bool install_syscall_failure(const std::vector<long>& syscalls, int fd, int error) {
  std::vector<sock_filter> program;
  for (const long nr : syscalls) {
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)));
    // Each syscall takes five instructions. Another number skips three, to the next syscall's
    // block, which loads the number again because the argument test overwrites the accumulator.
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 0, 3));
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[0])));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(fd), 0, 1));
    program.push_back(BPF_STMT(
        BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<uint32_t>(error) & SECCOMP_RET_DATA)));
  }
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  sock_fprog fprog{};
  fprog.len = static_cast<unsigned short>(program.size());
  fprog.filter = program.data();
  // Without no_new_privs the kernel refuses a filter from an unprivileged process, which this one
  // may be by now.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) == 0;
}

int next_free_descriptor() {
  // open returns the lowest free number, so after the close the next open gets this same number.
  // Anything opened in between would take it.
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  return fd;
}

}  // namespace

bool apply_child_limits(const ChildLimits& limits) {
  if (limits.address_space != 0) {
    const struct rlimit limit = {limits.address_space, limits.address_space};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return false;
  }
  if (limits.file_size != 0) {
    // A write past the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {limits.file_size, limits.file_size};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  if (limits.drop_privileges && ::geteuid() == 0) {
    const struct passwd* nobody = ::getpwnam("nobody");
    // Groups and gid go before uid, because after setuid the process may no longer change them.
    if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0) {
      return false;
    }
  }
  // Comes last because the user lookup above may open files itself, and the predicted descriptor
  // must be the one the code under test opens first.
  if (!limits.failing_syscalls.empty()) {
    const int fd = next_free_descriptor();
    if (fd < 0 || !install_syscall_failure(limits.failing_syscalls, fd, limits.failing_errno)) {
      return false;
    }
  }
  return true;
}

}  // namespace customizer
