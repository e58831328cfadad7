// The pointer that lets every name of an executable find its journal. A
// journal lies beside the name a patch went by (patch_journal.h); a file
// with other names that its own path does not show (another hard link, the
// file bound onto another place, or bound elsewhere itself) would not find
// it by them. So a patch of such a file also leaves, in the running user's
// state folder (platform/state_folder.h), a pointer named after the file's
// identity (its device and file number) that names the journal, and every
// run looks there too. A pointer proves nothing: the journal it names must
// prove itself for the file now at that identity, as any journal must (a
// file number is used again once its file is gone); a pointer whose journal
// is gone, or does not prove itself, is dropped. Pointers are one user's on
// one host: another user's run finds only the journal beside its own name.
#ifndef CUSTOMIZER_PATCH_JOURNAL_POINTER_H_
#define CUSTOMIZER_PATCH_JOURNAL_POINTER_H_

#include <string>

#include "platform/file.h"
#include "platform/file_identity.h"

namespace customizer {

// Whether the open executable at `real_path` has a name that its path does
// not show: more than one link, or another mount that shows it.
bool has_other_names(const platform::File& exe, const std::string& real_path);

// The pointer's name for the file of `identity`, in the state folder. Returns
// 0, or ENOENT when there is no state folder to name.
int pointer_path_for(const platform::FileIdentity& identity, std::string* pointer_path);

// Writes the pointer at `pointer_path` to the journal at `journal_path` (the
// state folder made where missing, an old pointer replaced), flushed with
// its folder. Returns 0 or the error number; after a failure no pointer is
// left, as far as it can be removed.
int write_pointer(const std::string& pointer_path, const std::string& journal_path);

// Reads the pointer at `pointer_path` into *journal_path; empty when there
// is none (or no state folder this user may look into), or what is there is
// no whole pointer of this user's own (*found tells that a file is there,
// to be dropped). Returns 0, or the error number of a look or a read that
// failed.
int read_pointer(const std::string& pointer_path, std::string* journal_path, bool* found);

// Removes the pointer. Returns 0 or the error number.
int remove_pointer(const std::string& pointer_path);

}  // namespace customizer

#endif  // CUSTOMIZER_PATCH_JOURNAL_POINTER_H_
