// The file operations that both hosts share: each change to a file passes
// the fault point once around its host call (platform/file_host.h), and the
// loops over the host's partial reads and writes live here alone.
#include "platform/file.h"

#include <cerrno>

#include "platform/fault_point.h"
#include "platform/file_host.h"

namespace platform {

int File::close() {
  if (!is_open()) return 0;
  return host::close(std::exchange(handle_, kNone));
}

int create_for_writing(const char* path, File* file) {
  return as_file_change([&] { return host::create(path, false, false, file); });
}

int create_new_for_writing(const char* path, File* file) {
  return as_file_change([&] { return host::create(path, true, false, file); });
}

int create_private_for_writing(const char* path, File* file) {
  return as_file_change([&] { return host::create(path, true, true, file); });
}

int read_full(const File& file, void* buffer, size_t capacity, size_t* got) {
  uint8_t* const bytes = static_cast<uint8_t*>(buffer);
  *got = 0;
  while (*got < capacity) {
    size_t n = 0;
    if (const int error = read_some(file, bytes + *got, capacity - *got, &n)) return error;
    if (n == 0) break;
    *got += n;
  }
  return 0;
}

int read_at(const File& file, uint64_t offset, void* buffer, size_t capacity, size_t* got) {
  *got = 0;
  if (const int error = seek_to(file, offset)) return error;
  return read_full(file, buffer, capacity, got);
}

int write_all(const File& file, const void* data, size_t size, size_t* written) {
  const uint8_t* const bytes = static_cast<const uint8_t*>(data);
  const size_t allowed = begin_file_change(size);
  size_t done = 0;
  int error = 0;
  while (done < allowed) {
    size_t n = 0;
    error = host::write_some(file, bytes + done, allowed - done, &n);
    if (error == 0 && n == 0) error = EIO;
    if (error != 0) break;
    done += n;
  }
  end_file_change();
  *written = done;
  return error;
}

int truncate_file(const File& file, uint64_t size) {
  return as_file_change([&] { return host::truncate(file, size); });
}

int sync_file(const File& file) {
  return as_file_change([&] { return host::sync(file); });
}

int reserve_file_space(const File& file, uint64_t size) {
  // Only growth needs room (and a reservation below the end would cut the
  // file on some hosts).
  uint64_t now = 0;
  if (const int error = file_size(file, &now)) return error;
  if (size <= now) return 0;
  return as_file_change([&] { return host::reserve(file, size); });
}

int remove_file(const char* path) {
  return as_file_change([&] { return host::remove(path); });
}

int sync_directory_of(const char* path) {
  return as_file_change([&] { return host::sync_directory_of(path); });
}

int get_file_stamp(const char* path, DosStamp* stamp) {
  // As on DOS: open the file, ask for its date and time, close it.
  File file;
  if (const int error = open_for_reading(path, &file)) return error;
  HostTime time;
  if (const int error = get_last_write_time(file, &time)) return error;
  *stamp = dos_stamp_from_epoch(time.seconds);
  return 0;
}

int set_file_stamp(const File& file, DosStamp stamp) {
  if (!host::takes_stamp(stamp)) return EINVAL;
  return set_last_write_time(file, HostTime{epoch_from_dos_stamp(stamp), 0});
}

int set_last_write_time(const File& file, HostTime time) {
  return as_file_change([&] { return host::set_last_write_time(file, time); });
}

}  // namespace platform
