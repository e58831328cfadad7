// DOS text reading over a buffered file or pieces, or a byte span.
#include "platform/dos_text_reader.h"

#include <errno.h>

#include <algorithm>
#include <cstring>

namespace platform {

// A CR at the buffer's end is kept before its second page (peek_slow).
static_assert(DosTextReader::kBufferSize > kBufferAlignment);

DosTextReader::~DosTextReader() { close(); }

int DosTextReader::open(const char* path, bool* regular) {
  close();
  *regular = false;
  if (buffer_.data() == nullptr) buffer_.allocate(kBufferSize);
  data_ = buffer_.data();
  pos_ = limit_ = plain_limit_ = 0;
  from_memory_ = false;
  pieces_ = {};
  at_end_ = false;
  error_ = 0;
  if (buffer_.data() == nullptr) return ENOMEM;
  return open_regular_file(path, FileAccess::kRead, LastLink::kFollow, &file_, regular);
}

int DosTextReader::open_pieces(BytePieces pieces) {
  close();
  if (buffer_.data() == nullptr) buffer_.allocate(kBufferSize);
  data_ = buffer_.data();
  pos_ = limit_ = plain_limit_ = 0;
  from_memory_ = false;
  pieces_ = pieces;
  piece_ = {};
  at_end_ = false;
  error_ = 0;
  if (buffer_.data() == nullptr) {
    pieces_ = {};
    return ENOMEM;
  }
  return 0;
}

void DosTextReader::open_memory(std::span<const uint8_t> bytes) {
  close();
  pieces_ = {};
  memory_ = bytes;
  data_ = bytes.data();
  pos_ = 0;
  limit_ = bytes.size();
  find_ctrl_z();
  from_memory_ = true;
  at_end_ = false;
  error_ = 0;
}

int DosTextReader::close() { return file_.close(); }

int DosTextReader::rewind() {
  at_end_ = false;
  error_ = 0;
  if (from_memory_) {
    open_memory(memory_);
    return 0;
  }
  data_ = buffer_.data();
  pos_ = limit_ = plain_limit_ = 0;
  if (pieces_.next != nullptr) {
    piece_ = {};
    if (const int error = pieces_.restart(pieces_.holder)) error_ = error;
  } else if (const int error = seek_to(file_, 0)) {
    error_ = error;
  }
  return error_;
}

int DosTextReader::read_input(uint8_t* into, size_t size, size_t* got) {
  if (pieces_.next == nullptr) return read_some(file_, into, size, got);
  *got = 0;
  if (piece_.empty()) {
    if (const int error = pieces_.next(pieces_.holder, &piece_)) return error;
  }
  *got = std::min(size, piece_.size());
  if (*got != 0) std::memcpy(into, piece_.data(), *got);
  piece_ = piece_.subspan(*got);
  return 0;
}

bool DosTextReader::refill() {
  if (at_end_ || error_ != 0) return false;
  if (from_memory_ || (!file_.is_open() && pieces_.next == nullptr)) {
    at_end_ = true;
    return false;
  }
  size_t got = 0;
  if (const int error = read_input(buffer_.data(), kBufferSize, &got)) {
    error_ = error;
    return false;
  }
  if (got == 0) {
    at_end_ = true;
    return false;
  }
  data_ = buffer_.data();
  pos_ = 0;
  limit_ = got;
  find_ctrl_z();
  return true;
}

void DosTextReader::find_ctrl_z() {
  const void* found = pos_ == limit_ ? nullptr : std::memchr(data_ + pos_, 0x1A, limit_ - pos_);
  plain_limit_ =
      found == nullptr ? limit_ : static_cast<size_t>(static_cast<const uint8_t*>(found) - data_);
}

int DosTextReader::get_after_cr() {
  ++pos_;                                        // the CR
  if (pos_ == limit_ && !refill()) return 0x0D;  // the CR was the last byte: it stays
  if (data_[pos_] == 0x0A) {
    ++pos_;
    return 0x0A;
  }
  return 0x0D;
}

int DosTextReader::stop_at_ctrl_z() {
  // Nothing behind a Ctrl-Z is read, ever.
  pos_ = limit_ = plain_limit_ = 0;
  at_end_ = true;
  return kEnd;
}

int DosTextReader::peek_slow() {
  if (pos_ == limit_ && !refill()) return kEnd;
  const uint8_t byte = data_[pos_];
  if (byte == 0x1A) return stop_at_ctrl_z();
  if (byte != 0x0D) return byte;
  // A CR: look behind it without losing it.
  if (pos_ + 1 < limit_) return data_[pos_ + 1] == 0x0A ? 0x0A : 0x0D;
  // The CR is the buffer's last byte; keep it just before the buffer's second
  // page and read on into that page, so that the read stays page-aligned.
  if (from_memory_) return 0x0D;
  uint8_t* const page = buffer_.data() + kBufferAlignment;
  page[-1] = 0x0D;
  size_t got = 0;
  const int error = read_input(page, kBufferSize - kBufferAlignment, &got);
  data_ = page - 1;
  pos_ = 0;
  limit_ = 1 + got;
  find_ctrl_z();
  if (error != 0) error_ = error;
  return got > 0 && page[0] == 0x0A ? 0x0A : 0x0D;
}

size_t DosTextReader::read_line(char* buffer, size_t max_chars) {
  size_t count = 0;
  while (count < max_chars) {
    if (pos_ == limit_ && !refill()) break;
    // Copy the run of bytes that need no translation in one go.
    const uint8_t* run = data_ + pos_;
    const size_t avail = std::min(limit_ - pos_, max_chars - count);
    size_t n = avail;
    for (const int special : {0x0A, 0x0D, 0x1A}) {
      const void* hit = std::memchr(run, special, n);
      if (hit != nullptr) n = static_cast<size_t>(static_cast<const uint8_t*>(hit) - run);
    }
    std::memcpy(buffer + count, run, n);
    count += n;
    pos_ += n;
    if (n == avail) continue;
    const int c = get();
    if (c == kEnd) break;
    buffer[count++] = static_cast<char>(c);
    if (c == 0x0A) break;
  }
  return count;
}

}  // namespace platform
