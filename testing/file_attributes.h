// What a file has besides its bytes, as the tests look at it after the file
// was replaced: its permissions, owner and group, its extended attributes
// (access control lists among them) and its number of names; on Windows its
// attributes and its number of names.
#ifndef TESTING_FILE_ATTRIBUTES_H_
#define TESTING_FILE_ATTRIBUTES_H_

#include <string>

namespace platform {

// One line for each thing the file at `path` has, in a fixed order, to be
// compared whole ("mode 0660", "group 65534", "xattr user.note 6b657074",
// "links 2"); empty when the file cannot be asked.
std::string attributes_of(const std::string& path);

// Gives the file at `path` what a plain new file would not have, as far as
// the host and this process can: mode 0640 with an access control list that
// lets user 1234 read and write (so the group bits show the mask), the group
// of the user `nobody` (as root), a user.note attribute; on Windows the
// hidden attribute. Returns what could not be given, one line each.
std::string give_attributes(const std::string& path);

}  // namespace platform

#endif  // TESTING_FILE_ATTRIBUTES_H_
