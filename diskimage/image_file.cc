// The image file opened and walked: the layer's steps over the host's file.
#include "diskimage/image_file.h"

#include <errno.h>

#include <algorithm>

#include "diskimage/file_byte_source.h"

namespace diskimage {

ImageResult ImageFile::open(const ImageFileName& name) {
  own_file_.close();
  bool regular = false;
  if (const int error =
          platform::open_regular_file(name.image_path.c_str(), platform::FileAccess::kRead,
                                      platform::LastLink::kFollow, &own_file_, &regular)) {
    return image_failed(ImageStatus::kOpenFailed, error);
  }
  if (!regular) return image_failed(ImageStatus::kNotRegularFile);
  uint64_t size = 0;
  if (const int error = platform::file_size(own_file_, &size)) {
    return image_failed(ImageStatus::kReadFailed, error);
  }
  return open_in(own_file_, size, name);
}

ImageResult ImageFile::open_in(const platform::File& file, uint64_t size, const ImageFileName& name,
                               Overlay* overlay) {
  file_ = &file;
  if (buffer_.data() == nullptr && !buffer_.allocate(kPieceSize)) {
    return image_failed(ImageStatus::kReadFailed, ENOMEM);
  }
  file_source_ = file_byte_source(file, size);
  source_ = file_source_;
  if (overlay != nullptr) {
    overlay->base = &file_source_;
    source_ = overlaid_source(*overlay);
  }
  if (const ImageResult opened = open_disk_image(source_, &image_); !opened.ok()) return opened;
  if (const ImageResult opened = volume_.open(source_, image_, name.partition); !opened.ok()) {
    return opened;
  }
  if (const ImageResult found = volume_.find_file(name.path, &found_); !found.ok()) return found;
  restart(this);
  return kImageOk;
}

int ImageFile::next(void* holder, std::span<const uint8_t>* piece) {
  ImageFile& self = *static_cast<ImageFile*>(holder);
  *piece = {};
  if (self.range_.size == 0) {
    if (const ImageResult next = self.volume_.next_range(&self.cursor_, &self.range_); !next.ok()) {
      return next.error_number != 0 ? next.error_number : EIO;
    }
    if (self.range_.size == 0) return 0;  // the file's end
  }
  const size_t want = static_cast<size_t>(std::min<uint64_t>(self.range_.size, kPieceSize));
  size_t got = 0;
  if (const int error = self.source_.read(self.source_.context, self.range_.offset,
                                          self.buffer_.data(), want, &got)) {
    return error;
  }
  if (got != want) return EIO;  // the image file is shorter now than when it was opened
  self.range_.offset += got;
  self.range_.size -= got;
  *piece = {self.buffer_.data(), got};
  return 0;
}

int ImageFile::restart(void* holder) {
  ImageFile& self = *static_cast<ImageFile*>(holder);
  self.range_ = {};
  const ImageResult started =
      self.volume_.start_ranges(self.found_, 0, self.found_.size, &self.cursor_);
  return started.ok() ? 0 : (started.error_number != 0 ? started.error_number : EIO);
}

}  // namespace diskimage
