// Writes DOS text to a file, to an open file such as standard output, or to
// a string in memory: every LF goes out as CR LF, every other byte as it is.
// Output is buffered (1 MiB, page-aligned, from the heap: large writes are
// what make a long listing fast; with 256 KiB a 370 MiB listing took 7% more
// processor time), so callers that write a few bytes at a time make no
// system call per write. The first write error sticks: every later write is
// dropped, and failed(), error_number() and close() report it. A file is
// written whole or not at all (platform/replacement_file.h): it changes only
// at a close that succeeds (one copied over in place, when a rename would
// lose what it has, may be torn by a kill during the close). An open file is written directly, each
// buffer as it fills.
#ifndef PLATFORM_DOS_TEXT_WRITER_H_
#define PLATFORM_DOS_TEXT_WRITER_H_

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/aligned_buffer.h"
#include "platform/replacement_file.h"

namespace platform {

class DosTextWriter {
 public:
  static constexpr size_t kBufferSize = 1024 * 1024;

  DosTextWriter();
  DosTextWriter(const DosTextWriter&) = delete;
  DosTextWriter& operator=(const DosTextWriter&) = delete;
  ~DosTextWriter();

  // Begins to write the file anew, beside the file that stands under its name
  // now, if any; returns 0 or the error number (ENOMEM, before anything is
  // touched, when the buffer could not be had). A writer that is already open
  // is abandoned first.
  int open(const char* path);
  // Appends to `*sink` instead of a file; the string must outlive the writer.
  // Without a buffer the writer fails at once with ENOMEM.
  void open_memory(std::string* sink);
  // Writes into `file`, open already (standard output), directly: every
  // flush goes there as it is written, and close() closes it.
  void open_direct(File file);
  // Writes out what is buffered and puts the file in place of the old one,
  // durably (a direct file: closes it). Returns 0, or the error number of the
  // first failed write or of the replacement itself; after a failure the old
  // file stands as it was.
  int close();
  // Drops what was written: the old file stands as it was (a direct file
  // keeps what was flushed into it). A writer that is destroyed without a
  // close is abandoned.
  void abandon();

  // Writes `text`, each LF as CR LF.
  void write(std::string_view text);
  // Writes `text`, which holds no LF, as it is: no search for line ends.
  void write_plain(std::string_view text) {
    if (text.size() <= capacity_ - used_) {  // the common case: it fits as it is
      if (text.empty()) return;              // (an empty view may have no data)
      std::memcpy(buffer_.chars() + used_, text.data(), text.size());
      used_ += text.size();
      return;
    }
    put_bytes(text.data(), text.size());
  }
  void put(char c) {
    if (c == '\n') put_byte('\r');
    put_byte(c);
  }

  // Room for `size` bytes at the end of the buffer, which is flushed first
  // when they do not fit: the caller puts bytes there, as they are, and
  // then hands over the first `used` of them with commit(used). Null when the
  // writer has failed or `size` exceeds its buffer. Lets a caller put small
  // fixed-size pieces without a check for each.
  char* reserve(size_t size) {
    if (size > capacity_ - used_) flush();
    if (error_ != 0 || size > capacity_) return nullptr;
    return buffer_.chars() + used_;
  }
  // REQUIRES: the last reserve(size) gave room, and used <= size.
  void commit(size_t used) { used_ += used; }

  // Hands the buffered bytes to the file or the sink.
  void flush();

  bool failed() const { return error_ != 0; }
  int error_number() const { return error_; }
  // After a failed open or close: the file of the writer's own making that
  // the failure concerns (empty: the file itself), and whether the finished
  // text waits there (platform/replacement_file.h).
  const std::string& made_up_file() const { return file_.failed_file; }
  bool text_kept() const { return file_.contents_kept; }

 private:
  enum class Target { kNone, kFile, kDirect, kMemory };

  void put_byte(char c) {
    if (used_ == capacity_) flush();
    if (error_ != 0) return;
    buffer_.chars()[used_++] = c;
  }
  void put_bytes(const char* data, size_t size);

  Target target_ = Target::kNone;
  Replacement file_;
  File direct_;
  std::string* sink_ = nullptr;
  AlignedBuffer buffer_;
  size_t capacity_ = 0;  // kBufferSize, or 0 when the buffer could not be had
  size_t used_ = 0;
  int error_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_DOS_TEXT_WRITER_H_
