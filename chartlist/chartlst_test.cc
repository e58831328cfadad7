// End-to-end tests of the chartlst tool: it is run on small fixtures and its
// listing compared byte for byte; every failure must give status 1, and the
// tool never prints.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace {

const std::string kTestdata = std::string(ROX_TESTDATA_DIR) + "/chartlist/";
const std::string kExamples = std::string(ROX_TESTDATA_DIR) + "/../examples/";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

class ChartlstTest : public testing::Test {
 protected:
  void SetUp() override {
    // No "." in the directory: the tool cuts the base name at its last ".".
    std::string dir;
    ASSERT_EQ(platform::make_scratch_directory("chartlst_test_", &dir), 0);
    dir_ = dir + "/";
  }
  void TearDown() override {
    for (const std::string& name : created_) std::remove((dir_ + name).c_str());
    std::remove((dir_ + "stdout").c_str());
    std::remove((dir_ + "stderr").c_str());
    ::rmdir(dir_.c_str());
  }

  std::string path(const std::string& name) {
    created_.push_back(name);
    return dir_ + name;
  }

  // Runs chartlst with `args`; returns its exit status and checks that it
  // printed nothing.
  int run(const std::vector<std::string>& args) {
    int status = -1;
    const int error =
        platform::run_program(CHARTLST_PATH, args, {}, dir_ + "stdout", dir_ + "stderr", &status);
    EXPECT_EQ(error, 0);
    if (error != 0) return -1;
    EXPECT_EQ(read_file(dir_ + "stdout"), "");
    EXPECT_EQ(read_file(dir_ + "stderr"), "");
    return status;
  }

  std::string dir_;
  std::vector<std::string> created_;
};

TEST_F(ChartlstTest, ConvertsTheWorkedExample) {
  const std::string listing = path("WORKED.LST");
  EXPECT_EQ(run({kTestdata + "WORKED", listing, "0"}), 0);
  EXPECT_EQ(read_file(listing), read_file(kTestdata + "WORKED.LST"));
  // Without a mode argument, and with the old extension dropped.
  write_file(listing, "old contents, longer than the listing itself ...........................");
  EXPECT_EQ(run({kTestdata + "WORKED.TMP", listing}), 0);
  EXPECT_EQ(read_file(listing), read_file(kTestdata + "WORKED.LST"));
}

TEST_F(ChartlstTest, ConvertsTheBundledExample) {
  const std::string listing = path("SAMPLE.LST");
  EXPECT_EQ(run({kExamples + "SAMPLE.YAC", listing}), 0);
  EXPECT_EQ(read_file(listing), read_file(kTestdata + "SAMPLE.LST"));
}

TEST_F(ChartlstTest, ModeOneReadsATmpDumpWithFourHeaderWords) {
  write_file(path("CHART.TMP"), "ONE TWO\r\nTHREE 0000RSLTFE10\r\n00000001 0200    END\r\n");
  write_file(path("CHART.YAC"), "00000000FE10\r\n00000001 0100    WRONG FILE\r\n");
  const std::string listing = path("out.lst");
  EXPECT_EQ(run({dir_ + "CHART.YAC", listing, "10"}), 0);
  EXPECT_EQ(read_file(listing), "(\x8F\x49) END\r\n");  // "(終) END"
  EXPECT_EQ(run({dir_ + "CHART.YAC", listing, "01"}), 0);
  EXPECT_EQ(read_file(listing), "(\x8E\x6E) WRONG FILE\r\n");  // "(始) WRONG FILE"
}

TEST_F(ChartlstTest, FailuresGiveStatusOne) {
  write_file(path("BAD.YAC"), "12345678fe10\r\n00000001 0100    T\r\n");
  write_file(path("EMPTY.YAC"), "");
  const std::string listing = path("out.lst");

  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(run({kTestdata + "WORKED"}), 1);

  EXPECT_EQ(run({dir_ + "MISSING", listing, "0"}), 1);
  EXPECT_FALSE(exists(listing)) << "no listing for a dump that cannot be opened";

  EXPECT_EQ(run({kTestdata + "WORKED", dir_ + "no_dir/out.lst", "0"}), 1);

  // A directory where the dump should be is no dump.
  ASSERT_TRUE(std::filesystem::create_directory(path("ADIR.YAC")));
  EXPECT_EQ(run({dir_ + "ADIR", listing, "0"}), 1);
  EXPECT_FALSE(exists(listing));

  EXPECT_EQ(run({dir_ + "BAD", listing}), 1);
  EXPECT_TRUE(exists(listing));
  EXPECT_EQ(read_file(listing), "");

  EXPECT_EQ(run({dir_ + "EMPTY", listing}), 1);
  EXPECT_EQ(read_file(listing), "");

  // A full disk: the listing cannot be written.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(run({kTestdata + "WORKED", "/dev/full"}), 1);
  }
}

}  // namespace
