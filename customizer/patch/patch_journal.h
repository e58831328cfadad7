// The rollback journal that makes a patch of the viewer executable all or
// nothing, whenever the run is cut off: a crash, a kill, a power cut.
//
// Before the first byte of the executable changes, the journal beside it
// (beside the file itself, symbolic links followed, and named after it, so
// that every path to the file finds the one journal; a name too long for a
// suffix gets a digest of the path instead) records where the block goes,
// the bytes the block covers as they are and as they will be, and the
// file's size and time before and after; it is made for its owner alone,
// flushed, and so is its folder. A file with other names (hard links,
// mounts) also gets a pointer to it in the user's state folder
// (patch_journal_pointer.h). Then the block and the time are written and
// the executable is flushed; then the journal is removed. Any run that opens
// the executable first looks at what is at the journal's name, never
// following a link nor waiting on a FIFO, and judges it by its owner first:
//   - not a regular file: in the journal's way;
//   - a file that neither the running user nor the executable's owner owns,
//     or that others may write: not to be trusted, never read;
//   - torn (shorter than a journal, a wrong checksum): written before the
//     executable was touched; removed, not applied;
//   - whole, but not made for this executable as it is (its label is not at
//     the recorded place or another comes first, the size is not one the
//     patch can have left, a byte is neither old nor new, the time is
//     neither the old nor the new one and earlier than the journal's own):
//     stale, never applied and never removed;
//   - the new block whole in the file: the change is finished (the new time
//     set, flushed) and the journal removed;
//   - otherwise: the old bytes, size and time are put back, flushed, and the
//     journal removed.
// A patch stops, touching nothing, at a journal in the way, untrusted or
// stale; the user decides. A run that only reads changes nothing and never
// stops for the journal: it shows the block that recovery will leave. Finishing forward a change
// whose block is whole is what lets the removal go without a flush of the folder: a journal that
// comes back after a power cut finds the new block whole and changes nothing of it. A patch thus
// costs two flushes more than without the journal (the journal and its folder), and either the old
// executable or the new one survives, never a mix.
#ifndef CUSTOMIZER_PATCH_JOURNAL_H_
#define CUSTOMIZER_PATCH_JOURNAL_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "customizer/config/config_layout.h"
#include "platform/file.h"
#include "platform/file_owner.h"

namespace customizer {

// One patch of the executable: the block's place, and the file before and
// after it.
struct PatchRecord {
  uint64_t offset = 0;    // where the block starts
  uint64_t old_size = 0;  // the file's size before; the label lies within it
  platform::HostTime old_time;
  platform::HostTime new_time;
  uint8_t old_bytes[kConfigBlockSize] = {};  // as the file held them, zeros past its end
  uint8_t new_bytes[kConfigBlockSize] = {};  // the block written
};

// The file's size after the patch: the block may lengthen it.
uint64_t size_after(const PatchRecord& record);

// The journal's bytes: a header of fixed fields, the old and the new bytes,
// and a CRC-32 of all that comes before it. Its first 12 bytes are those of
// every kind of journal (a patch inside a disk image is the other,
// image_patch_journal.h): a magic string and the kind's format version.
inline constexpr size_t kJournalHeaderSize = 64;
inline constexpr size_t kJournalKindSize = 12;
inline constexpr uint32_t kHostJournalVersion = 1;
inline constexpr uint32_t kImageJournalVersion = 2;
// Writes the magic string and `version`.
void put_journal_kind(uint8_t* bytes, uint32_t version);
// Whether `bytes` (at least kJournalKindSize) begin as a journal of `version`.
bool is_journal_kind(const uint8_t* bytes, uint32_t version);
inline constexpr size_t kJournalSize = kJournalHeaderSize + 2 * kConfigBlockSize + 4;

void encode_journal(const PatchRecord& record, uint8_t (&bytes)[kJournalSize]);

enum class JournalBytes : uint8_t {
  kWhole,       // a journal of a patch that can have been made: *record holds it
  kTorn,        // shorter than a journal, or a wrong checksum: cut off while written
  kImpossible,  // longer than a journal, another format, or checksummed bytes that
                // no patch makes (a time out of range, the label outside the old
                // file, old or new bytes that do not begin with the label, old
                // bytes past the old end that are not zeros)
};
JournalBytes decode_journal(std::span<const uint8_t> bytes, PatchRecord* record);

// Where an executable of `size` bytes, holding `region` (the bytes at the
// record's offset, up to 8240 of them, as many as the file has), stands
// against a journal's record.
enum class PatchState : uint8_t {
  kForeign,        // not a state this patch can have left: the journal is not its own
  kNewBlockWhole,  // every byte of the new block is there
  kBetween,        // every byte is old or new, and the block is not whole
};
PatchState patch_state(const PatchRecord& record, uint64_t size, std::span<const uint8_t> region);

// The journal's name for the executable at `exe_path`: beside it, with a
// suffix that no file of the viewer has.
std::string journal_path_for(std::string_view exe_path);

// Writes `bytes` as a new file at `path`, where none may be yet (EEXIST), for
// its owner alone, and flushes it and its folder: how the journal and its
// pointer are written. Returns 0 or the error number; after a failure no
// file is left, as far as it can be removed.
int write_private_file(const std::string& path, std::span<const uint8_t> bytes);

// Writes the journal for `record` at `journal_path`, where none may be yet
// (EEXIST), for its owner alone, and flushes it and its folder. Returns 0 or
// the error number; after a failure no journal is left, as far as it can be
// removed.
int write_journal(const std::string& journal_path, const PatchRecord& record);

// Removes the journal after a patch that reached stable storage, without
// flushing the folder (see above). Returns 0 or the error number.
int remove_journal(const std::string& journal_path);

// Puts back the old bytes, the old size and the old time of `exe`, open for
// update, and flushes it. Every step is tried; returns the first error
// number, or 0.
int restore_executable(const platform::File& exe, const PatchRecord& record);

// The executable as a run found it, which a journal must fit.
struct ExecutableView {
  uint64_t size = 0;
  platform::HostTime time;
  uint64_t label_offset = 0;  // of its first label
  // The bytes at the label: up to 8240, as many as the file holds.
  std::span<const uint8_t> region;
  platform::FileOwner owner;  // whose file it is
};

// What is at the journal's name, as described above.
enum class JournalFinding : uint8_t {
  kNone,       // nothing
  kInTheWay,   // a directory, a FIFO, a device, a symbolic link: not a journal
  kUntrusted,  // someone else's, or writable by others: never read
  kTorn,       // to be removed unapplied
  kForeign,    // stale or not this executable's: to be left as it is
  kValid,      // made for this executable: `record` and `state` tell what recovery does
};

struct JournalCheck {
  JournalFinding finding = JournalFinding::kNone;
  platform::FileOwner owner;  // of what stands at the name, when anything does
  PatchRecord record;
  PatchState state = PatchState::kBetween;
};

// Looks at the journal's name, judges what stands there by its owner, reads
// a journal found there and checks it against `exe`. Returns 0, or the error
// number of a look or a read that failed.
int examine_journal(const std::string& journal_path, const ExecutableView& exe,
                    JournalCheck* check);

// What every kind of journal shares: the look at its name and the judgment
// by owner (the running user's or `file_owner`'s own, and no one else's to
// write, or it is not read at all). Sets *finding to kNone, kInTheWay or
// kUntrusted, or to kValid with the file's bytes in `bytes` (*got of them;
// a file longer than `bytes` fills it) and its own last-write time: a
// journal read, still to be decoded and checked. Returns 0, or the error
// number of a look or a read that failed.
int read_journal_file(const std::string& journal_path, const platform::FileOwner& file_owner,
                      std::span<uint8_t> bytes, size_t* got, platform::HostTime* journal_time,
                      JournalFinding* finding, platform::FileOwner* owner);

// read_journal_file into room for one byte more than the kind's longest
// journal (`kLongest`), then the kind's `decode`: *finding becomes kTorn or
// kForeign for bytes that are no whole journal of the kind, and stays kValid
// for a journal in *record still to be checked against the file.
template <size_t kLongest, typename Record>
int read_journal_of_kind(const std::string& journal_path, const platform::FileOwner& file_owner,
                         JournalBytes (*decode)(std::span<const uint8_t>, Record*), Record* record,
                         platform::HostTime* journal_time, JournalFinding* finding,
                         platform::FileOwner* owner) {
  uint8_t bytes[kLongest + 1];
  size_t got = 0;
  if (const int error =
          read_journal_file(journal_path, file_owner, bytes, &got, journal_time, finding, owner)) {
    return error;
  }
  if (*finding != JournalFinding::kValid) return 0;
  switch (decode({bytes, got}, record)) {
    case JournalBytes::kTorn:
      *finding = JournalFinding::kTorn;
      break;
    case JournalBytes::kImpossible:
      *finding = JournalFinding::kForeign;
      break;
    case JournalBytes::kWhole:
      break;
  }
  return 0;
}

// Whether `time`, the file's last-write time now, is one that a patch can
// have left: `old_time`, `new_time` when there is one, or that of a write
// after the journal was made.
bool time_fits(const platform::HostTime& time, const platform::HostTime& old_time,
               const platform::HostTime* new_time, const platform::HostTime& journal_time);
bool same_time(const platform::HostTime& a, const platform::HostTime& b);

// The bytes of the block that recovery leaves for a valid journal: the new
// ones when they are whole in the file, else the old ones.
const uint8_t* recovered_block(const JournalCheck& check);
// ... and the time it leaves: the new one with the new bytes, else the old.
platform::HostTime recovered_time(const JournalCheck& check);

enum class Recovery : uint8_t {
  kNothingToDo,  // the executable was the old or the new one already, its time too
  kCompleted,    // the new block was whole: the change finished
  kRolledBack,   // the executable put back as it was
};

// Applies the valid journal `check` to `exe` (open for update, locked against
// other runs, as `view` describes it): finishes the change or puts the old
// executable back, and flushes it; only flushes it when the file is that way
// already (a run before applied the journal but could not remove it, or
// could not flush what it put back).
// Returns 0 and sets *recovery, or the error number of a step that failed.
int apply_journal(const platform::File& exe, const ExecutableView& view, const JournalCheck& check,
                  Recovery* recovery);

}  // namespace customizer

#endif  // CUSTOMIZER_PATCH_JOURNAL_H_
