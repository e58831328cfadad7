// The rollback journal: its bytes refuse every damage, an executable's state
// is told from the journal alone, and recovery leaves the old executable or
// the new one whole, whatever part of the patch had reached the file.
#include "customizer/patch_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "customizer/config_block.h"
#include "platform/file.h"
#include "testing/synthetic_executable.h"

namespace customizer {
namespace {

// In whole 100 ns, which every host keeps.
constexpr platform::HostTime kOldTime = {1700000000, 123456700};
// The new time lies before the old one: a patch stamps the file with a given time, which need not
// be later than the one it replaces.
constexpr platform::HostTime kNewTime = {760000000, 0};

// A patch that writes the built-in block over the old block of `image`.
PatchRecord record_for(const std::vector<uint8_t>& image, size_t offset) {
  PatchRecord record;
  record.offset = offset;
  record.old_size = image.size();
  record.old_time = kOldTime;
  record.new_time = kNewTime;
  // A block may run past the end of the file, so only the bytes that exist are copied: with 3240
  // bytes left after `offset`, min(8240, 3240) gives 3240. `offset` must not exceed the image
  // size, or the unsigned difference wraps and the copy reads beyond the vector.
  const size_t within = std::min(kConfigBlockSize, image.size() - offset);
  // The rest of old_bytes keeps what a fresh PatchRecord holds; the case of a file lengthened with
  // zeros takes that rest to be zeros.
  std::memcpy(record.old_bytes, image.data() + offset, within);
  std::memcpy(record.new_bytes, kBuiltinBlock.bytes, kConfigBlockSize);
  return record;
}

// The executable after the whole patch.
std::vector<uint8_t> patched(std::vector<uint8_t> image, size_t offset) {
  // `image` is a copy, so the caller's old image stays usable for comparison. Where the block runs
  // past the end, the result is longer than the old image.
  place_bytes(&image, offset, kBuiltinBlock.bytes);
  return image;
}

TEST(PatchJournalTest, BytesRoundTripAndRefuseDamage) {
  const std::vector<uint8_t> image = build_executable({.block_offset = 0x12345});
  const PatchRecord record = record_for(image, 0x12345);
  // Holds both the old and the new block, more than 16 KB, so it is static and not on the stack.
  static uint8_t bytes[kJournalSize];
  encode_journal(record, bytes);

  PatchRecord back;
  ASSERT_TRUE(decode_journal(bytes, &back));
  EXPECT_EQ(record.offset, back.offset);
  EXPECT_EQ(record.old_size, back.old_size);
  EXPECT_EQ(record.old_time.seconds, back.old_time.seconds);
  EXPECT_EQ(record.old_time.nanoseconds, back.old_time.nanoseconds);
  EXPECT_EQ(record.new_time.seconds, back.new_time.seconds);
  EXPECT_EQ(0, std::memcmp(record.old_bytes, back.old_bytes, kConfigBlockSize));
  EXPECT_EQ(0, std::memcmp(record.new_bytes, back.new_bytes, kConfigBlockSize));

  // Cut anywhere, or longer than a journal: not a journal.
  std::vector<uint8_t> longer(bytes, bytes + kJournalSize);
  longer.push_back(0);
  EXPECT_FALSE(decode_journal(longer, &back));
  // Starts at 0, so the empty input is covered too; the step of 97 samples the lengths instead of
  // trying each one.
  for (size_t length = 0; length < kJournalSize; length += 97) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(decode_journal({bytes, length}, &back));
  }
  // The stride above need not land on the length just one byte short, so that boundary gets its
  // own check.
  EXPECT_FALSE(decode_journal({bytes, kJournalSize - 1}, &back));

  // One byte changed anywhere: header, old bytes, new bytes, checksum.
  for (const size_t at : {size_t{0}, size_t{9}, size_t{20}, size_t{70}, kJournalHeaderSize + 8240,
                          kJournalSize - 5000, kJournalSize - 1}) {
    SCOPED_TRACE(at);
    // Flipping the same bit twice restores the byte, so each round damages a single place in an
    // otherwise whole journal.
    bytes[at] ^= 0x01;
    EXPECT_FALSE(decode_journal(bytes, &back));
    bytes[at] ^= 0x01;
  }
  // Proves that the buffer is whole again: each refusal above came from its one flipped byte and
  // not from damage left by an earlier round.
  ASSERT_TRUE(decode_journal(bytes, &back));

  // A record that no patch can have made, whole and checksummed.
  static const struct {
    const char* what;
    void (*spoil)(PatchRecord*);
  } kImpossible[] = {
      {"label outside the old file", [](PatchRecord* r) { r->offset = r->old_size - 10; }},
      {"file smaller than a label",
       [](PatchRecord* r) {
         // With offset 0 the offset itself lies within the file, so only the size of 10 makes this
         // record impossible.
         r->offset = 0;
         r->old_size = 10;
       }},
      {"nanoseconds past a second", [](PatchRecord* r) { r->new_time.nanoseconds = 1000000000; }},
      {"negative nanoseconds", [](PatchRecord* r) { r->old_time.nanoseconds = -1; }},
  };
  for (const auto& c : kImpossible) {
    SCOPED_TRACE(c.what);
    PatchRecord spoilt = record;
    c.spoil(&spoilt);
    // Encoding the spoilt record anew gives it a matching checksum, so the refusal has to come
    // from the checks on the fields. This overwrites the good journal in `bytes`, which is why
    // these cases come last.
    encode_journal(spoilt, bytes);
    EXPECT_FALSE(decode_journal(bytes, &back));
  }
}

TEST(PatchJournalTest, StateOfTheExecutableFromItsBytes) {
  // Inside the file, and running 5000 bytes past its end.
  const std::vector<uint8_t> inside = build_executable({.block_offset = 0x3000});
  const std::vector<uint8_t> short_end =
      build_executable({.block_offset = 0x3000, .block_bytes = 3240});
  const PatchRecord in = record_for(inside, 0x3000);
  const PatchRecord past = record_for(short_end, 0x3000);
  // The old file ends at 12288 + 3240 = 15528; the whole block takes it to 12288 + 8240 = 20528,
  // which is 5000 bytes more.
  const uint64_t past_after = 0x3000 + kConfigBlockSize;
  // A block that lies inside the file leaves its size as it was; only one that runs past the end
  // lengthens it.
  ASSERT_EQ(inside.size(), size_after(in));
  ASSERT_EQ(past_after, size_after(past));

  // A write torn after 1699 bytes: the new head is followed by the remaining 6541 old bytes, so
  // each byte matches one of the two blocks at its own place.
  std::vector<uint8_t> mixed(in.new_bytes, in.new_bytes + 1699);
  mixed.insert(mixed.end(), in.old_bytes + 1699, in.old_bytes + kConfigBlockSize);
  std::vector<uint8_t> stranger(in.old_bytes, in.old_bytes + kConfigBlockSize);
  stranger[4000] ^= 0x40;  // neither old nor new there
  std::vector<uint8_t> lengthened_zeros(past.old_bytes, past.old_bytes + kConfigBlockSize);
  // 4000 bytes reach 760 past the old end at 3240, so this file has a size between the old one and
  // the patched one.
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
    // The size and the block's bytes are passed in separately, so states that disagree with each
    // other can be tried without a file on disk.
    EXPECT_EQ(c.expected, patch_state(*c.record, c.size, c.region));
  }
}

// Each test gets a fresh fixture and so its own scratch directory, but the rounds of a loop inside
// one test share the same executable and journal paths.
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
    // The time is set after the bytes, because writing the file changes its time.
    ASSERT_TRUE(set_last_write_time(exe_, time));
  }

  // Runs recovery as a run that opens the executable does, and checks that
  // it left the file position at the start.
  int recover(Recovery* recovery) {
    platform::File exe;
    // A failed open returns its error before recovery runs, and `*recovery` then keeps its earlier
    // value; callers therefore assert on the returned error first.
    if (const int error = platform::open_for_update(exe_.c_str(), &exe)) return error;
    const int error = recover_from_journal(journal_, exe, recovery);
    uint8_t head[2] = {};
    size_t got = 0;
    // Reads from wherever recovery left the position; an executable starts with 'M', and the
    // zeroed buffer makes an empty read fail as well. EXPECT is used because a fatal assertion
    // cannot stand in a function that returns a value.
    EXPECT_EQ(0, platform::read_some(exe, head, sizeof head, &got));
    EXPECT_EQ('M', head[0]);
    platform::close_file(&exe);
    return error;
  }

  void expect_executable(const std::vector<uint8_t>& bytes, platform::HostTime time) {
    // Comparing the whole vectors checks the size too, so a file left too long after a roll-back
    // fails here.
    EXPECT_EQ(bytes, read_file(exe_));
    const platform::HostTime now = last_write_time(exe_);
    EXPECT_EQ(time.seconds, now.seconds);
    EXPECT_EQ(time.nanoseconds, now.nanoseconds);
  }

  ScratchDirectory dir_;
  std::string exe_;
  std::string journal_;
};

TEST_F(JournalFileTest, WrittenOnlyWhereNoneIsAndRemoved) {
  const std::vector<uint8_t> image = build_executable({});
  const PatchRecord first = record_for(image, 0x3000);
  ASSERT_EQ(0, write_journal(journal_, first));
  PatchRecord second = first;
  // A different offset lets the read below tell which of the two records is on disk.
  second.offset = 0x100;
  EXPECT_EQ(EEXIST, write_journal(journal_, second));

  // The first journal stays as it was written.
  const std::vector<uint8_t> bytes = read_file(journal_);
  PatchRecord back;
  ASSERT_TRUE(decode_journal(bytes, &back));
  EXPECT_EQ(0x3000u, back.offset);

  EXPECT_EQ(0, remove_journal(journal_));
  EXPECT_FALSE(platform::is_regular_file(journal_.c_str()));
  EXPECT_NE(std::string::npos, journal_.find("ROX.EXE"));
}

TEST_F(JournalFileTest, RecoveryLeavesTheOldOrTheNewExecutableWhole) {
  // What a run left before it died: how many bytes of the new block reached
  // the file, and whether the new time did.
  static const struct {
    const char* what;
    size_t block_bytes;  // of the old file's block; fewer than 8240 end the file early
    size_t new_bytes_written;
    bool new_time_set;
    Recovery expected;
  } kCases[] = {
      {"nothing written yet", kConfigBlockSize, 0, false, Recovery::kRolledBack},
      {"torn block", kConfigBlockSize, 1699, false, Recovery::kRolledBack},
      {"block whole, old time", kConfigBlockSize, kConfigBlockSize, false, Recovery::kCompleted},
      {"block and time, not yet removed", kConfigBlockSize, kConfigBlockSize, true,
       Recovery::kCompleted},
      {"past the end, nothing written", 3240, 0, false, Recovery::kRolledBack},
      {"past the end, lengthened part-way", 3240, 5000, false, Recovery::kRolledBack},
      {"past the end, block whole", 3240, kConfigBlockSize, false, Recovery::kCompleted},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> old_image =
        build_executable({.block_offset = 0x3000, .block_bytes = c.block_bytes});
    const PatchRecord record = record_for(old_image, 0x3000);
    // The record is made from the old image, before any new bytes are placed, as old_bytes must
    // hold what a roll-back restores. Since write_journal refuses an existing journal, this also
    // fails if the previous round left one.
    ASSERT_EQ(0, write_journal(journal_, record));
    std::vector<uint8_t> left = old_image;
    // With 3240 old bytes and 5000 written, the file ends at 12288 + 5000 = 17288, between the old
    // end at 15528 and the patched end at 20528.
    place_bytes(&left, 0x3000, {kBuiltinBlock.bytes, c.new_bytes_written});
    put_executable(left, c.new_time_set ? kNewTime : kOldTime);

    Recovery recovery = Recovery::kNone;
    ASSERT_EQ(0, recover(&recovery));
    EXPECT_EQ(c.expected, recovery);
    if (c.expected == Recovery::kCompleted) {
      // The new time is expected even where the run died before setting it: completing a patch
      // includes the stamp.
      expect_executable(patched(old_image, 0x3000), kNewTime);
    } else {
      // For the file lengthened part-way, this needs the 1760 bytes past the old end cut off
      // again, not just the old block put back.
      expect_executable(old_image, kOldTime);
    }
    EXPECT_FALSE(platform::is_regular_file(journal_.c_str()));

    // A second run finds nothing more to do.
    ASSERT_EQ(0, recover(&recovery));
    // `recovery` still holds the first run's result, so kNone here must have been set by the
    // second call.
    EXPECT_EQ(Recovery::kNone, recovery);
  }
}

TEST_F(JournalFileTest, TornOrForeignJournalIsRemovedUnapplied) {
  const std::vector<uint8_t> old_image = build_executable({});
  const PatchRecord record = record_for(old_image, 0x3000);
  static uint8_t whole[kJournalSize];
  encode_journal(record, whole);
  std::vector<uint8_t> torn_image = old_image;
  // A torn block that a whole journal would roll back. If a damaged journal were applied after
  // all, these 100 bytes would change and the comparison below would fail.
  place_bytes(&torn_image, 0x3000, {kBuiltinBlock.bytes, 100});
  std::vector<uint8_t> other_image = old_image;
  other_image[0x3000 + 200] ^= 0x40;  // another executable: a byte neither old nor new

  static const struct {
    const char* what;
    size_t journal_bytes;
    const std::vector<uint8_t>* executable;
  } kCases[] = {
      {"empty journal", 0, &torn_image},
      {"journal cut short", kJournalSize / 2, &torn_image},
      {"journal without its checksum", kJournalSize - 4, &torn_image},
      {"journal of another executable", kJournalSize, &other_image},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Written as raw bytes, since write_journal takes a record and cannot be asked for a cut one;
    // a length of 0 gives an empty journal.
    ASSERT_TRUE(write_file(journal_, std::span<const uint8_t>(whole, c.journal_bytes)));
    put_executable(*c.executable, kOldTime);
    Recovery recovery = Recovery::kNone;
    ASSERT_EQ(0, recover(&recovery));
    EXPECT_EQ(Recovery::kDiscarded, recovery);
    // Discarding is a success that leaves the executable as found, even torn, and does not give it
    // the journal's new time.
    expect_executable(*c.executable, kOldTime);
    EXPECT_FALSE(platform::is_regular_file(journal_.c_str()));
  }
}

}  // namespace
}  // namespace customizer
