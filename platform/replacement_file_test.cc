// A replaced file is the old one or the new one, whole: commit puts the new
// bytes in place with the old file's permissions; abandon, destruction and a
// request to end the process leave the old file as it was and nothing beside
// it. Links lead to the file replaced; devices and FIFOs are written directly.
#include "platform/replacement_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/fifo_watch.h"
#include "testing/other_names.h"
#include "testing/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Hands the bytes to write_all on the replacement's open file and returns its error number, 0 on
// success. The count of bytes written is dropped, so a test learns of a short write only through
// that error.
int write_bytes(const Replacement& r, std::string_view bytes) {
  size_t written = 0;
  return write_all(r.file, bytes.data(), bytes.size(), &written);
}

class ReplacementFileTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. With an empty folder name,
  // path("old.lst") would be plain "old.lst" in the current directory, and the test would write
  // there.
  void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

  // The names in the folder, sorted: a new file left behind shows here.
  std::vector<std::string> names() const {
    // Only the folder's own entries are listed, links under their own names and subfolders not
    // entered. The iterator's order is unspecified, hence the sort before a comparison with a
    // literal list.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  // Must stay declared before dir_, which is initialised from its path; members are initialised in
  // order of declaration.
  ScratchDirectory scratch_{"replacement test."};
  const fs::path dir_{scratch_.path()};
};

TEST_F(ReplacementFileTest, CommitPutsTheNewBytesInPlaceWithTheOldPermissions) {
  const std::string target = path("old.lst");
  write_binary_file(target, "precious, and longer than what replaces it");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Read back rather than taken from the line above, since a host may not keep every bit asked
  // for; the commit has to preserve what the file really has.
  const fs::perms mode = fs::status(target).permissions();
  Replacement r;
  ASSERT_EQ(begin_replacement(target.c_str(), &r), 0);
  EXPECT_FALSE(r.writes_directly());
  ASSERT_EQ(write_bytes(r, "new\r\n"), 0);
  EXPECT_EQ(read_binary_file(target), "precious, and longer than what replaces it");
  EXPECT_EQ(names().size(), 2u) << "the new file waits beside the old one";
  ASSERT_EQ(commit_replacement(&r), 0);
  EXPECT_FALSE(r.under_way());
  EXPECT_EQ(read_binary_file(target), "new\r\n");
  EXPECT_EQ(fs::status(target).permissions(), mode);
  EXPECT_EQ(names(), std::vector<std::string>{"old.lst"});

  // A file that did not exist appears only at the commit.
  const std::string fresh = path("fresh.lst");
  // The same object serves again: the commit closed its file and cleared its temporary name, so
  // begin does not answer EBUSY.
  ASSERT_EQ(begin_replacement(fresh.c_str(), &r), 0);
  EXPECT_FALSE(fs::exists(fresh));
  ASSERT_EQ(commit_replacement(&r), 0);
  EXPECT_EQ(read_binary_file(fresh), "");
  EXPECT_EQ(commit_replacement(&r), EBADF);
}

// A replacement that keeps an existing file refuses one before it makes
// anything, and does not rename over one that comes while it is written;
// where nothing stands it is made, and a FIFO is still written directly.
TEST_F(ReplacementFileTest, KeepingAnExistingFileRefusesIt) {
  const std::string target = path("old.lst");
  write_binary_file(target, "precious");
  Replacement r;
  EXPECT_EQ(begin_replacement(target.c_str(), &r, ExistingTarget::kKeep), EEXIST);
  EXPECT_FALSE(r.under_way());
  EXPECT_TRUE(r.failed_file.empty());
  EXPECT_EQ(read_binary_file(target), "precious");
  EXPECT_EQ(names(), std::vector<std::string>{"old.lst"});

  const std::string fresh = path("fresh.lst");
  ASSERT_EQ(begin_replacement(fresh.c_str(), &r, ExistingTarget::kKeep), 0);
  ASSERT_EQ(write_bytes(r, "new"), 0);
  write_binary_file(fresh, "came meanwhile");
  const int error = commit_replacement(&r);
  if (error == 0) {
    std::printf("[   NOTE   ] this file system renames over what came meanwhile\n");
  } else {
    EXPECT_EQ(error, EEXIST);
    EXPECT_TRUE(r.failed_file.empty());
    EXPECT_EQ(read_binary_file(fresh), "came meanwhile");
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"fresh.lst", "old.lst"}));

  const std::string made = path("made.lst");
  ASSERT_EQ(begin_replacement(made.c_str(), &r, ExistingTarget::kKeep), 0);
  ASSERT_EQ(write_bytes(r, "new"), 0);
  ASSERT_EQ(commit_replacement(&r), 0);
  EXPECT_EQ(read_binary_file(made), "new");

  const std::string fifo = path("fifo.lst");
  if (!make_fifo(fifo)) return;
  std::string got;
  std::thread reader([&] { got = read_binary_file(fifo); });
  ASSERT_EQ(begin_replacement(fifo.c_str(), &r, ExistingTarget::kKeep), 0);
  EXPECT_TRUE(r.writes_directly());
  EXPECT_EQ(write_bytes(r, "through the pipe"), 0);
  EXPECT_EQ(commit_replacement(&r), 0);
  reader.join();
  EXPECT_EQ(got, "through the pipe");
}

TEST_F(ReplacementFileTest, AbandonLeavesTheOldFileAsItWas) {
  const std::string target = path("old.lst");
  write_binary_file(target, "precious");
  // Thirty hours back, so that any write to the target would visibly move its time. Taking whole
  // hours off the file's own time keeps a value the file system can store.
  const fs::file_time_type time = fs::last_write_time(target) - std::chrono::hours(30);
  fs::last_write_time(target, time);
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "abandoned");
    {
      Replacement r;
      ASSERT_EQ(begin_replacement(target.c_str(), &r), 0);
      ASSERT_EQ(write_bytes(r, "half a listing"), 0);
      if (!destroyed) abandon_replacement(&r);
      abandon_replacement(&r);  // a second abandon does nothing
    }
    EXPECT_EQ(read_binary_file(target), "precious");
    EXPECT_EQ(fs::last_write_time(target), time);
    EXPECT_EQ(names(), std::vector<std::string>{"old.lst"});
  }
  Replacement r;
  ASSERT_EQ(begin_replacement(path("never.lst").c_str(), &r), 0);
  abandon_replacement(&r);
  EXPECT_EQ(names(), std::vector<std::string>{"old.lst"}) << "no file is created";
}

TEST_F(ReplacementFileTest, RefusesWhatADirectWriteWouldRefuse) {
  Replacement r;
  EXPECT_EQ(begin_replacement(dir_.string().c_str(), &r), EISDIR);
  // On POSIX the missing folder first looks like a file not yet made; the exclusive create then
  // fails with ENOENT, and as only EEXIST leads to another try, the loop ends there.
  EXPECT_EQ(begin_replacement(path("no_dir/x.lst").c_str(), &r), ENOENT);
  EXPECT_EQ(begin_replacement("", &r), ENOENT);
  EXPECT_FALSE(r.under_way());

  const std::string locked = path("locked.lst");
  write_binary_file(locked, "kept");
  fs::permissions(locked, fs::perms::owner_read);
  // A process with enough rights, such as root, can open even a read-only file, and then no
  // refusal is to be expected. Mode "r+" neither creates nor empties the file, so the probe leaves
  // "kept" in place.
  if (std::FILE* probe = std::fopen(locked.c_str(), "r+")) {
    std::fclose(probe);
  } else {
    EXPECT_EQ(begin_replacement(locked.c_str(), &r), EACCES);
    EXPECT_EQ(read_binary_file(locked), "kept");
  }
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(names(), std::vector<std::string>{"locked.lst"});
}

TEST_F(ReplacementFileTest, ALinkLeadsToTheFileReplaced) {
  write_binary_file(dir_ / "real.lst", "old");
  fs::create_directory(dir_ / "sub");
  std::error_code error;
  // A link's text is read from the link's own folder: sub/link.lst becomes sub/../real.lst, which
  // is real.lst one level up. chain.lst takes two steps to the same file.
  fs::create_symlink("../real.lst", dir_ / "sub" / "link.lst", error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  fs::create_symlink("sub/link.lst", dir_ / "chain.lst", error);
  fs::create_symlink("nowhere.lst", dir_ / "dangling.lst", error);
  static const struct {
    const char* name;
    const char* replaced;
  } kCases[] = {
      {"sub/link.lst", "real.lst"},
      {"chain.lst", "real.lst"},
      {"dangling.lst", "nowhere.lst"},  // made where the link points
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Replacement r;
    ASSERT_EQ(begin_replacement(path(c.name).c_str(), &r), 0);
    // Each case writes its own name, so the second cannot pass on the bytes that the first left in
    // real.lst.
    ASSERT_EQ(write_bytes(r, c.name), 0);
    ASSERT_EQ(commit_replacement(&r), 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / c.name));
    EXPECT_EQ(read_binary_file(dir_ / c.replaced), c.name);
  }
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(names(), (std::vector<std::string>{"chain.lst", "dangling.lst", "nowhere.lst",
                                               "real.lst", "sub"}));
}

TEST_F(ReplacementFileTest, DevicesAndFifosAreWrittenDirectly) {
  const std::string device = fs::exists("/dev/null") ? "/dev/null" : "NUL";
  Replacement r;
  ASSERT_EQ(begin_replacement(device.c_str(), &r), 0);
  EXPECT_TRUE(r.writes_directly());
  EXPECT_EQ(write_bytes(r, "gone"), 0);
  EXPECT_EQ(commit_replacement(&r), 0);

  const std::string fifo = path("fifo.lst");
  if (!make_fifo(fifo)) GTEST_SKIP() << "no FIFOs here";
  std::string got;
  // The reader needs its own thread: opening a FIFO for writing waits until someone opens it for
  // reading. It sees the end of the data only when the commit closes the writing end, so the join
  // has to follow the commit.
  std::thread reader([&] { got = read_binary_file(fifo); });
  ASSERT_EQ(begin_replacement(fifo.c_str(), &r), 0);
  EXPECT_TRUE(r.writes_directly());
  EXPECT_EQ(write_bytes(r, "through the pipe"), 0);
  EXPECT_EQ(commit_replacement(&r), 0);
  reader.join();
  EXPECT_EQ(got, "through the pipe");
  EXPECT_EQ(names(), std::vector<std::string>{"fifo.lst"});

  // The kernel's name of this process's standard output, a pipe or a file.
  if (fs::exists("/proc/self/fd/1")) {
    // Where /dev/stdout links into /proc, following links stops at that prefix, and the target is
    // written directly even if the output is redirected to a regular file.
    ASSERT_EQ(begin_replacement("/dev/stdout", &r), 0);
    EXPECT_TRUE(r.writes_directly());
    abandon_replacement(&r);
  }
}

// A file with another name keeps it: the new contents wait in a copy beside
// it and are written over it in place, after its new size is reserved, so
// that a disk without room for it fails before a byte changes.
TEST_F(ReplacementFileTest, AFileWithAnotherNameIsWrittenOverInPlace) {
  const std::string target = path("old.lst");
  write_binary_file(target, "old");
  std::error_code error;
  fs::create_hard_link(target, dir_ / "other.lst", error);
  if (error) GTEST_SKIP() << "no hard links here: " << error.message();
  Replacement r;
  ASSERT_EQ(begin_replacement(target.c_str(), &r), 0);
  EXPECT_TRUE(r.in_place);
  EXPECT_EQ(names(), (std::vector<std::string>{"old.lst", "old.lst.new", "other.lst"}));
  ASSERT_EQ(write_bytes(r, "new, and longer than the old"), 0);
  EXPECT_EQ(read_binary_file(target), "old");
  ASSERT_EQ(commit_replacement(&r), 0);
  EXPECT_EQ(read_binary_file(dir_ / "other.lst"), "new, and longer than the old");
  EXPECT_EQ(names(), (std::vector<std::string>{"old.lst", "other.lst"}));

  // 64 KiB of disk: room for the copy of 40 KiB beside the 1 KiB file, not
  // for the file's growth as well.
  const fs::path small = dir_ / "small";
  fs::create_directory(small);
  std::string why;
  if (!mount_small_folder(small.string(), 64 * 1024, &why)) GTEST_SKIP() << why;
  const std::string full = (small / "f").string();
  write_binary_file(full, std::string(1024, 'o'));
  fs::create_hard_link(full, small / "g", error);
  ASSERT_EQ(begin_replacement(full.c_str(), &r), 0);
  ASSERT_EQ(write_bytes(r, std::string(40 * 1024, 'n')), 0);
  EXPECT_EQ(commit_replacement(&r), ENOSPC);
  EXPECT_FALSE(r.contents_kept);
  EXPECT_EQ(read_binary_file(full), std::string(1024, 'o'));
  EXPECT_EQ(std::distance(fs::directory_iterator(small), fs::directory_iterator()), 2);
  unbind_file(small.string());
}

struct SignalCase {
  std::string target;
  int signal_number;
};

// Runs in a child process and raises the signal with the new file open and half written. An end by
// signal runs no destructors, so on POSIX the removal is the handler's work alone. A returned text
// means that a step failed or that the process outlived the signal.
std::string raise_while_writing(const void* context) {
  const SignalCase& c = *static_cast<const SignalCase*>(context);
  Replacement r;
  if (begin_replacement(c.target.c_str(), &r) != 0) return "not begun";
  if (write_bytes(r, "half") != 0) return "not written";
  std::raise(c.signal_number);
  return "not ended";
}

TEST_F(ReplacementFileTest, ARequestToEndRemovesTheNewFile) {
  const std::string target = path("old.lst");
  write_binary_file(target, "precious");
  std::vector<int> signals = {SIGINT, SIGTERM};
#ifdef SIGUSR1
  signals.insert(signals.end(), {SIGUSR1, SIGALRM, SIGPIPE});  // POSIX: every one that ends it
#endif
  for (const int signal_number : signals) {
    SCOPED_TRACE(signal_number);
    const SignalCase c{target, signal_number};
    std::string output;
    const int status = run_in_child(ChildLimits{}, raise_while_writing, &c, &output);
    if (status == kChildCannotComply) GTEST_SKIP() << "this host makes no child processes here";
    // The low seven bits of a POSIX wait status hold the signal that ended the child: SIGTERM
    // gives 15, while a normal exit with code 1 is 0x100 and masks to 0. A match shows that the
    // handler passed the signal on after its cleanup.
    EXPECT_EQ(status & 0x7f, signal_number) << output;
    EXPECT_EQ(read_binary_file(target), "precious");
    EXPECT_EQ(names(), std::vector<std::string>{"old.lst"});
  }
}

}  // namespace
}  // namespace platform
