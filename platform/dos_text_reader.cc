// DOS text reading over a file's pieces, a byte span, or pieces given.
#include "platform/dos_text_reader.h"

namespace platform {

int DosTextReader::open(const char* path, bool* regular) {
  from_memory_ = false;
  const int error = file_.open(path, regular);
  text_.start(file_.pieces());  // nothing to read when nothing is open
  return error;
}

void DosTextReader::open_memory(std::span<const uint8_t> bytes) {
  close();
  memory_.assign(bytes);
  from_memory_ = true;
  text_.start(memory_.pieces());
  text_.fetch_first();
}

int DosTextReader::open_pieces(BytePieces pieces) {
  close();
  from_memory_ = false;
  text_.start(pieces);
  return 0;
}

int DosTextReader::rewind() {
  const int error = text_.rewind();
  if (from_memory_) text_.fetch_first();
  return error;
}

}  // namespace platform
