// The host's side of platform/file.h, for file.cc alone: the bare calls,
// one each, which file.cc counts at the fault point and builds on.
#ifndef PLATFORM_FILE_HOST_H_
#define PLATFORM_FILE_HOST_H_

#include <cstddef>
#include <cstdint>

#include "platform/dos_time.h"
#include "platform/file.h"

namespace platform::host {

// Creates `path` for writing: emptied if it exists, or (exclusive) EEXIST
// when something of that name is there; `owner_only`: for its owner alone.
int create(const char* path, bool exclusive, bool owner_only, File* file);
// One write of up to `size` bytes; *written is how many went.
int write_some(const File& file, const void* data, size_t size, size_t* written);
int truncate(const File& file, uint64_t size);
int sync(const File& file);
int reserve(const File& file, uint64_t size);
int close(intptr_t handle);
int remove(const char* path);
int sync_directory_of(const char* path);
int set_last_write_time(const File& file, HostTime time);
// Whether the host can give a file `stamp` (Windows takes only real dates).
bool takes_stamp(DosStamp stamp);

}  // namespace platform::host

#endif  // PLATFORM_FILE_HOST_H_
