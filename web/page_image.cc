// The page's steps over a disk image: each opens the image and its volume
// through the layer, as the command line does, and ends early when a read
// missed a piece.
#include "web/page_image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "customizer/config/block_in_executable.h"
#include "customizer/failure_message.h"
#include "customizer/messages.h"
#include "diskimage/directory_entry.h"
#include "diskimage/disk_image.h"
#include "diskimage/fat_volume.h"
#include "diskimage/image_messages.h"
#include "platform/ascii_case.h"
#include "web/page_executable.h"
#include "web/page_json.h"
#include "web/page_text.h"

namespace web {
namespace {

using diskimage::ImageResult;

// The error number of a read that missed a piece.
constexpr int kMissingPiece = EAGAIN;

// Folders deeper than this, and beyond these counts, are not listed.
constexpr int kDeepestFolder = 16;
// Counts the folders walked, the root included. At the limit the walk ends without an error, with
// the files found so far.
constexpr size_t kMostFolders = 1024;
constexpr size_t kMostEntries = 4096;  // of one folder

constexpr std::string_view kKindNames[] = {"HDI", "FDI", "NHD", "D88", "floppy", "disk"};
// The kind's number picks the name, so the names must keep the enum's order; the assert checks
// just their count, against kRawDisk as the last.
static_assert(std::size(kKindNames) == static_cast<size_t>(diskimage::ImageKind::kRawDisk) + 1);

// IMAGE::N:PATH, as the command line names a file inside an image.
std::string shown_name(std::string_view image, uint32_t partition, std::string_view path) {
  std::string shown(image);
  shown += "::";
  // Partition 0 stands for the only volume and is left out: 2 gives "a.hdi::2:ROX.EXE", 0 gives
  // "a.hdi::ROX.EXE".
  if (partition != 0) shown += std::to_string(partition) + ":";
  shown += path;
  return shown;
}

// The command line's words for a failed step of the layer on the file
// `shown` inside `image`.
std::string image_message(const ImageResult& result, std::string_view shown,
                          std::string_view image) {
  using customizer::Message;
  const Message message = diskimage::image_message<Message>(result.status);
  // This message's second field is the image's name, where the others take the error number.
  if (message == Message::kImagePartitionNeeded) {
    return platform::format_message(platform::MessageEncoding::kUtf8, message, {shown, image});
  }
  return platform::format_message(platform::MessageEncoding::kUtf8, message,
                                  {shown, result.error_number});
}

// A refusal: {"message": the command line's words}, or {"page": the key of
// the page's own words for one that the command line has no message for}.
std::string refusal(std::string_view member, std::string_view words) {
  JsonText json;
  json.begin_object();
  json.member(member, words);
  json.end_object();
  return json.take();
}

std::string failure_words(const customizer::Failure& failure) {
  return customizer::format_failure(platform::MessageEncoding::kUtf8, failure);
}

std::string name_of(const diskimage::FolderEntry& entry) {
  // Names are padded with blanks at the end: "ROX     " and "EXE" give "ROX.EXE", and an empty
  // extension gives no dot. Blanks inside a name stay. The bytes are not converted here.
  const auto trimmed = [](const uint8_t* bytes, size_t size) {
    while (size > 0 && bytes[size - 1] == ' ') --size;
    return std::string(reinterpret_cast<const char*>(bytes), size);
  };
  std::string name = trimmed(entry.name, 8);
  const std::string extension = trimmed(entry.name + 8, 3);
  if (!extension.empty()) name += "." + extension;
  return name;
}

bool listed_extension(const diskimage::FolderEntry& entry) {
  // Compares all three bytes, so a shorter extension with its padding blanks does not match.
  const std::string_view extension(reinterpret_cast<const char*>(entry.name + 8), 3);
  return platform::equal_ascii_case(extension, "EXE") ||
         platform::equal_ascii_case(extension, "CFG");
}

// A file as its folder entry gives it; date and time stay the packed words of the entry.
struct ListedFile {
  std::string path;  // Shift-JIS
  uint32_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
};

// The EXE and CFG files of a volume, folder by folder.
ImageResult list_volume(diskimage::FatVolume& volume, std::vector<ListedFile>* files) {
  // A folder still to be walked. Cluster 0 is the root; the path is empty or ends in a backslash,
  // so a name can be put straight after it.
  struct Folder {
    uint32_t cluster;
    std::string path;
    int depth;
  };
  std::vector<Folder> folders = {{0, "", 0}};
  for (size_t walked = 0; !folders.empty() && walked < kMostFolders; ++walked) {
    // A copy, not a reference, because pop_back destroys the element.
    const Folder folder = folders.back();
    folders.pop_back();
    std::vector<diskimage::FolderEntry> entries;
    const auto visit = [](void* context, const diskimage::FolderEntry& entry) {
      auto& all = *static_cast<std::vector<diskimage::FolderEntry>*>(context);
      all.push_back(entry);
      // The entry that fills the list is kept; the false that follows asks for no more.
      return all.size() < kMostEntries;
    };
    if (const ImageResult listed = volume.list_folder(folder.cluster, visit, &entries);
        !listed.ok()) {
      // One folder that fails ends the walk, but the files found before it stay in *files, and
      // list_image shows them beside the message.
      return listed;
    }
    std::vector<Folder> inside;
    for (const diskimage::FolderEntry& entry : entries) {
      const std::string path = folder.path + name_of(entry);
      if ((entry.attributes & diskimage::kAttributeDirectory) != 0) {
        // Cluster 0 would list the root again. The depth limit, with the limit on folders walked,
        // also ends a walk whose entries lead back to a folder above.
        if (folder.depth < kDeepestFolder && entry.first_cluster != 0) {
          inside.push_back({entry.first_cluster, path + "\\", folder.depth + 1});
        }
      } else if (listed_extension(entry)) {
        files->push_back({path, entry.size, entry.date, entry.time});
      }
    }
    // Put on the stack in reverse, so that the first subfolder is popped next: with A and B
    // inside, A and all below it come before B.
    folders.insert(folders.end(), inside.rbegin(), inside.rend());
  }
  return diskimage::kImageOk;
}

// The path a user typed (UTF-8) as the layer looks it up: in Shift-JIS, or
// as it is when it does not convert, as the command line takes it.
std::string dos_path(platform::CodePage932& converter, std::string_view path) {
  const Encoded encoded = utf8_to_shift_jis(converter, path);
  // One character that does not convert is enough to keep the whole path as typed; a path with
  // characters dropped could name another file.
  return encoded.left_out == 0 ? encoded.bytes : std::string(path);
}

// The image opened and the volume of `partition` (0: the only one).
ImageResult open_volume(const ImagePieces& pieces, uint32_t partition, diskimage::DiskImage* image,
                        diskimage::FatVolume* volume) {
  // The image comes first, since the volume is opened from what it tells of the layout. A failure
  // here is returned as it is, and the volume stays unopened.
  const ImageResult opened = diskimage::open_disk_image(pieces.source(), image);
  if (!opened.ok()) return opened;
  return volume->open(pieces.source(), *image,
                      partition == 0 ? std::nullopt : std::optional<uint32_t>(partition));
}

}  // namespace

// Begins another image: pieces of the one before would otherwise be read as this one's, as they
// are known by index alone.
void ImagePieces::begin(uint64_t size) {
  pieces_.clear();
  order_.clear();
  source_.size = size;
  missing_.reset();
}

void ImagePieces::add(uint64_t index, std::span<const uint8_t> bytes) {
  // A piece that comes twice keeps its first bytes, and its index stands in order_ once, as
  // end_step needs to count and drop pieces rightly.
  if (pieces_.count(index) != 0) return;
  pieces_[index].assign(bytes.begin(), bytes.end());
  order_.push_back(index);
}

// Forgets the miss of the last try, so that missed() speaks of this step alone.
void ImagePieces::start_step() { missing_.reset(); }

void ImagePieces::end_step() {
  // Drops the pieces that came first, however lately they were read. This waits for the end of a
  // step: a step that needs more than kPiecesKept would otherwise lose pieces between its tries
  // and never finish.
  while (order_.size() > kPiecesKept) {
    pieces_.erase(order_.front());
    order_.erase(order_.begin());
  }
}

bool ImagePieces::missed(uint64_t* index) const {
  // *index is left as it was when nothing was missed.
  if (!missing_) return false;
  *index = *missing_;
  return true;
}

int ImagePieces::read(const void* context, uint64_t offset, uint8_t* buffer, size_t size,
                      size_t* got) {
  const ImagePieces& self = *static_cast<const ImagePieces*>(context);
  *got = 0;
  // A read at or past the end is no error: it succeeds with 0 bytes.
  if (offset >= self.source_.size) return 0;
  // Cut to what the image still holds, worked out in 64 bits before it is narrowed to size_t.
  const auto wanted = static_cast<size_t>(std::min<uint64_t>(size, self.source_.size - offset));
  // One pass for each piece touched: 30 bytes from 10 before a piece's end take 10 from that piece
  // and 20 from the next.
  while (*got < wanted) {
    const uint64_t at = offset + *got;
    const auto found = self.pieces_.find(at / kPieceSize);
    if (found == self.pieces_.end()) {
      // Just the first miss is kept; it is the piece the step needs before it can get any further.
      if (!self.missing_) self.missing_ = at / kPieceSize;
      return kMissingPiece;
    }
    const auto within = static_cast<size_t>(at % kPieceSize);
    if (within >= found->second.size()) break;  // the file ended before its size said
    const size_t count = std::min(wanted - *got, found->second.size() - within);
    std::memcpy(buffer + *got, found->second.data() + within, count);
    *got += count;
  }
  return 0;
}

ImageStep list_image(ImagePieces& pieces, platform::CodePage932& converter, std::string_view name,
                     std::string* output) {
  pieces.start_step();
  diskimage::DiskImage image;
  const ImageResult opened = diskimage::open_disk_image(pieces.source(), &image);
  uint64_t missing = 0;
  // Asked before the result is looked at, because a missed piece also comes back as a failed read
  // and would be told as a fault of the image. *output stays untouched.
  if (pieces.missed(&missing)) return ImageStep::kNeedPiece;
  if (!opened.ok()) {
    // Whether it is an image at all, for a file the page was not told what it is.
    JsonText json;
    json.begin_object();
    json.member("message", image_message(opened, name, name));
    json.member("image", diskimage::is_disk_image(opened));
    json.end_object();
    *output = json.take();
    pieces.end_step();
    return ImageStep::kRefused;
  }
  JsonText json;
  json.begin_object();
  json.member("kind", kKindNames[static_cast<size_t>(image.kind)]);
  json.member("writeProtected", image.write_protected);
  json.key("partitions");
  json.begin_array();
  std::vector<uint32_t> volumes;
  // 0 stands for the whole of an image without partitions, whose "partitions" array then stays
  // empty.
  if (!image.partitioned) volumes.push_back(0);
  for (uint32_t i = 0; image.partitioned && i < image.partitions.count; ++i) {
    const diskimage::Partition& partition = image.partitions.entries[i];
    json.begin_object();
    json.member("number", partition.number);
    json.member(
        "name",
        shift_jis_to_utf8(converter, std::string_view(reinterpret_cast<const char*>(partition.name),
                                                      partition.name_size)));
    json.member("megabytes", static_cast<int64_t>(diskimage::partition_megabytes(partition)));
    json.member("dos", partition.dos);
    json.end_object();
    // Other partitions are listed for the page but not opened.
    if (partition.dos) volumes.push_back(partition.number);
  }
  json.end_array();
  json.key("volumes");
  json.begin_array();
  for (const uint32_t number : volumes) {
    diskimage::FatVolume volume;
    std::vector<ListedFile> files;
    // A volume that does not open or list gets a message in its own object, and the loop goes on
    // with the next.
    ImageResult listed = volume.open(pieces.source(), image,
                                     number == 0 ? std::nullopt : std::optional<uint32_t>(number));
    if (listed.ok()) listed = list_volume(volume, &files);
    // The JSON begun so far is dropped. The step runs again from its start once the piece is
    // there, with the earlier pieces still held.
    if (pieces.missed(&missing)) return ImageStep::kNeedPiece;
    json.begin_object();
    json.member("partition", number);
    if (!listed.ok())
      json.member("message", image_message(listed, shown_name(name, number, ""), name));
    json.key("files");
    json.begin_array();
    for (const ListedFile& file : files) {
      json.begin_object();
      json.member("path", shift_jis_to_utf8(converter, file.path));
      json.member("size", file.size);
      json.member("date", file.date);
      json.member("time", file.time);
      json.end_object();
    }
    json.end_array();
    json.end_object();
  }
  json.end_array();
  json.end_object();
  *output = json.take();
  pieces.end_step();
  return ImageStep::kDone;
}

ImageStep find_in_image(ImagePieces& pieces, platform::CodePage932& converter,
                        std::string_view name, uint32_t partition, std::string_view path,
                        std::string* output) {
  pieces.start_step();
  diskimage::DiskImage image;
  diskimage::FatVolume volume;
  diskimage::FoundFile file;
  // Each later step runs only while `found` is ok, so the first failure is the one told at the
  // end.
  ImageResult found = open_volume(pieces, partition, &image, &volume);
  if (found.ok()) found = volume.find_file(dos_path(converter, path), &file);
  JsonText json;
  json.begin_object();
  // Written before it is known whether the file was found; this text is used only if all went
  // well.
  json.member("size", file.size);
  json.member("date", file.date);
  json.member("time", file.time);
  json.key("ranges");
  json.begin_array();
  diskimage::FileCursor cursor;
  if (found.ok()) found = volume.start_ranges(file, 0, file.size, &cursor);
  while (found.ok()) {
    diskimage::FileRange range;
    found = volume.next_range(&cursor, &range);
    // A range of size 0 marks the end of the file.
    if (!found.ok() || range.size == 0) break;
    json.begin_array();
    json.number(static_cast<int64_t>(range.offset));
    json.number(static_cast<int64_t>(range.size));
    json.end_array();
  }
  json.end_array();
  json.end_object();
  uint64_t missing = 0;
  // Before the refusal, as a miss shows up in `found` as a failure too.
  if (pieces.missed(&missing)) return ImageStep::kNeedPiece;
  pieces.end_step();
  if (!found.ok()) {
    *output = refusal("message", image_message(found, shown_name(name, partition, path), name));
    return ImageStep::kRefused;
  }
  *output = json.take();
  return ImageStep::kDone;
}

ImageStep patch_in_image(ImagePieces& pieces, platform::CodePage932& converter,
                         std::string_view name, uint32_t partition, std::string_view path,
                         std::span<const uint8_t> executable, const customizer::ConfigBlock& block,
                         platform::DosStamp stamp, std::string* output,
                         std::vector<uint8_t>* bytes) {
  pieces.start_step();
  // Emptied on each try, or the bytes of a try that missed a piece would stand before those of the
  // next.
  bytes->clear();
  const std::string shown = shown_name(name, partition, path);
  diskimage::DiskImage image;
  diskimage::FatVolume volume;
  diskimage::FoundFile file;
  ImageResult found = open_volume(pieces, partition, &image, &volume);
  if (found.ok()) found = volume.find_file(dos_path(converter, path), &file);
  diskimage::FileCursor cursor;
  if (found.ok()) found = volume.start_ranges(file, 0, file.size, &cursor);
  // The writes, each a range of the image file and its bytes.
  JsonText json;
  json.begin_object();
  json.key("writes");
  json.begin_array();
  // The bytes of all writes lie end to end in *bytes, in the order of "writes", so the sizes alone
  // tell where each begins.
  const auto write = [&](uint64_t offset, std::span<const uint8_t> written) {
    json.begin_array();
    json.number(static_cast<int64_t>(offset));
    json.number(static_cast<int64_t>(written.size()));
    json.end_array();
    bytes->insert(bytes->end(), written.begin(), written.end());
  };
  // Looks at the executable the page holds, not at the file in the image; the two sizes are
  // compared further down.
  const ExecutableCheck check = check_executable(executable, shown);
  // The file keeps its size inside an image, unlike in patched_executable, which grows it. A block
  // that ends exactly at the file's end still fits.
  const bool fits = check.label_offset + customizer::kConfigBlockSize <= file.size;
  // `at` is the place in the file where the next range begins, while range.offset is its place in
  // the image: the block is cut by the first and written by the second.
  for (uint64_t at = 0; found.ok() && check.failure.ok() && fits;) {
    diskimage::FileRange range;
    found = volume.next_range(&cursor, &range);
    if (!found.ok() || range.size == 0) break;
    const customizer::BlockPart part =
        customizer::block_part(block, check.label_offset, at, range.size);
    // Ranges the block does not touch give no write. A label at 3000 lies 952 bytes into a range
    // that begins at 2048, and a block that runs past a range goes on in the next.
    if (!part.bytes.empty()) write(range.offset + part.at, part.bytes);
    at += range.size;
  }
  // The file's entry as it is, for the write that sets its words.
  uint8_t old_entry[diskimage::kEntrySize];
  if (found.ok()) {
    // Read even if a refusal follows, so that all reads are behind us when missed() is asked.
    found = diskimage::read_bytes(pieces.source(), file.entry_offset, old_entry, sizeof old_entry);
  }
  uint64_t missing = 0;
  if (pieces.missed(&missing)) return ImageStep::kNeedPiece;
  pieces.end_step();
  if (!found.ok()) {
    *output = refusal("message", image_message(found, shown, name));
    return ImageStep::kRefused;
  }
  // The command line's refusals, in its order; a file changed since the page
  // read it is the page's own (the command line reads it under its lock).
  const auto refused = [&](customizer::Failed what) {
    *output = refusal("message", failure_words({.what = what, .file = {shown, shown, true}}));
    return ImageStep::kRefused;
  };
  // First of the refusals here: it holds whatever the executable is.
  if (image.write_protected) return refused(customizer::Failed::kImageWriteProtected);
  // Before the label and the fit are judged, since both were worked out from the page's copy and
  // say little of a file of another size.
  if (executable.size() != file.size) {
    *output = refusal("page", "imageChanged");
    return ImageStep::kRefused;
  }
  if (!check.failure.ok()) {
    *output = refusal("message", failure_words(check.failure));
    return ImageStep::kRefused;
  }
  if (!fits) return refused(customizer::Failed::kBlockPastFileEnd);
  uint8_t entry[diskimage::kEntrySize];
  // The new entry is made from the old one and the stamp, so the rest of the entry can go back
  // with it.
  diskimage::stamp_entry(old_entry, stamp, entry);
  // The entry is the last write, after the block's own ranges.
  write(file.entry_offset, entry);
  // The arrays are closed on this path alone; a refusal leaves this text unfinished and gives an
  // object of its own.
  json.end_array();
  json.end_object();
  *output = json.take();
  return ImageStep::kDone;
}

}  // namespace web
