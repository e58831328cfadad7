// The chart listing converter: reads a chart dump (a header, then one record
// per line holding a first field, a hexadecimal element code and the
// element's text) and writes the listing, one line per element: a level
// prefix for each level of nesting, the element's label and its text. One
// pass; the nesting depth is the only state carried from record to record,
// and memory stays the same whatever the size of the dump.
#ifndef CHARTLIST_CHART_LISTING_H_
#define CHARTLIST_CHART_LISTING_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "diskimage/image_status.h"
#include "diskimage/partition_table.h"
#include "platform/code_page_932.h"
#include "platform/dos_text_reader.h"
#include "platform/dos_text_writer.h"

namespace chartlist {

enum class ListingResult : uint8_t {
  kOk,
  kMissingArgument,  // no base or no output argument
  kInputNotOpened,   // the chart dump cannot be opened; no listing was created
  kDumpNotRegular,   // the chart dump is a folder, a FIFO or a device: never read
  kAmbiguousDump,    // two names differ from the dump's only in letter case, none is it
  kAmbiguousImage,   // likewise the disk image that the dump's name names
  kImageFailed,      // the dump inside a disk image cannot be read: image_result says why
  kImageHoldsDump,   // the listing names the disk image that holds the dump
  kOutputNotOpened,  // the listing cannot be created
  kSameFile,         // the listing names the dump itself; nothing was written
  kBadHeader,        // no header word, or the last one lacks "FE10" at characters 9-12
  kReadFailed,       // the chart dump could not be read to its end
  kWriteFailed,      // the listing could not be written whole
};

// What the mode argument selects: mode "1..." reads a .TMP dump with a
// four-word header, any other mode a .YAC dump with a one-word header.
struct DumpKind {
  std::string_view extension;
  int header_words;
};
DumpKind dump_kind_for_mode(std::string_view mode);

// The chart dump's name: `base` cut before the last "." of its last path
// component, then "." and `extension`. The walk goes character by character:
// a trail byte of a Shift-JIS character is never a "." nor a separator, and
// a "/", "\" or ":" forgets every "." before it.
void make_dump_name(std::string_view base, std::string_view extension, std::string* name);

// Reads the header words, each replacing the one before, and tests the last
// one read: its characters 9 to 12 must be "FE10". Leaves `dump` at the
// character right after that word.
bool read_header(int header_words, platform::DosTextReader* dump);

// The depth after a record with `code`: one more for a code that opens a
// nested group, one less for the code that closes one, else unchanged. It
// stays at 0 and at its top instead of wrapping round.
uint16_t next_depth(uint16_t code, uint16_t depth);

// The records after the header, one at a time, by two readers that must
// read every record alike and leave `dump` right after its line end; `depth`
// is the nesting depth, carried from record to record.
//
// Straight from the reader's buffer, without a call per byte: the common
// record, whose fields and whole line are buffered. False, having read and
// written nothing, for any other record.
bool convert_buffered_record(uint16_t* depth, platform::DosTextReader* dump,
                             platform::DosTextWriter* listing);
// Byte by byte: any record, however the buffer cuts it. False when the input
// ends before the record's first field.
bool convert_next_record(uint16_t* depth, platform::DosTextReader* dump,
                         platform::DosTextWriter* listing);

// Converts a whole chart dump, header included, into the listing: each
// record by the buffered reader where it can, else byte by byte.
ListingResult convert_chart_dump(int header_words, platform::DosTextReader* dump,
                                 platform::DosTextWriter* listing);

// What a run's message names: the dump's name as it was found, else as it
// was tried, extension included (with a second name that matches it as
// well, for kAmbiguousDump and kAmbiguousImage), and the host's error number
// of the failed operation (0 when the failure has none). A dump inside a
// disk image is named IMAGE::PATH, with its readable form apart.
struct ListingRun {
  std::string dump_name;
  std::string dump_readable;  // the UTF-8 form's name of a dump inside an image; else empty
  std::string another_name;
  int error_number = 0;
  // A file of the run's own making that the failure concerns (a new file
  // for the listing, or the copy that holds the finished listing: then
  // `listing_kept`); empty when it concerns the listing itself.
  std::string made_up_file;
  bool listing_kept = false;
  std::string image_name;                // IMAGE, as given, for a dump inside an image
  diskimage::ImageResult image_result;   // kImageFailed: what the image held
  diskimage::PartitionTable partitions;  // kPartitionNeeded: the disk's partitions
};

// Whether the listing argument names standard output: "-", as Unix tools
// take it.
inline bool names_standard_output(std::string_view listing) { return listing == "-"; }

// The whole run on files: `mode` may be null (no mode argument), as may
// `base` and `output` when they are missing. The dump may lie inside a disk
// image (diskimage/image_file_name.h: IMAGE::PATH, the extension put to
// PATH's last part; with `converter`, a run in the UTF-8 form, a UTF-8 PATH
// is converted to Shift-JIS), read through its ranges in constant memory.
// The listing is begun only when the dump could be opened and is not the
// same file (nor the image holding it), and it appears whole or not at all:
// after any failure an existing listing stays as it was. An `output` of "-"
// is standard output, written directly.
ListingResult run_chart_listing(const char* base, const char* output, const char* mode,
                                ListingRun* run, platform::CodePage932* converter = nullptr);

}  // namespace chartlist

#endif  // CHARTLIST_CHART_LISTING_H_
