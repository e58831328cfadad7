// The parts of the test support that are the same on every host.
#include "testing/test_support.h"

#include <fstream>
#include <iterator>

namespace platform {

std::string read_text_file(const std::string& path) {
  std::ifstream in(path);  // text mode: the host's line ends become '\n'
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace platform
