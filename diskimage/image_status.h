// What a step of reading a disk image gives back: a code that says what was
// found, and the error number of a failed read. Every code but kOk stops the
// step before the caller could write anything.
#ifndef DISKIMAGE_IMAGE_STATUS_H_
#define DISKIMAGE_IMAGE_STATUS_H_

#include <cstdint>

namespace diskimage {

enum class ImageStatus : uint8_t {
  kOk,
  kOpenFailed,         // the image file could not be opened (error_number says why)
  kNotRegularFile,     // the image is a folder, a FIFO, a device: never read
  kReadFailed,         // the image file could not be read (error_number says why)
  kNotAnImage,         // no kind of disk image this layer reads
  kImageCut,           // the file ends before what its header or table says it holds
  kNoGeometry,         // a PC-98 partition table on a disk without a header: no heads, sectors
  kD88Damaged,         // a D88 track whose sectors do not fit or differ in size
  kNoDosVolume,        // a recognised container with no FAT volume or DOS partition inside
  kNotPartitioned,     // a partition number given for a disk without a partition table
  kPartitionNeeded,    // several DOS partitions and no number to choose one
  kNoSuchPartition,    // the number is not one of the table's used entries
  kNotDosPartition,    // the chosen partition holds no FAT volume
  kBadPath,            // a part of the path is no DOS name
  kPathNotFound,       // no entry of that name
  kNotAFolder,         // a part before the last names a file
  kNotAFile,           // the last part names a folder or the volume's label
  kChainLoops,         // a cluster chain comes back to itself
  kChainLeavesVolume,  // a cluster chain goes to a free, reserved or missing cluster
  kChainTooShort,      // a chain ends before the size in its directory entry
};
inline constexpr ImageStatus kLastImageStatus = ImageStatus::kChainTooShort;

struct ImageResult {
  ImageStatus status = ImageStatus::kOk;
  int error_number = 0;  // of a failed read, or 0

  bool ok() const { return status == ImageStatus::kOk; }
};

inline constexpr ImageResult kImageOk = {};

constexpr ImageResult image_failed(ImageStatus status, int error_number = 0) {
  return {status, error_number};
}

}  // namespace diskimage

#endif  // DISKIMAGE_IMAGE_STATUS_H_
