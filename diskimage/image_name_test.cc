// IMAGE::PATH and IMAGE::N:PATH split at the first "::".
#include "diskimage/image_name.h"

#include <gtest/gtest.h>

namespace diskimage {
namespace {

// Runs split_image_name over a table of names and compares each part, covering partition numbers
// at both ends of the range, digits that turn out to be path, and names that do not split.
TEST(ImageNameTest, SplitAtTheFirstDoubleColon) {
  // Differs from UINT32_MAX, which a number too large is clamped to, and from 0, which is a number
  // a user can type.
  constexpr uint32_t kNone = 0xFFFFFFFE;  // no number given
  static const struct {
    std::string_view name;
    bool split;
    std::string_view image;
    uint32_t partition;
    std::string_view path;
  } kCases[] = {
      {"DISK.HDI::ROX/ROX.EXE", true, "DISK.HDI", kNone, "ROX/ROX.EXE"},
      {"DISK.HDI::2:\\ROX\\ROX.EXE", true, "DISK.HDI", 2, "\\ROX\\ROX.EXE"},
      {"DISK.HDI::12:ROX.EXE", true, "DISK.HDI", 12, "ROX.EXE"},
      {"DISK.HDI::0:ROX.EXE", true, "DISK.HDI", 0, "ROX.EXE"},
      {"DISK.HDI::99999999999:ROX.EXE", true, "DISK.HDI", UINT32_MAX, "ROX.EXE"},
      {"DISK.HDI::1:", true, "DISK.HDI", 1, ""},
      {"DISK.HDI::", true, "DISK.HDI", kNone, ""},
      {"DISK.HDI::1", true, "DISK.HDI", kNone, "1"},  // no colon after the digits
      {"DISK.HDI::1A:B", true, "DISK.HDI", kNone, "1A:B"},
      {"A::B::C", true, "A", kNone, "B::C"},
      {"C:\\EMU\\DISK.HDI::ROX.EXE", true, "C:\\EMU\\DISK.HDI", kNone, "ROX.EXE"},
      {"ROX.EXE", false, "", kNone, ""},
      {"A:B", false, "", kNone, ""},
      {"::ROX.EXE", false, "", kNone, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ImageName parts;
    ASSERT_EQ(c.split, split_image_name(c.name, &parts));
    // A refused name leaves the parts unset, so there is nothing more to compare.
    if (!c.split) continue;
    EXPECT_EQ(c.image, parts.image);
    EXPECT_EQ(c.partition, parts.partition.value_or(kNone));
    EXPECT_EQ(c.path, parts.path);
  }
}

}  // namespace
}  // namespace diskimage
