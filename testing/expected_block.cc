// Reading a field-by-field description of a block, and compiling a
// configuration text into one, for tests.
#include "testing/expected_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "customizer/config/compile.h"
#include "platform/byte_pieces.h"

namespace customizer {
namespace {

// Turns lines of text into field writes on a block that starts as the built-in one.
// load_expected_block() passes each line to apply_line(), which splits it into name, slot and
// value, finds the field by name, has slot_bytes() encode the value to the slot's width and stores
// it with write_field(). compiled_block() reaches a block by the other way, through compile(), so
// that a test can compare the two.
bool field_named(std::string_view name, Field* field) {
  for (const FieldRow& row : kFieldLayout) {
    if (name == row.name) {
      *field = row.field;
      return true;
    }
  }
  return false;
}

// The slot's bytes for `value`: a quoted text padded with zero bytes, or a
// number in the slot's width, little-endian.
bool slot_bytes(const FieldRow& row, const char* value, std::string* bytes) {
  bytes->clear();
  if (*value == '"') {
    for (++value; *value != '"'; ++value) {
      if (*value == '\0') return false;
      if (*value != '\\') {
        *bytes += *value;
      } else if (value[1] == 'x' && value[2] != '\0' && value[3] != '\0') {
        *bytes += static_cast<char>(std::strtoul(std::string(value + 2, 2).c_str(), nullptr, 16));
        // Stops on the second hex digit; the loop's own step moves past it.
        value += 3;
      } else if (value[1] != '\0') {
        *bytes += *++value;
      } else {
        return false;
      }
    }
    // At least one zero byte must remain behind the text, so a slot of width 8 takes 7 bytes at
    // most.
    if (bytes->size() >= row.width) return false;
    bytes->resize(row.width, '\0');
    return true;
  }
  char* end = nullptr;
  // Base 0 accepts decimal, 0x hexadecimal and octal with a leading 0, so "010" is 8. In a slot of
  // width 2, 300 becomes 2C 01 and -1 becomes FF FF.
  const long long number = std::strtoll(value, &end, 0);
  if (end == value) return false;
  for (size_t i = 0; i < row.width; ++i) {
    *bytes += static_cast<char>((static_cast<unsigned long long>(number) >> (8 * i)) & 0xFF);
  }
  return true;
}

bool apply_line(const std::string& line, ConfigBlock* block) {
  const size_t equals = line.find(" = ");
  if (equals == std::string::npos) return false;
  std::string name = line.substr(0, equals);
  // A name without brackets means slot 0.
  size_t slot = 0;
  if (const size_t bracket = name.find('['); bracket != std::string::npos) {
    slot = std::strtoul(name.c_str() + bracket + 1, nullptr, 10);
    name.resize(bracket);
  }
  Field field;
  if (!field_named(name, &field)) return false;
  std::string bytes;
  if (!slot_bytes(field_row(field), line.c_str() + equals + 3, &bytes)) return false;
  return write_field(*block, field, slot, 0, reinterpret_cast<const uint8_t*>(bytes.data()),
                     bytes.size());
}

}  // namespace

bool load_expected_block(const std::string& path, ConfigBlock* block, std::string* error) {
  *block = kBuiltinBlock;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = "cannot open " + path;
    return false;
  }
  bool ok = true;
  char buffer[512];
  // A line must fit the buffer with its newline, or its remainder is read as another line.
  while (ok && std::fgets(buffer, sizeof buffer, file) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!apply_line(line, block)) {
      *error = "bad line: " + line;
      // Lines applied before the bad one stay in the block.
      ok = false;
    }
  }
  std::fclose(file);
  return ok;
}

ConfigBlock compiled_block(std::string_view text) {
  platform::MemoryPieces memory({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  ConfigBlock block = kBuiltinBlock;
  EXPECT_TRUE(compile(ConfigSource::of_pieces(memory.pieces()), block).ok());
  return block;
}

}  // namespace customizer
