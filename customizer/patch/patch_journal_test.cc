// The rollback journal: its bytes refuse every damage, an executable's state
// is told from the journal alone, a journal is applied only when it was made
// for the executable, and recovery leaves the old executable or the new one
// whole, whatever part of the patch had reached the file.
#include "customizer/patch/patch_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/patch/executable_reader.h"
#include "platform/file.h"
#include "platform/file_owner.h"
#include "testing/fifo_watch.h"
#include "testing/synthetic_executable.h"
#include "testing/test_support.h"

namespace customizer {
namespace {

// In whole 100 ns, which every host keeps.
constexpr platform::HostTime kOldTime = {1700000000, 123456700};
constexpr platform::HostTime kNewTime = {760000000, 0};

// A patch that writes the built-in block over the old block of `image`.
PatchRecord record_for(const std::vector<uint8_t>& image, size_t offset) {
  PatchRecord record;
  record.offset = offset;
  record.old_size = image.size();
  record.old_time = kOldTime;
  record.new_time = kNewTime;
  const size_t within = std::min(kConfigBlockSize, image.size() - offset);
  std::memcpy(record.old_bytes, image.data() + offset, within);
  std::memcpy(record.new_bytes, kBuiltinBlock.bytes, kConfigBlockSize);
  return record;
}

// The executable after the whole patch.
std::vector<uint8_t> patched(std::vector<uint8_t> image, size_t offset) {
  place_bytes(&image, offset, kBuiltinBlock.bytes);
  return image;
}

TEST(PatchJournalTest, BytesRoundTripAndRefuseDamage) {
  const std::vector<uint8_t> image = build_executable({.block_offset = 0x12345});
  const PatchRecord record = record_for(image, 0x12345);
  static uint8_t bytes[kJournalSize];
  encode_journal(record, bytes);

  PatchRecord back;
  ASSERT_EQ(JournalBytes::kWhole, decode_journal(bytes, &back));
  EXPECT_EQ(record.offset, back.offset);
  EXPECT_EQ(record.old_size, back.old_size);
  EXPECT_EQ(record.old_time.seconds, back.old_time.seconds);
  EXPECT_EQ(record.old_time.nanoseconds, back.old_time.nanoseconds);
  EXPECT_EQ(record.new_time.seconds, back.new_time.seconds);
  EXPECT_EQ(0, std::memcmp(record.old_bytes, back.old_bytes, kConfigBlockSize));
  EXPECT_EQ(0, std::memcmp(record.new_bytes, back.new_bytes, kConfigBlockSize));

  // Cut anywhere: torn; longer than a journal: something else.
  std::vector<uint8_t> longer(bytes, bytes + kJournalSize);
  longer.push_back(0);
  EXPECT_EQ(JournalBytes::kImpossible, decode_journal(longer, &back));
  for (size_t length = 0; length < kJournalSize; length += 97) {
    SCOPED_TRACE(length);
    EXPECT_EQ(JournalBytes::kTorn, decode_journal({bytes, length}, &back));
  }
  EXPECT_EQ(JournalBytes::kTorn, decode_journal({bytes, kJournalSize - 1}, &back));

  // One byte changed anywhere: header, old bytes, new bytes, checksum.
  for (const size_t at : {size_t{0}, size_t{9}, size_t{20}, size_t{70}, kJournalHeaderSize + 8240,
                          kJournalSize - 5000, kJournalSize - 1}) {
    SCOPED_TRACE(at);
    bytes[at] ^= 0x01;
    EXPECT_EQ(JournalBytes::kTorn, decode_journal(bytes, &back));
    bytes[at] ^= 0x01;
  }
  ASSERT_EQ(JournalBytes::kWhole, decode_journal(bytes, &back));

  // A record that no patch can have made, whole and checksummed.
  static const struct {
    const char* what;
    void (*spoil)(PatchRecord*);
  } kImpossible[] = {
      {"label outside the old file", [](PatchRecord* r) { r->offset = r->old_size - 10; }},
      {"file smaller than a label",
       [](PatchRecord* r) {
         r->offset = 0;
         r->old_size = 10;
       }},
      {"nanoseconds past a second", [](PatchRecord* r) { r->new_time.nanoseconds = 1000000000; }},
      {"negative nanoseconds", [](PatchRecord* r) { r->old_time.nanoseconds = -1; }},
      {"old bytes without the label", [](PatchRecord* r) { r->old_bytes[3] = 'M'; }},
      {"new bytes without the label", [](PatchRecord* r) { r->new_bytes[10] = 1; }},
  };
  for (const auto& c : kImpossible) {
    SCOPED_TRACE(c.what);
    PatchRecord spoilt = record;
    c.spoil(&spoilt);
    encode_journal(spoilt, bytes);
    EXPECT_EQ(JournalBytes::kImpossible, decode_journal(bytes, &back));
  }
}

TEST(PatchJournalTest, StateOfTheExecutableFromItsBytes) {
  // Inside the file, and running 5000 bytes past its end.
  const std::vector<uint8_t> inside = build_executable({.block_offset = 0x3000});
  const std::vector<uint8_t> short_end =
      build_executable({.block_offset = 0x3000, .block_bytes = 3240});
  const PatchRecord in = record_for(inside, 0x3000);
  const PatchRecord past = record_for(short_end, 0x3000);
  const uint64_t past_after = 0x3000 + kConfigBlockSize;
  ASSERT_EQ(inside.size(), size_after(in));
  ASSERT_EQ(past_after, size_after(past));

  std::vector<uint8_t> mixed(in.new_bytes, in.new_bytes + 1699);
  mixed.insert(mixed.end(), in.old_bytes + 1699, in.old_bytes + kConfigBlockSize);
  std::vector<uint8_t> stranger(in.old_bytes, in.old_bytes + kConfigBlockSize);
  stranger[4000] ^= 0x40;  // neither old nor new there
  std::vector<uint8_t> lengthened_zeros(past.old_bytes, past.old_bytes + kConfigBlockSize);
  std::vector<uint8_t> past_new_prefix(past.new_bytes, past.new_bytes + 4000);

  static const struct {
    const char* what;
    const PatchRecord* record;
    uint64_t size;
    std::span<const uint8_t> region;
    PatchState expected;
  } kCases[] = {
      {"old block", &in, inside.size(), {in.old_bytes, kConfigBlockSize}, PatchState::kBetween},
      {"new block",
       &in,
       inside.size(),
       {in.new_bytes, kConfigBlockSize},
       PatchState::kNewBlockWhole},
      {"torn: new head, old tail", &in, inside.size(), mixed, PatchState::kBetween},
      {"a byte of neither", &in, inside.size(), stranger, PatchState::kForeign},
      {"file grown since",
       &in,
       inside.size() + 1,
       {in.old_bytes, kConfigBlockSize},
       PatchState::kForeign},
      {"file shrunk since",
       &in,
       inside.size() - 1,
       {in.old_bytes, kConfigBlockSize - 1},
       PatchState::kForeign},
      {"region not what the size says",
       &in,
       inside.size(),
       {in.old_bytes, 100},
       PatchState::kForeign},
      {"past the end, not yet written",
       &past,
       short_end.size(),
       {past.old_bytes, 3240},
       PatchState::kBetween},
      {"past the end, lengthened with zeros", &past, past_after, lengthened_zeros,
       PatchState::kBetween},
      {"past the end, new head only", &past, 0x3000 + 4000, past_new_prefix, PatchState::kBetween},
      {"past the end, new block whole",
       &past,
       past_after,
       {past.new_bytes, kConfigBlockSize},
       PatchState::kNewBlockWhole},
      {"past the end, longer than the patch makes it",
       &past,
       past_after + 1,
       {past.new_bytes, kConfigBlockSize},
       PatchState::kForeign},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, patch_state(*c.record, c.size, c.region));
  }
}

// What a run that opens the executable sees of a journal: the reader's
// block and messages (warnings too) after it settled the journal.
struct SettleWork {
  std::string exe;
  ExecutableAccess access;
};

Failure settle_for_test(std::FILE* out, const void* context) {
  const SettleWork& work = *static_cast<const SettleWork*>(context);
  OpenExecutable opened;
  const Failure result =
      read_executable(platform::find_file(work.exe), work.access, test_reporter(out), &opened);
  if (result.what == Failed::kNothing) {
    // The block the run goes on with, after its messages.
    std::fwrite(opened.block.bytes, 1, kConfigBlockSize, out);
  }
  return result;
}

class JournalFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    exe_ = dir_.file("ROX.EXE");
    journal_ = journal_path_for(exe_);
  }

  // Puts `bytes` in the executable with the time `time`.
  void put_executable(const std::vector<uint8_t>& bytes, platform::HostTime time) {
    ASSERT_TRUE(write_file(exe_, bytes));
    ASSERT_TRUE(set_last_write_time(exe_, time));
  }

  // Opens the executable as a run does with `access`; returns the status,
  // and in *said what it printed and in *block the block it goes on with.
  Failed open_as_run(ExecutableAccess access, std::string* said, std::string* block,
                     const ChildLimits* limits = nullptr) {
    const SettleWork work{exe_, access};
    const PrintedPatch got = limits != nullptr ? run_patch_in_child(settle_for_test, &work, *limits)
                                               : run_patch(settle_for_test, &work);
    if (!got.complied) return Failed::kNothing;
    const size_t block_at = got.result.what == Failed::kNothing
                                ? got.output.size() - kConfigBlockSize
                                : got.output.size();
    *said = got.output.substr(0, block_at);
    *block = got.output.substr(block_at);
    return got.result.what;
  }

  void expect_executable(const std::vector<uint8_t>& bytes, platform::HostTime time) {
    EXPECT_EQ(bytes, read_file(exe_));
    const platform::HostTime now = last_write_time(exe_);
    EXPECT_EQ(time.seconds, now.seconds);
    EXPECT_EQ(time.nanoseconds, now.nanoseconds);
  }

  bool journal_there() const { return std::filesystem::exists(journal_); }

  ScratchDirectory dir_;
  std::string exe_;
  std::string journal_;
};

// The running user as the messages name the owner of what they find.
std::string own_name() {
  platform::FileOwner user;
  platform::running_user(&user);
  return platform::owner_name(user);
}

std::string block_text(const uint8_t* bytes) {
  return std::string(reinterpret_cast<const char*>(bytes), kConfigBlockSize);
}

TEST_F(JournalFileTest, WrittenOnlyWhereNoneIsAndRemoved) {
  const std::vector<uint8_t> image = build_executable({});
  const PatchRecord first = record_for(image, 0x3000);
  ASSERT_EQ(0, write_journal(journal_, first));
  PatchRecord second = first;
  second.offset = 0x100;
  EXPECT_EQ(EEXIST, write_journal(journal_, second));

  // The first journal stays as it was written, for its owner alone.
#ifndef _WIN32
  EXPECT_EQ(std::filesystem::perms(0600), std::filesystem::status(journal_).permissions());
#endif
  const std::vector<uint8_t> bytes = read_file(journal_);
  PatchRecord back;
  ASSERT_EQ(JournalBytes::kWhole, decode_journal(bytes, &back));
  EXPECT_EQ(0x3000u, back.offset);

  EXPECT_EQ(0, remove_journal(journal_));
  EXPECT_FALSE(journal_there());
  EXPECT_NE(std::string::npos, journal_.find("ROX.EXE"));
}

// A run that only reads shows the block recovery will leave and changes
// nothing; the next patching run leaves the old or the new executable whole.
TEST_F(JournalFileTest, RecoveryLeavesTheOldOrTheNewExecutableWhole) {
  // What a run left before it died: how many bytes of the new block reached
  // the file, and whether the new time did.
  static const struct {
    const char* what;
    size_t block_bytes;  // of the old file's block; fewer than 8240 end the file early
    size_t new_bytes_written;
    bool new_time_set;
    bool completed;  // else rolled back
  } kCases[] = {
      {"nothing written yet", kConfigBlockSize, 0, false, false},
      {"torn block", kConfigBlockSize, 1699, false, false},
      {"block whole, old time", kConfigBlockSize, kConfigBlockSize, false, true},
      {"block and time, not yet removed", kConfigBlockSize, kConfigBlockSize, true, true},
      {"past the end, nothing written", 3240, 0, false, false},
      {"past the end, lengthened part-way", 3240, 5000, false, false},
      {"past the end, block whole", 3240, kConfigBlockSize, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> old_image =
        build_executable({.block_offset = 0x3000, .block_bytes = c.block_bytes});
    const PatchRecord record = record_for(old_image, 0x3000);
    ASSERT_EQ(0, write_journal(journal_, record));
    std::vector<uint8_t> left = old_image;
    place_bytes(&left, 0x3000, {kBuiltinBlock.bytes, c.new_bytes_written});
    const platform::HostTime left_time = c.new_time_set ? kNewTime : kOldTime;
    put_executable(left, left_time);
    const std::string recovered = block_text(c.completed ? record.new_bytes : record.old_bytes);

    std::string said;
    std::string block;
    ASSERT_EQ(Failed::kNothing, open_as_run(ExecutableAccess::kReadOnly, &said, &block));
    EXPECT_EQ(to_shift_jis(exe_ + "に中断された更新があります→次にroxcustで書き換える時に片付き"
                                  "ます\n"),
              said);
    EXPECT_EQ(recovered, block);
    expect_executable(left, left_time);
    EXPECT_TRUE(journal_there());

    ASSERT_EQ(Failed::kNothing, open_as_run(ExecutableAccess::kUpdate, &said, &block));
    EXPECT_EQ(recovered, block);
    if (c.completed) {
      EXPECT_EQ("", said);
      expect_executable(patched(old_image, 0x3000), kNewTime);
    } else {
      // Told only when something had to be put back.
      EXPECT_EQ(
          c.new_bytes_written == 0 ? "" : to_shift_jis(exe_ + "の中断された更新を元に戻しました\n"),
          said);
      expect_executable(old_image, kOldTime);
    }
    EXPECT_FALSE(journal_there());
  }
}

// A journal must prove it was made for this executable as it is now: a torn
// one is removed unapplied by a patching run, one that does not belong (or
// no longer does) is never applied nor removed and stops a patch; a run
// that only reads warns and goes on with the block as the file has it.
TEST_F(JournalFileTest, JournalThatDoesNotBelongIsNeverApplied) {
  const std::vector<uint8_t> old_image = build_executable({});
  const PatchRecord record = record_for(old_image, 0x3000);
  std::vector<uint8_t> torn_image = old_image;
  place_bytes(&torn_image, 0x3000, {kBuiltinBlock.bytes, 100});
  std::vector<uint8_t> other_image = old_image;
  other_image[0x3000 + 200] ^= 0x40;  // another executable: a byte neither old nor new
  // Made by hand, checksum and all: 8240 bytes of its choosing at offset 0.
  PatchRecord at_start = record;
  at_start.offset = 0;
  std::memcpy(at_start.old_bytes, old_image.data(), kConfigBlockSize);
  std::memcpy(at_start.old_bytes, kBlockLabel, kLabelSize);
  // A second label behind the first, which the record names.
  std::vector<uint8_t> two_labels = old_image;
  place_bytes(&two_labels, 0x3000 + kConfigBlockSize + 0x10, kBlockLabel);
  two_labels.resize(0x3000 + kConfigBlockSize + 0x10 + kConfigBlockSize, 0);
  PatchRecord second_label = record_for(two_labels, 0x3000 + kConfigBlockSize + 0x10);
  PatchRecord grown = record;
  grown.old_size -= 1;  // the file is longer than the patch can have left it
  // Old bytes past an old end just after the label: not what a patch records.
  PatchRecord cut_old = record;
  cut_old.old_size = 0x3000 + kLabelSize;
  // Written at another time than the journal's: neither the old time, nor
  // the new one, nor after the journal was made.
  PatchRecord other_times = record;
  other_times.old_time = {1600000000, 0};

  static const struct {
    const char* what;
    const PatchRecord* record;
    size_t journal_bytes;  // of the record's journal, or one byte more
    const std::vector<uint8_t>* executable;
    bool torn;
  } kCases[] = {
      {"empty journal", &record, 0, &torn_image, true},
      {"journal cut short", &record, kJournalSize / 2, &torn_image, true},
      {"journal without its checksum", &record, kJournalSize - 4, &torn_image, true},
      {"journal longer than one", &record, kJournalSize + 1, &old_image, false},
      {"journal of another executable", &record, kJournalSize, &other_image, false},
      {"made by hand, offset 0", &at_start, kJournalSize, &old_image, false},
      {"a label before the recorded one", &second_label, kJournalSize, &two_labels, false},
      {"a size the patch cannot leave", &grown, kJournalSize, &old_image, false},
      {"old bytes past the old end", &cut_old, kJournalSize, &torn_image, false},
      {"a time the patch cannot leave", &other_times, kJournalSize, &torn_image, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    static uint8_t bytes[kJournalSize];
    encode_journal(*c.record, bytes);
    std::vector<uint8_t> journal(bytes, bytes + std::min(c.journal_bytes, kJournalSize));
    journal.resize(c.journal_bytes, 0);
    ASSERT_TRUE(write_file(journal_, journal));
    put_executable(*c.executable, kOldTime);
    for (const ExecutableAccess access : {ExecutableAccess::kReadOnly, ExecutableAccess::kUpdate}) {
      std::string said;
      std::string block;
      const Failed status = open_as_run(access, &said, &block);
      expect_executable(*c.executable, kOldTime);
      if (c.torn) {
        EXPECT_EQ(Failed::kNothing, status);
        EXPECT_EQ("", said);
        // Only a run that may write removes it.
        EXPECT_EQ(access == ExecutableAccess::kReadOnly, journal_there());
        continue;
      }
      if (access == ExecutableAccess::kReadOnly) {
        EXPECT_EQ(Failed::kNothing, status);
        EXPECT_EQ(to_shift_jis(journal_ + "(所有者 " + own_name() + ")は" + exe_ +
                               "のｼﾞｬｰﾅﾙとして使えません→ﾌｧｲﾙにあるままを表示します\n"),
                  said);
        EXPECT_EQ(0, std::memcmp(c.executable->data() + 0x3000, block.data(), kConfigBlockSize));
      } else {
        EXPECT_EQ(Failed::kJournalForeign, status);
        EXPECT_EQ(to_shift_jis("ｼﾞｬｰﾅﾙ" + journal_ + "(所有者 " + own_name() + ")はこの" + exe_ +
                               "のものではありません→確かめてから削除して下さい\n"),
                  said);
      }
      EXPECT_EQ(journal, read_file(journal_));
    }
  }
}

// Anything at the journal's name that is not a regular file is looked at
// without being followed or opened for long; it stops a patch, and a run
// that only reads warns of it.
TEST_F(JournalFileTest, NonFileInTheJournalsWayStopsTheRun) {
  const std::vector<uint8_t> image = build_executable({});
  put_executable(image, kOldTime);
  const std::string whole = dir_.file("WHOLE.JNL");
  ASSERT_EQ(0, write_journal(whole, record_for(image, 0x3000)));
  static const struct {
    const char* what;
    bool (*make)(const std::string& journal, const std::string& whole, platform::FifoWatch* fifo);
  } kCases[] = {
      {"a directory",
       [](const std::string& journal, const std::string&, platform::FifoWatch*) {
         return std::filesystem::create_directory(journal);
       }},
      {"a FIFO", [](const std::string& journal, const std::string&,
                    platform::FifoWatch* fifo) { return fifo->start(journal); }},
      {"a dangling symbolic link",
       [](const std::string& journal, const std::string&, platform::FifoWatch*) {
         std::error_code error;
         std::filesystem::create_symlink("NOWHERE", journal, error);
         return !error;
       }},
      {"a symbolic link to a whole journal",
       [](const std::string& journal, const std::string& target, platform::FifoWatch*) {
         std::error_code error;
         std::filesystem::create_symlink(target, journal, error);
         return !error;
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    platform::FifoWatch fifo;
    if (!c.make(journal_, whole, &fifo)) continue;  // not on this host
    std::string said;
    std::string block;
    EXPECT_EQ(Failed::kNothing, open_as_run(ExecutableAccess::kReadOnly, &said, &block));
    EXPECT_EQ(to_shift_jis(journal_ + "(所有者 " + own_name() + ")は" + exe_ +
                           "のｼﾞｬｰﾅﾙとして使えません→ﾌｧｲﾙにあるままを表示します\n"),
              said);
    EXPECT_EQ(Failed::kJournalInTheWay, open_as_run(ExecutableAccess::kUpdate, &said, &block));
    EXPECT_EQ(
        to_shift_jis(journal_ + "(所有者 " + own_name() +
                     ")は通常のﾌｧｲﾙでないため、ｼﾞｬｰﾅﾙの邪魔になっています→取り除いて下さい\n"),
        said);
    expect_executable(image, kOldTime);
    EXPECT_FALSE(fifo.stop()) << "the FIFO was opened";
    std::error_code ignored;
    std::filesystem::remove(journal_, ignored);
  }
}

// A journal applied but not removable (a folder the run may not write) is
// said once a run, which goes on; the next run only tries the removal again.
TEST_F(JournalFileTest, JournalThatCannotBeRemovedIsSaidAndTheRunGoesOn) {
  const std::vector<uint8_t> old_image = build_executable({});
  const PatchRecord record = record_for(old_image, 0x3000);
  ASSERT_EQ(0, write_journal(journal_, record));
  std::vector<uint8_t> torn = old_image;
  place_bytes(&torn, 0x3000, {kBuiltinBlock.bytes, 1000});
  put_executable(torn, kOldTime);
#ifdef _WIN32
  GTEST_SKIP() << "a folder's permissions do not keep a file in it here";
#else
  // As root, a folder's permissions refuse nothing: the run becomes an
  // ordinary user, who owns the executable and the journal of its run.
  if (platform::hand_to_unprivileged_user(exe_) != 0 ||
      platform::hand_to_unprivileged_user(journal_) != 0) {
    GTEST_SKIP() << "no ordinary user here";
  }
  std::filesystem::permissions(dir_.path(), std::filesystem::perms(0555));
  ChildLimits limits;
  limits.drop_privileges = true;

  const std::string not_removed = "ｼﾞｬｰﾅﾙ" + journal_ + "が削除できません [ " +
                                  std::to_string(EACCES) + " ]→" + exe_ +
                                  "は整っているので削除してかまいません\n";
  std::string said;
  std::string block;
  EXPECT_EQ(Failed::kNothing, open_as_run(ExecutableAccess::kUpdate, &said, &block, &limits));
  const bool removed = !journal_there();
  if (!removed) {
    EXPECT_EQ(to_shift_jis(exe_ + "の中断された更新を元に戻しました\n" + not_removed), said);
    EXPECT_EQ(old_image, read_file(exe_));
    // The executable is right already: nothing more is written.
    const platform::HostTime before = last_write_time(exe_);
    EXPECT_EQ(Failed::kNothing, open_as_run(ExecutableAccess::kUpdate, &said, &block, &limits));
    EXPECT_EQ(to_shift_jis(not_removed), said);
    EXPECT_EQ(before.nanoseconds, last_write_time(exe_).nanoseconds);
    EXPECT_EQ(block_text(record.old_bytes), block);
  }
  std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
  if (removed) GTEST_SKIP() << "this host lets the run write to a read-only folder";
#endif
}

}  // namespace
}  // namespace customizer
