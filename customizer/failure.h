// The one shape of a failure in roxcust: what failed, the error number and
// the file it concerns, as every room gives it back (the configuration
// file's reader, the patch of the executable, --check and --show) for the run
// to tell in its one message (customizer/failure_message.h). A room says
// what happened, never in words.
#ifndef CUSTOMIZER_FAILURE_H_
#define CUSTOMIZER_FAILURE_H_

#include <cstdint>
#include <string>

#include "diskimage/image_status.h"
#include "diskimage/partition_table.h"

namespace customizer {

// What failed: each leads to one message.
enum class Failed : uint8_t {
  kNothing,
  // Any file by its name.
  kNotFound,    // found neither here nor along PATH, or the path names nothing
  kAmbiguous,   // a folder holds two names that differ from it only in letter case
  kOpen,        // a folder, or it cannot be opened
  kNotRegular,  // a FIFO, a device or a socket: never read
  kImage,       // a file inside a disk image cannot be reached: `image` says what was found
  // The configuration file.
  kConfigStamp,    // its date and time cannot be had
  kConfigRead,     // a read error
  kConfigClose,    // the close after reading failed
  kUnconvertible,  // read as UTF-8, it holds a character that Shift-JIS has no code for
  kNotUtf8,        // declared UTF-8 on line 1, it holds bytes that are no UTF-8
  // The executable.
  kReadMemory,           // no memory for the transfer buffer
  kLock,                 // another run holds it, or it cannot be locked
  kSize,                 // its size or time cannot be had
  kSearchMemory,         // no memory for the label-search buffer
  kRead,                 // a read error
  kNoLabel,              // no block label in the file (an empty file has none)
  kDiskImage,            // a disk image: the executable lies inside it
  kNotDosExecutable,     // a file with the label that is no DOS executable
  kImageReadOnly,        // the image file that holds it may not be written
  kImageWriteProtected,  // the image that holds it is a D88 marked write-protected
  kImageHeldOpen,        // another program holds the image that holds it open
  kBlockPastFileEnd,     // inside an image, the block would reach past the file's end
  kJournalInTheWay,      // something that is not a regular file has the journal's name
  kJournalForeign,       // a whole journal that was not made for the executable as it is
  kJournalUntrusted,     // a file at the journal's name that others may have written
  kJournalNotExamined,   // what stands at the journal's name cannot be looked at
  kRecovery,             // the patch of a run that died cannot be undone or finished
  kJournal,              // the journal (the other file) cannot be written: nothing was changed
  kUpdate,               // the block could not be written whole
  kStampSet,             // the executable's date and time cannot be set
  kFlush,                // the written file cannot be flushed to stable storage
  // What the run itself refuses or writes.
  kSameFile,            // the file would be the executable itself
  kShownFile,           // --show's -o file cannot be written
  kShownFileExists,     // --show's -o file exists, and --force was not given
  kShownFileKeptAside,  // nor written over in place; the finished contents wait in the other file
  kShownWorkFile,       // the file it is written in first (the other file) cannot be made
  kStandardOutput,      // the data cannot be written to standard output
};

// A file as the messages name it: `printed` in the Shift-JIS form (its name
// as given or its path, as each message has always had it), `readable` in
// the UTF-8 form (as it was located; empty: `printed`), which is UTF-8 text
// already for a file inside an image, not a host's spelling.
struct FailedFile {
  std::string printed = {};
  std::string readable = {};
  bool readable_is_utf8 = false;
};

struct Failure {
  Failed what = Failed::kNothing;
  int error_number = 0;               // errno of the failed operation, or 0
  FailedFile file = {};               // the file it concerns
  FailedFile other = {};              // a second file it names: the other spelling, the executable,
                                      // the journal, the file the contents wait in
  std::string owner = {};             // the owner of the file, where its message names it
  uint32_t line = 0;                  // kUnconvertible, kNotUtf8: the line it concerns, from 1
  std::string character = {};         // kUnconvertible: the character as the file holds it (UTF-8)
  diskimage::ImageResult image = {};  // kImage: what reading the image found
  // kImage with kPartitionNeeded: the disk's partitions, its DOS ones listed
  // after the message (`other` names the image file).
  diskimage::PartitionTable partitions = {};

  bool ok() const { return what == Failed::kNothing; }
};

}  // namespace customizer

#endif  // CUSTOMIZER_FAILURE_H_
