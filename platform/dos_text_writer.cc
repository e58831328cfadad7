// DOS text writing through one buffer, to a file or to a string.
#include "platform/dos_text_writer.h"

#include <errno.h>

#include <cstring>
#include <utility>

namespace platform {

// Text goes from write(), which turns each LF into CR LF, through put_bytes() into one fixed
// buffer, which flush() empties into the target the last open chose. The first error stays in
// error_ and stops further output until another open. Only close() flushes the tail and commits a
// file; destroying or reopening the writer without it drops the buffered bytes.
DosTextWriter::DosTextWriter() {
  if (buffer_.allocate(kBufferSize)) {
    capacity_ = kBufferSize;
  } else {
    error_ = ENOMEM;
  }
}

DosTextWriter::~DosTextWriter() { abandon(); }

int DosTextWriter::open(const char* path) {
  abandon();
  if (capacity_ == 0) return error_ = ENOMEM;
  error_ = 0;
  if (const int error = begin_replacement(path, &file_)) return error;
  target_ = Target::kFile;
  return 0;
}

void DosTextWriter::open_memory(std::string* sink) {
  abandon();
  used_ = 0;
  // Without a buffer the error must stand: put_bytes() would otherwise loop forever with no room
  // to fill.
  error_ = capacity_ == 0 ? ENOMEM : 0;
  sink_ = sink;
  target_ = Target::kMemory;
}

void DosTextWriter::open_direct(File file) {
  // Must come before the move, since it closes direct_.
  abandon();
  error_ = capacity_ == 0 ? ENOMEM : 0;
  direct_ = std::move(file);
  target_ = Target::kDirect;
}

int DosTextWriter::close() {
  flush();
  if (target_ == Target::kFile) {
    // The last flush can fail too, so the commit waits for its result.
    if (error_ == 0) {
      error_ = commit_replacement(&file_);
    } else {
      abandon_replacement(&file_);
    }
  }
  if (target_ == Target::kDirect) {
    const int error = direct_.close();
    if (error_ == 0) error_ = error;
  }
  target_ = Target::kNone;
  sink_ = nullptr;
  return error_;
}

// Bytes already flushed to a string or a direct file stay there.
void DosTextWriter::abandon() {
  used_ = 0;
  abandon_replacement(&file_);
  direct_.close();
  target_ = Target::kNone;
  sink_ = nullptr;
}

// A CR is not looked at: "a\r\n" comes out as "a\r\r\n".
void DosTextWriter::write(std::string_view text) {
  while (!text.empty() && error_ == 0) {
    const void* found = std::memchr(text.data(), '\n', text.size());
    const size_t run = found == nullptr
                           ? text.size()
                           : static_cast<size_t>(static_cast<const char*>(found) - text.data());
    put_bytes(text.data(), run);
    if (found == nullptr) return;
    put_bytes("\r\n", 2);
    text.remove_prefix(run + 1);
  }
}

void DosTextWriter::put_bytes(const char* data, size_t size) {
  while (size > 0 && error_ == 0) {
    // Flushes only when more bytes come, so with one byte of room a CR goes out before its LF.
    if (used_ == capacity_) flush();
    if (error_ != 0) return;
    const size_t room = capacity_ - used_;
    const size_t part = size < room ? size : room;
    std::memcpy(buffer_.chars() + used_, data, part);
    used_ += part;
    data += part;
    size -= part;
  }
}

void DosTextWriter::flush() {
  const size_t size = used_;
  // Reset even when the write fails: those bytes are not retried.
  used_ = 0;
  if (size == 0 || error_ != 0) return;
  switch (target_) {
    case Target::kMemory:
      sink_->append(buffer_.chars(), size);
      break;
    case Target::kFile: {
      size_t written = 0;
      error_ = write_all(file_.file, buffer_.data(), size, &written);
      break;
    }
    case Target::kDirect: {
      size_t written = 0;
      error_ = write_all(direct_, buffer_.data(), size, &written);
      break;
    }
    case Target::kNone:
      error_ = EBADF;  // bytes written to a writer that is not open are lost
      break;
  }
}

}  // namespace platform
