// DOS text over pieces: the CR LF rule across piece boundaries, the Ctrl-Z
// end, and line reads that copy runs of plain bytes at once.
#include "platform/dos_text.h"

#include <algorithm>
#include <cstring>

namespace platform {

void DosText::start(BytePieces pieces) {
  pieces_ = pieces;
  data_ = nullptr;
  pos_ = limit_ = plain_limit_ = 0;
  at_end_ = false;
  error_ = 0;
  next_waits_ = false;
}

int DosText::rewind() {
  start(pieces_);
  if (pieces_.restart != nullptr) error_ = pieces_.restart(pieces_.holder);
  return error_;
}

void DosText::fetch_first() {
  if (data_ != nullptr || next_waits_ || pieces_.next == nullptr) return;
  std::span<const uint8_t> piece;
  if (const int error = pieces_.next(pieces_.holder, &piece)) {
    error_ = error;
  } else if (piece.empty()) {
    next_piece_ = piece;  // the end, told at the first read
    next_waits_ = true;
  } else {
    data_ = piece.data();
    limit_ = piece.size();
    find_ctrl_z();
  }
}

bool DosText::refill() {
  if (at_end_ || error_ != 0) return false;
  std::span<const uint8_t> piece;
  if (next_waits_) {
    piece = next_piece_;
    next_waits_ = false;
  } else if (pieces_.next != nullptr) {
    if (const int error = pieces_.next(pieces_.holder, &piece)) {
      error_ = error;
      return false;
    }
  }
  if (piece.empty()) {
    at_end_ = true;
    return false;
  }
  data_ = piece.data();
  pos_ = 0;
  limit_ = piece.size();
  find_ctrl_z();
  return true;
}

void DosText::find_ctrl_z() {
  const void* found = pos_ == limit_ ? nullptr : std::memchr(data_ + pos_, 0x1A, limit_ - pos_);
  plain_limit_ =
      found == nullptr ? limit_ : static_cast<size_t>(static_cast<const uint8_t*>(found) - data_);
}

int DosText::get_after_cr() {
  ++pos_;                                        // the CR
  if (pos_ == limit_ && !refill()) return 0x0D;  // the CR was the last byte: it stays
  if (data_[pos_] == 0x0A) {
    ++pos_;
    return 0x0A;
  }
  return 0x0D;
}

int DosText::stop_at_ctrl_z() {
  // Nothing behind a Ctrl-Z is read, ever.
  pos_ = limit_ = plain_limit_ = 0;
  at_end_ = true;
  return kEnd;
}

int DosText::peek_slow() {
  if (pos_ == limit_ && !refill()) return kEnd;
  const uint8_t byte = data_[pos_];
  if (byte == 0x1A) return stop_at_ctrl_z();
  if (byte != 0x0D) return byte;
  // A CR: look behind it without losing it.
  if (pos_ + 1 < limit_) return data_[pos_ + 1] == 0x0A ? 0x0A : 0x0D;
  if (next_waits_) return !next_piece_.empty() && next_piece_[0] == 0x0A ? 0x0A : 0x0D;
  // The CR ends the piece: read it from a byte of this reader's own from now
  // on (the piece's bytes may go with the next fetch), and fetch the next
  // piece to look at, which then waits to be read.
  data_ = &lone_cr_;
  pos_ = 0;
  limit_ = plain_limit_ = 1;
  std::span<const uint8_t> next;
  if (pieces_.next != nullptr) {
    if (const int error = pieces_.next(pieces_.holder, &next)) {
      error_ = error;  // the CR is still read; nothing after it
      return 0x0D;
    }
  }
  next_piece_ = next;
  next_waits_ = true;
  return !next.empty() && next[0] == 0x0A ? 0x0A : 0x0D;
}

size_t DosText::read_line(char* buffer, size_t max_chars) {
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
