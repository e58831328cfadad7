// The viewer executable as a run holds it once it is open: how it was
// opened, where it is, what it was before any change and its block. The
// reader fills it, the lock settles it and the writer patches it.
#ifndef CUSTOMIZER_OPEN_EXECUTABLE_H_
#define CUSTOMIZER_OPEN_EXECUTABLE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/failure.h"
#include "customizer/messages.h"
#include "customizer/patch/image_patch_journal.h"
#include "diskimage/image_file.h"
#include "diskimage/named_file.h"
#include "diskimage/overlaid_source.h"
#include "platform/dos_time.h"
#include "platform/file.h"

namespace customizer {

enum class ExecutableAccess : uint8_t {
  kUpdate,    // for reading and writing, to patch it
  kReadOnly,  // for reading only, to look at its block
};

// An executable inside a disk image, as the reader leaves it: the file found
// in the image file (OpenExecutable::file), and for a run that only reads
// while a journal waits, the bytes that its recovery will leave, which every
// read goes through.
// The image reads OpenExecutable::file through its address: an
// OpenExecutable that holds one stays where the reader filled it.
struct ExecutableInImage {
  diskimage::NamedFile name;
  diskimage::ImageFile image;
  ImageJournalCheck pending;
  diskimage::Overlay overlay;
};

// The executable as the reader leaves it: open, with what it was before any
// change, which is what a failed write puts back. Inside a disk image the
// file, the real path, the size and the time are the image file's, and the
// label's offset counts from the first byte of the file inside.
struct OpenExecutable {
  std::string path;       // the located path, which the messages name
  std::string real_path;  // the file's own path, links followed: opened, and the journal's place
  // How the readable form of the messages names it (platform::name_as_located),
  // UTF-8 text already inside an image (IMAGE::PATH).
  std::string readable_name;
  bool readable_is_utf8 = false;
  // The file that the run locks and journals, as the messages name it: the
  // executable itself, or the image file that holds it.
  std::string held_name;
  std::string held_readable;
  std::unique_ptr<ExecutableInImage> inside;  // set inside a disk image
  platform::File file;
  uint64_t size = 0;          // its size when it was opened
  platform::HostTime time;    // its last-write time when it was opened
  uint64_t label_offset = 0;  // where the block's label starts
  // The 8240 bytes at the label; zeros where the file ends before them.
  ConfigBlock block = {};
};

// The executable for a message's "%s": `printed` in the Shift-JIS form (its
// name as given or its path, as the message has always had it), and as it
// was located in the readable form.
inline MessageArg executable_arg(const OpenExecutable& exe, std::string_view printed) {
  return exe.readable_is_utf8 ? MessageArg::utf8_text(printed, exe.readable_name)
                              : MessageArg::file(printed, exe.readable_name);
}

// The executable as a failure names it, likewise.
inline FailedFile executable_file(const OpenExecutable& exe, std::string_view printed) {
  return {std::string(printed), exe.readable_name, exe.readable_is_utf8};
}

// The executable's date and time as DOS words: its directory entry's inside
// an image, else its last-write time in local time.
inline platform::DosStamp current_stamp(const OpenExecutable& exe) {
  if (exe.inside)
    return {.date = exe.inside->image.found().date, .time = exe.inside->image.found().time};
  return platform::dos_stamp_from_epoch(exe.time.seconds);
}

// The file the run holds (locked and journaled), for a message and a failure.
inline MessageArg held_arg(const OpenExecutable& exe) {
  return MessageArg::file(exe.held_name, exe.held_readable);
}
inline FailedFile held_file(const OpenExecutable& exe) {
  return {exe.held_name, exe.held_readable};
}

// A failure of the executable named by its path.
inline Failure executable_failure(const OpenExecutable& exe, Failed what, int error_number = 0) {
  return {.what = what, .error_number = error_number, .file = executable_file(exe, exe.path)};
}

}  // namespace customizer

#endif  // CUSTOMIZER_OPEN_EXECUTABLE_H_
