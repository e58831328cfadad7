// Windows side of owners: the owner's security identifier from the file's
// security descriptor, the process token's user, and the account's name.
#include <aclapi.h>
#include <sddl.h>
#include <windows.h>

#include <cstring>

#include "platform/errno_win32.h"
#include "platform/file_owner.h"

namespace platform {
namespace {

// `sid` as a FileOwner.
int owner_of_sid(PSID sid, FileOwner* owner) {
  // GetLengthSid is only defined for a valid identifier, so IsValidSid comes first; a null or
  // invalid one gets length 0 and ends as EINVAL below.
  const DWORD length = sid != nullptr && IsValidSid(sid) ? GetLengthSid(sid) : 0;
  if (length == 0 || length > sizeof owner->id) return EINVAL;
  *owner = {};
  // The bytes past the identifier stay zero from the reset above, so FileOwner's member-wise ==
  // holds for equal identifiers.
  std::memcpy(owner->id, sid, length);
  owner->size = static_cast<uint8_t>(length);
  return 0;
}

int owner_of_handle(HANDLE handle, FileOwner* owner) {
  PSID sid = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // On success sid points into descriptor, not to memory of its own.
  const DWORD error = GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &sid,
                                      nullptr, nullptr, nullptr, &descriptor);
  if (error != ERROR_SUCCESS) return errno_from_win32(error);
  // Copies the identifier out before LocalFree takes away the memory it lies in.
  const int result = owner_of_sid(sid, owner);
  LocalFree(descriptor);
  return result;
}

}  // namespace

int owner_of_file(const File& file, FileOwner* owner, bool* others_may_write) {
  *others_may_write = false;
  return owner_of_handle(reinterpret_cast<HANDLE>(file.handle()), owner);
}

int owner_of_path(const char* path, FileOwner* owner, bool* regular) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return errno_from_win32(GetLastError());
  *regular = (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
  // READ_CONTROL is enough to read the owner, without a right to the contents. Backup semantics
  // let a directory open too, and the reparse flag opens a link itself rather than its target.
  const HANDLE handle = CreateFileA(
      path, READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return errno_from_win32(GetLastError());
  const int error = owner_of_handle(handle, owner);
  CloseHandle(handle);
  return error;
}

int running_user(FileOwner* user) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return errno_from_win32(GetLastError());
  }
  // TOKEN_USER holds only a pointer; the identifier it points to is written behind it in the same
  // buffer, hence the room for the longest one.
  alignas(TOKEN_USER) unsigned char buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD got = 0;
  int error = 0;
  if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &got)) {
    error = errno_from_win32(GetLastError());
  } else {
    error = owner_of_sid(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, user);
  }
  CloseHandle(token);
  return error;
}

// Tries the account name, then the identifier as text, then "?". An empty owner (size 0) goes
// straight to "?".
std::string owner_name(const FileOwner& owner) {
  PSID sid = const_cast<uint8_t*>(owner.id);
  char name[256];
  char domain[256];
  DWORD name_size = sizeof name;
  DWORD domain_size = sizeof domain;
  SID_NAME_USE use;
  if (owner.size != 0 &&
      LookupAccountSidA(nullptr, sid, name, &name_size, domain, &domain_size, &use)) {
    // With a domain the result reads domain\name.
    return domain_size > 0 ? std::string(domain) + "\\" + name : std::string(name);
  }
  char* text = nullptr;
  // Reached when no account matches or a name outgrows its buffer; the text is allocated by the
  // call and freed with LocalFree once copied.
  if (owner.size != 0 && ConvertSidToStringSidA(sid, &text)) {
    std::string result = text;
    LocalFree(text);
    return result;
  }
  return "?";
}

}  // namespace platform
