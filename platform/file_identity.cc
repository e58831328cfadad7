// The same-file test over the host's identities of a file.
#include "platform/file_identity.h"

namespace platform {

// Both identities start as 0/0, so two failed lookups would compare equal. The && chain compares
// them only after both calls have returned 0, and the overloads below keep the same order.
bool is_same_file(const File& file, const char* path) {
  FileIdentity of_file;
  FileIdentity of_path;
  return identity_of_file(file, &of_file) == 0 && identity_of_path(path, &of_path) == 0 &&
         of_file == of_path;
}

bool is_same_file(const File& a, const File& b) {
  FileIdentity of_a;
  FileIdentity of_b;
  return identity_of_file(a, &of_a) == 0 && identity_of_file(b, &of_b) == 0 && of_a == of_b;
}

bool is_same_file(const char* a, const char* b) {
  FileIdentity of_a;
  FileIdentity of_b;
  return identity_of_path(a, &of_a) == 0 && identity_of_path(b, &of_b) == 0 && of_a == of_b;
}

}  // namespace platform
