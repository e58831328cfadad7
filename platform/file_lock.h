// Locks on an open file, so that two processes never change one file at the
// same time: any number may hold the shared lock, or one the exclusive lock.
// The lock covers the whole file and lasts until it is released or the file
// is closed; a process that ends loses its locks. On POSIX it is advisory
// (flock): only those who ask for it are held back. On Windows (LockFileEx)
// other handles may not even read or write the file while it is held
// exclusively, so a file is locked before it is read.
#ifndef PLATFORM_FILE_LOCK_H_
#define PLATFORM_FILE_LOCK_H_

#include <cstdint>

#include "platform/file.h"

namespace platform {

enum class LockMode : uint8_t {
  kShared,     // for reading: others may read too
  kExclusive,  // for changing: no one else holds any lock
};

// Takes the lock if it is free now. Returns 0, EAGAIN when another holder
// stands in the way, or the host's error number.
int try_lock_file(const File& file, LockMode mode);

// Takes the lock, trying again every few milliseconds while another holder
// stands in the way, for about `wait_milliseconds` at most. Returns 0, EAGAIN
// when the lock was still held elsewhere at the end, or the host's error
// number.
int lock_file(const File& file, LockMode mode, int wait_milliseconds);

int unlock_file(const File& file);

// The pause between two tries of lock_file.
void pause_milliseconds(int milliseconds);

}  // namespace platform

#endif  // PLATFORM_FILE_LOCK_H_
