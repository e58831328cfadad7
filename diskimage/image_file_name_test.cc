// When a name means a file inside a disk image, and its parts: the image
// found in its folder in any letter case, a host file with the whole name
// and a name whose image is missing or a folder left to the host, and a
// UTF-8 path converted to Shift-JIS only where asked.
#include "diskimage/image_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/test_support.h"

namespace diskimage {
namespace {

TEST(ImageFileNameTest, WhichNamesMeanAnImage) {
  platform::ScratchDirectory dir;
  ASSERT_FALSE(dir.path().empty());
  platform::write_binary_file(dir.file("DISK.HDI"), "image");
  std::filesystem::create_directory(dir.file("FOLDER"));
  const std::string at = dir.file("");
  struct Case {
    std::string name;
    bool image;
  };
  std::vector<Case> cases = {
      {at + "DISK.HDI::ROX/ROX.EXE", true},
      {at + "DISK.HDI::2:ROX.EXE", true},
      {at + "DISK.HDI::", true},  // to be refused for its empty path
      {at + "DISK.HDI", false},
      {at + "NONE.HDI::ROX.EXE", false},  // the host's name, not found
      {at + "FOLDER::ROX.EXE", false},
      {at + "FOLDER/DISK.HDI::ROX.EXE", false},
  };
  // Another letter case, where the file system keeps them apart.
  if (!std::filesystem::exists(dir.file("disk.hdi"))) {
    cases.push_back({at + "disk.hdi::ROX.EXE", true});
  }
#ifndef _WIN32
  // A colon is an ordinary character of a POSIX name: the host file wins.
  platform::write_binary_file(dir.file("DISK.HDI::HOST.EXE"), "host");
  cases.push_back({at + "DISK.HDI::HOST.EXE", false});
  cases.push_back({at + "disk.hdi::host.exe", false});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.image, names_file_in_image(c.name));
  }

  const ImageFileName name = image_file_name(at + "DISK.HDI::2:ROX.EXE", nullptr);
  EXPECT_EQ(platform::Located::kFound, name.located);
  EXPECT_EQ(at + "DISK.HDI", name.image_path);
  EXPECT_EQ(2u, name.partition.value_or(0));
  EXPECT_EQ("ROX.EXE", name.path);
  EXPECT_EQ(at + "DISK.HDI::2:ROX.EXE", image_file_shown(name));
  // Named in another letter case, it is opened by its own spelling and
  // named as given.
  if (!std::filesystem::exists(dir.file("disk.hdi"))) {
    const ImageFileName other = image_file_name(at + "disk.hdi::ROX.EXE", nullptr);
    EXPECT_EQ(at + "DISK.HDI", other.image_path);
    EXPECT_EQ(at + "disk.hdi::ROX.EXE", image_file_shown(other));
  }
}

// A path typed in UTF-8 is Shift-JIS inside the image when the run's
// messages are UTF-8 (a converter given), and named back in UTF-8.
TEST(ImageFileNameTest, Utf8PathsBecomeShiftJis) {
  platform::CodePage932 converter;
  if (!converter.is_available()) GTEST_SKIP() << "no conversion for code page 932 here";
  static const struct {
    std::string_view typed;
    bool convert;
    std::string_view path;
    std::string_view readable;
  } kCases[] = {
      {"表/ROX.EXE", true, "\x95\x5C/ROX.EXE", "表/ROX.EXE"},
      {"表/ROX.EXE", false, "表/ROX.EXE", "表/ROX.EXE"},
      {"\x95\x5C/ROX.EXE", true, "\x95\x5C/ROX.EXE", "表/ROX.EXE"},  // Shift-JIS already
      {"\xF0\x9F\x98\x80.EXE", true, "\xF0\x9F\x98\x80.EXE", "\xF0\x9F\x98\x80.EXE"},  // no code
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    platform::CodePage932* const used = c.convert ? &converter : nullptr;
    const ImageFileName name = image_file_name("DISK.HDI::" + std::string(c.typed), used);
    EXPECT_EQ(c.path, name.path);
    EXPECT_EQ(c.typed, name.typed_path);
    EXPECT_EQ("DISK.HDI::" + std::string(c.path), image_file_shown(name));
    if (c.convert) {
      EXPECT_EQ("DISK.HDI::" + std::string(c.readable), image_file_readable(name, used));
    }
  }
}

}  // namespace
}  // namespace diskimage
