// A disk image as the page reads and patches it, without ever holding it
// whole: the image stays in the browser's file, and the disk-image layer
// reads it through a source over pieces that the page hands over. The page
// can only read its file asynchronously, and the layer reads as it goes, so
// a step that reads a piece it does not have yet stops, says which piece,
// and is run again from its start once the page has added it (each step is
// a pure function of the image's bytes). What the page asks of an image:
// its partitions and the executables and configuration files in each
// volume; a file's ranges in the image file and its entry; and the writes of
// the patch in place, the block laid into the executable's clusters and its
// entry's time and date words and archive attribute set, as the command line
// patches it.
#ifndef WEB_PAGE_IMAGE_H_
#define WEB_PAGE_IMAGE_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/config_block.h"
#include "diskimage/byte_source.h"
#include "diskimage/image_status.h"
#include "platform/code_page_932.h"
#include "platform/dos_time.h"

namespace web {

// The image file's bytes that the page has handed over, in pieces of
// kPieceSize bytes from its first byte (the last one shorter).
class ImagePieces {
 public:
  static constexpr size_t kPieceSize = 64 * 1024;
  // Pieces kept from one step to the next; a step may hold more while it runs.
  static constexpr size_t kPiecesKept = 256;

  // A new image of `size` bytes: every piece held before is forgotten.
  void begin(uint64_t size);
  void add(uint64_t index, std::span<const uint8_t> bytes);
  // Around each step: the start forgets the piece missed last; the end of
  // a step that missed none forgets the oldest pieces beyond kPiecesKept
  // (never while a step may still need them, so that every step ends).
  void start_step();
  void end_step();
  // True when a read of the step missed a piece (whatever the layer made of
  // that): *index says the first.
  bool missed(uint64_t* index) const;

  const diskimage::ByteSource& source() const { return source_; }
  uint64_t size() const { return source_.size; }

 private:
  static int read(const void* context, uint64_t offset, uint8_t* buffer, size_t size, size_t* got);

  std::map<uint64_t, std::vector<uint8_t>> pieces_;
  std::vector<uint64_t> order_;  // the pieces' indexes, oldest first
  diskimage::ByteSource source_ = {read, this, 0};
  mutable std::optional<uint64_t> missing_;
};

// How a step ends.
enum class ImageStep : int {
  kDone = 0,     // the answer is the step's output
  kRefused = 1,  // the output is {"message": the command line's words for it}
  kNeedPiece = 2,
};

// The image, named `name` in its messages (UTF-8), as JSON text:
//   {"kind": "HDI"|"FDI"|"NHD"|"D88"|"floppy"|"disk", "writeProtected": bool,
//    "partitions": [{"number", "name", "megabytes", "dos"}...],
//    "volumes": [{"partition": number or 0 for the only volume,
//                 "message": why it cannot be read (absent when it can),
//                 "files": [{"path", "size", "date", "time"}...]}...]}
// with every file whose extension is EXE or CFG, folders walked to a depth
// of 16, paths with '\' as UTF-8. A file that cannot be opened as an image
// is refused with {"message", "image": whether it is one all the same}.
ImageStep list_image(ImagePieces& pieces, platform::CodePage932& converter, std::string_view name,
                     std::string* output);

// A file inside the image: partition 0 for a disk without a table, `path`
// in UTF-8 (converted to Shift-JIS as the command line converts a typed
// path). As JSON text:
//   {"size", "date", "time", "ranges": [[offset, size]...]}
// the ranges of the image file that hold its bytes, in order.
ImageStep find_in_image(ImagePieces& pieces, platform::CodePage932& converter,
                        std::string_view name, uint32_t partition, std::string_view path,
                        std::string* output);

// The patch in place of the executable at `path`, whose bytes the page read
// through its ranges (`executable`): `block` laid at its label across the
// clusters that hold it, and its entry rewritten with the time and date
// words of `stamp` and the archive attribute. As JSON text {"writes":
// [[offset, size]...]}, the writes' bytes one after another in *bytes; a
// refusal in the command line's words, or the page's own where the file's
// size is no longer that of `executable`.
ImageStep patch_in_image(ImagePieces& pieces, platform::CodePage932& converter,
                         std::string_view name, uint32_t partition, std::string_view path,
                         std::span<const uint8_t> executable, const customizer::ConfigBlock& block,
                         platform::DosStamp stamp, std::string* output,
                         std::vector<uint8_t>* bytes);

}  // namespace web

#endif  // WEB_PAGE_IMAGE_H_
