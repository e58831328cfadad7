// POSIX side of the mount table: Linux's /proc/self/mountinfo, one mount a
// line: "ID PARENT MAJOR:MINOR ROOT MOUNT-POINT ...", where ROOT is the
// folder of the file system that the mount shows at MOUNT-POINT (a blank
// and other bytes written as \ooo). The file lies in its file system at the
// path that the mount it is reached through gives it; every mount of that
// device whose ROOT holds that path shows the file too. Without the table
// (another kernel) no mount is seen.
#include <errno.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mount_table.h"

namespace platform {
namespace {

struct Mount {
  std::string root;   // the folder of the file system shown
  std::string point;  // where it is shown
};

// A field of the table with its \ooo escapes undone.
std::string unescaped(std::string_view field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3') {
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                (field[i + 3] - '0'));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

// Whether `folder` is `path` or a folder above it.
bool holds(std::string_view folder, std::string_view path) {
  if (folder == "/") return true;
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The mounts of the device `device` in the table.
int mounts_of(dev_t device, std::vector<Mount>* mounts) {
  std::FILE* table = std::fopen("/proc/self/mountinfo", "re");
  if (table == nullptr) return errno == ENOENT ? 0 : errno;
  char wanted[32];
  std::snprintf(wanted, sizeof wanted, "%u:%u", major(device), minor(device));
  char* line = nullptr;
  size_t capacity = 0;
  for (ssize_t length; (length = ::getline(&line, &capacity, table)) > 0;) {
    std::string_view rest(line, static_cast<size_t>(length));
    std::string_view fields[5];
    for (std::string_view& field : fields) {
      const size_t end = rest.find(' ');
      field = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (fields[2] == wanted) mounts->push_back({unescaped(fields[3]), unescaped(fields[4])});
  }
  std::free(line);
  std::fclose(table);
  return 0;
}

}  // namespace

int shown_by_other_mounts(const File& file, const std::string& real_path, bool* shown) {
  *shown = false;
  struct stat st;
  if (::fstat(static_cast<int>(file.handle()), &st) != 0) return errno;
  std::vector<Mount> mounts;
  if (const int error = mounts_of(st.st_dev, &mounts)) return error;
  // The mount the path goes through: the last one mounted at the deepest
  // mount point on the way.
  const Mount* through = nullptr;
  for (const Mount& mount : mounts) {
    if (holds(mount.point, real_path) &&
        (through == nullptr || mount.point.size() >= through->point.size())) {
      through = &mount;
    }
  }
  if (through == nullptr) return 0;
  std::string in_file_system = through->root;
  const std::string_view below =
      std::string_view(real_path).substr(through->point == "/" ? 0 : through->point.size());
  if (in_file_system == "/" && !below.empty()) in_file_system.clear();
  in_file_system += below;
  int showing = 0;
  for (const Mount& mount : mounts) {
    if (holds(mount.root, in_file_system)) ++showing;
  }
  *shown = showing > 1;
  return 0;
}

}  // namespace platform
