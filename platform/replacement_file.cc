// What the hosts share of a replacement: its beginning (the new file made
// under a hold of the signals, beside the target or, to be copied in place,
// as the target's ".new"), its commit by a rename or by a copy in place, its
// abandon and its end when dropped. The host sides tell what stands at the
// target, what the new file keeps of it, and how a rename is made and made
// durable (replacement_file_posix.cc, replacement_file_win32.cc).
#include "platform/replacement_file.h"

#include <errno.h>

#include <chrono>
#include <cstdio>

#include "platform/aligned_buffer.h"
#include "platform/fault_point.h"
#include "platform/file_names.h"
#include "platform/replacement_file_host.h"
#include "platform/signal_hold.h"

namespace platform {
namespace {

constexpr int kTries = 100;
// The piece of a copy in place.
constexpr size_t kCopyPiece = 256 * 1024;

// A name for the new file in `folder` on the `attempt`-th try: a short fixed
// pattern, whatever the target's name, with a part that differs from try to
// try and from process to process (an exclusive create settles the rest).
std::string temporary_name(std::string_view folder, unsigned attempt) {
  static unsigned made = 0;
  const auto ticks =
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  const uint32_t mixed =
      static_cast<uint32_t>(ticks ^ (ticks >> 32)) * 2654435761u + (++made + attempt) * 40503u;
  char name[16];
  std::snprintf(name, sizeof name, "~rox%06x.tmp", static_cast<unsigned>(mixed & 0xFFFFFF));
  return std::string(folder) + name;
}

// Makes the new file of *r, named by name(attempt) for up to `tries` tries,
// and arms its guard, with requests to end the process held meanwhile, so
// that no file is made that the guard does not know. Returns 0 or the error
// number; r->temporary names the last file tried.
template <typename Name>
int make_new_file(Replacement* r, int tries, bool owner_only, Name name) {
  if (const int error = hold_termination_signals()) return error;
  int error = EEXIST;
  for (int attempt = 0; attempt < tries && error == EEXIST; ++attempt) {
    r->temporary = name(static_cast<unsigned>(attempt));
    error = owner_only ? create_private_for_writing(r->temporary.c_str(), &r->file)
                       : create_new_for_writing(r->temporary.c_str(), &r->file);
  }
  if (error == 0) r->guard_slot = arm_guard(r->temporary);
  release_termination_signals();
  return error;
}

// Closes and removes the new file of *r and ends its guard. REQUIRES: the
// guard still armed, so that a signal meanwhile removes it all the same.
void drop_new_file(Replacement* r) {
  r->file.close();
  remove_file(r->temporary.c_str());
  disarm_guard(&r->guard_slot);
  r->temporary.clear();
}

// The new file beside the target, made like it; *refused when that cannot be
// (the folder refuses a new file, or the new file cannot keep what the
// target has). Returns 0 or the error number of another failure.
int begin_beside(Replacement* r, bool* refused) {
  const std::string_view folder = folder_of(r->target);
  int error = make_new_file(r, kTries, false,
                            [&](unsigned attempt) { return temporary_name(folder, attempt); });
  if (folder_refused(error)) {
    *refused = true;
    r->temporary.clear();
    return 0;
  }
  if (error != 0) {
    // A folder that is not there is the user's name's, not the new file's.
    if (error != ENOENT && error != ENOTDIR) r->failed_file = r->temporary;
    r->temporary.clear();
    return error;
  }
  if (!r->target_exists) return 0;
  bool kept = true;
  error = keep_attributes(*r, &kept);
  if (error != 0) r->failed_file = r->temporary;
  if (error != 0 || !kept) drop_new_file(r);
  *refused = error == 0 && !kept;
  return error;
}

// The copy that waits for commit to write it over the target: named after
// it, beside it, else in the temporary folder; for this user alone.
int begin_copy(Replacement* r) {
  r->in_place = true;
  int error = make_new_file(r, 1, true, [&](unsigned) { return name_beside(r->target, ".new"); });
  if (folder_refused(error)) {
    error = make_new_file(r, 1, true, [&](unsigned) {
      return name_in_folder(temporary_folder(), r->target, ".new");
    });
  }
  if (error != 0) {
    r->failed_file = r->temporary;
    r->temporary.clear();
  }
  return error;
}

// The copy of the flushed and closed new file over the target. A failure
// before the first byte changes leaves the target as it was; one after it
// keeps the copy and names it.
int copy_over_target(Replacement* r) {
  File source;
  File target;
  uint64_t size = 0;
  int error = open_for_reading(r->temporary.c_str(), &source);
  if (error == 0) error = file_size(source, &size);
  if (error == 0) error = open_for_update(r->target.c_str(), &target);
  if (error == 0) error = reserve_file_space(target, size);
  AlignedBuffer buffer;
  if (error == 0 && !buffer.allocate(kCopyPiece)) error = ENOMEM;
  if (error == 0) error = seek_to(target, 0);
  if (error != 0) return error;
  r->failed_file = r->temporary;  // from here on the target changes
  r->contents_kept = true;
  for (uint64_t done = 0; done < size && error == 0;) {
    size_t got = 0;
    error = read_full(source, buffer.data(), kCopyPiece, &got);
    if (error == 0 && got == 0) error = EIO;  // the copy grew shorter
    size_t written = 0;
    if (error == 0) error = write_all(target, buffer.data(), got, &written);
    done += got;
  }
  if (error == 0) error = truncate_file(target, size);
  if (error == 0) error = sync_file(target);
  const int close_error = target.close();
  if (error == 0) error = close_error;
  if (error != 0) return error;
  r->failed_file.clear();
  r->contents_kept = false;
  return 0;
}

}  // namespace

Replacement::~Replacement() { abandon_replacement(this); }

int begin_replacement(const char* path, Replacement* r, ExistingTarget existing) {
  if (r->under_way()) return EBUSY;
  r->temporary.clear();
  r->target_exists = false;
  r->keep_existing = existing == ExistingTarget::kKeep;
  r->in_place = false;
  r->kept_mode = 0;
  r->failed_file.clear();
  r->contents_kept = false;
  if (path[0] == '\0') return ENOENT;
  uint64_t links = 0;
  if (const int error = examine_target(path, r, &links)) return error;
  if (r->file.is_open()) return 0;  // written directly
  if (r->target_exists && r->keep_existing) return EEXIST;
  // Another hard link would keep the old bytes after a rename.
  bool refused = links > 1;
  if (!refused) {
    if (const int error = begin_beside(r, &refused)) return error;
  }
  return refused ? begin_copy(r) : 0;
}

int commit_replacement(Replacement* r) {
  if (!r->under_way()) return EBADF;
  if (r->writes_directly()) return r->file.close();
  hold_termination_signals();
  int error = sync_file(r->file);
  if (error == 0) error = r->file.close();
  if (error == 0 && r->in_place) {
    error = copy_over_target(r);
  } else if (error == 0) {
    const RenameOnto onto = r->target_exists   ? RenameOnto::kExisting
                            : r->keep_existing ? RenameOnto::kNothingKept
                                               : RenameOnto::kNothing;
    error = as_file_change([&] { return rename_over(r->temporary, r->target, onto); });
  }
  if (error != 0 && r->contents_kept) {
    // The copy stays, with the finished contents, where the failure names it.
    r->file.close();
    disarm_guard(&r->guard_slot);
    r->temporary.clear();
  } else if (error != 0) {
    drop_new_file(r);
  } else if (r->in_place) {
    drop_new_file(r);
  } else {
    disarm_guard(&r->guard_slot);
    r->temporary.clear();
    error = flush_rename(r->target);
  }
  release_termination_signals();
  return error;
}

void abandon_replacement(Replacement* r) {
  if (!r->under_way()) return;
  if (r->writes_directly()) {
    r->file.close();
    return;
  }
  drop_new_file(r);
}

}  // namespace platform
