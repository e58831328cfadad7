// The version of the tools, the one the top CMakeLists.txt's project() names:
// the build writes it into version.cc (from version.cc.in), so that it is
// written down once and only that file is built again when it changes.
#ifndef PLATFORM_VERSION_H_
#define PLATFORM_VERSION_H_

namespace platform {

// "MAJOR.MINOR.PATCH", as --version prints it after the tool's name.
extern const char kToolsVersion[];

}  // namespace platform

#endif  // PLATFORM_VERSION_H_
