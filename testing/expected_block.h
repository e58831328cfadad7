// Test support: a block described in a text file, field by field, as the
// expected result of reading a configuration file. Each line is
// "name = number", "name[i] = number", "name = \"text\"" or
// "name[i] = \"text\"" (\xHH a byte, \\ a backslash; a text fills its slot
// with zero bytes behind it); '#' starts a comment line. Every field that no
// line names keeps its built-in value.
#ifndef TESTING_EXPECTED_BLOCK_H_
#define TESTING_EXPECTED_BLOCK_H_

#include <string>

#include "customizer/config_block.h"

namespace customizer {

// Builds the described block; false with *error naming the first bad line.
bool load_expected_block(const std::string& path, ConfigBlock* block, std::string* error);

}  // namespace customizer

#endif  // TESTING_EXPECTED_BLOCK_H_
