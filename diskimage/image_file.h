// A file inside a disk image on the host, read as a tool reads an input:
// the image file opened to read and recognised, its FAT volume opened (the
// partition chosen), the file found by its DOS path, then the file's bytes
// handed on in pieces (platform/byte_pieces.h), each a part of one range of
// the image file read into one page-aligned buffer, so that memory stays the
// same whatever the size of the file or of the image. The host side of the
// layer: it owns the image file.
#ifndef DISKIMAGE_IMAGE_FILE_H_
#define DISKIMAGE_IMAGE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "diskimage/byte_source.h"
#include "diskimage/disk_image.h"
#include "diskimage/fat_volume.h"
#include "diskimage/image_file_name.h"
#include "diskimage/image_status.h"
#include "diskimage/overlaid_source.h"
#include "platform/aligned_buffer.h"
#include "platform/byte_pieces.h"
#include "platform/file.h"

namespace diskimage {

class ImageFile {
 public:
  static constexpr size_t kPieceSize = 256 * 1024;

  ImageFile() = default;
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;

  // Opens the file `name` names (its IMAGE located, kFound): kOpenFailed or
  // kNotRegularFile for an image file that cannot be opened or is no regular
  // file (never waiting on one), else what open_in says.
  ImageResult open(const ImageFileName& name);
  // The same in `file`, the image file of `size` bytes that the caller has
  // opened (and that outlives this), read through `overlay` when one is
  // given (its base is set here): what open_disk_image, FatVolume::open and
  // find_file say. kPartitionNeeded leaves image() for the caller to list
  // the partitions.
  ImageResult open_in(const platform::File& file, uint64_t size, const ImageFileName& name,
                      Overlay* overlay = nullptr);

  // The image, as recognised.
  const DiskImage& image() const { return image_; }
  // The file inside, once found.
  const FoundFile& found() const { return found_; }
  // The open image file, for questions about it such as its identity.
  const platform::File& image_file() const { return *file_; }
  // The volume that holds the file, for the ranges of its bytes.
  FatVolume& volume() { return volume_; }
  // The image file as this layer reads it.
  const ByteSource& source() const { return source_; }

  // The file's bytes from its first, in the pieces of its ranges; starting
  // again walks its clusters anew.
  platform::BytePieces pieces() { return {this, next, restart}; }

 private:
  static int next(void* holder, std::span<const uint8_t>* piece);
  static int restart(void* holder);

  platform::File own_file_;  // open() opens it
  const platform::File* file_ = &own_file_;
  ByteSource file_source_ = {};
  ByteSource source_ = {};  // the file, or the overlay over it
  DiskImage image_;
  FatVolume volume_;
  FoundFile found_;
  FileCursor cursor_;
  FileRange range_;  // what is left of the current range
  platform::AlignedBuffer buffer_;
};

}  // namespace diskimage

#endif  // DISKIMAGE_IMAGE_FILE_H_
