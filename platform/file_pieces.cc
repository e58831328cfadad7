// A file's pieces, read into one buffer that each read reuses.
#include "platform/file_pieces.h"

#include <errno.h>

namespace platform {

int FilePieces::open(const char* path, bool* regular) {
  // Lets one object serve file after file: the earlier file is closed, its close error dropped,
  // and the buffer kept.
  close();
  *regular = false;
  if (buffer_.data() == nullptr) buffer_.allocate(kPieceSize);
  if (buffer_.data() == nullptr) return ENOMEM;
  return open_regular_file(path, FileAccess::kRead, LastLink::kFollow, &file_, regular);
}

// The piece points into the shared buffer, so the next call overwrites it. At the end of the file
// it is empty, with 0 returned.
int FilePieces::next(void* holder, std::span<const uint8_t>* piece) {
  FilePieces& pieces = *static_cast<FilePieces*>(holder);
  *piece = {};
  if (!pieces.file_.is_open()) return 0;
  size_t got = 0;
  if (const int error = read_some(pieces.file_, pieces.buffer_.data(), kPieceSize, &got)) {
    return error;
  }
  *piece = {pieces.buffer_.data(), got};
  return 0;
}

int FilePieces::restart(void* holder) {
  FilePieces& pieces = *static_cast<FilePieces*>(holder);
  return pieces.file_.is_open() ? seek_to(pieces.file_, 0) : 0;
}

}  // namespace platform
