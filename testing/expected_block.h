// Test support: a block described in a text file, field by field, as the
// expected result of reading a configuration file. Each line is
// "name = number", "name[i] = number", "name = \"text\"" or
// "name[i] = \"text\"" (\xHH a byte, \\ a backslash; a text fills its slot
// with zero bytes behind it); '#' starts a comment line. Every field that no
// line names keeps its built-in value.
#ifndef TESTING_EXPECTED_BLOCK_H_
#define TESTING_EXPECTED_BLOCK_H_

#include <string>
#include <string_view>

#include "customizer/config/config_block.h"

namespace customizer {

// Builds the described block; false with *error naming the first bad line.
bool load_expected_block(const std::string& path, ConfigBlock* block, std::string* error);

// The block that reading the configuration file `text` in file mode gives
// from the built-in block; a read that does not end well fails the test.
ConfigBlock compiled_block(std::string_view text);

}  // namespace customizer

#endif  // TESTING_EXPECTED_BLOCK_H_
