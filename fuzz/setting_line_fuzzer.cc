// One setting line, any bytes, applied to a block. The line is the input up
// to its first line feed (at most 180 characters, as the file reader hands
// them on); the bytes after it are the configuration file that a section
// start reads its list from. No crash, and no byte outside the fields that
// the matched key's table row names may change.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "customizer/config_block.h"
#include "customizer/first_group_keys.h"
#include "customizer/list_sections.h"
#include "customizer/second_group_keys.h"
#include "customizer/setting_values.h"
#include "platform/dos_text_reader.h"

namespace {

using namespace customizer;

void allow(Field field, bool* allowed) {
  const FieldRow& row = field_row(field);
  for (size_t i = row.offset; i < field_end(row); ++i) allowed[i] = true;
}

// The bytes that `line` may change, from the key tables alone.
void allowed_bytes(std::string_view line, bool* allowed) {
  for (const KeyRow& row : kFirstGroupKeys) {
    if (!matches_key(line, row.key)) continue;
    for (const Field field : key_fields(row)) allow(field, allowed);
    if (const ListSection* list = list_read_by(row)) {
      for (const Field field : fields_written(*list)) allow(field, allowed);
    }
    return;  // no key of either group begins another
  }
  for (const SecondGroupKey& row : kSecondGroupKeys) {
    if (!matches_key(line, row.key)) continue;
    for (const Field field : fields_written(row)) allow(field, allowed);
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char buffer[181] = {};
  size_t taken = 0;
  while (taken < size && taken < 180) {
    if (data[taken++] == '\n') break;
  }
  std::memcpy(buffer, data, taken);
  const std::string_view line(buffer, std::strlen(buffer));

  platform::DosTextReader config_file;
  config_file.open_memory(std::span<const uint8_t>(data + taken, size - taken));

  // Any bytes may stand in the executable's block: start from a pattern.
  ConfigBlock block;
  for (size_t i = 0; i < kConfigBlockSize; ++i) block.bytes[i] = static_cast<uint8_t>(i * 131 + 7);
  const ConfigBlock before = block;
  apply_setting_line(line, &config_file, block);

  bool allowed[kConfigBlockSize] = {};
  allowed_bytes(line, allowed);
  for (size_t i = 0; i < kConfigBlockSize; ++i) {
    if (!allowed[i] && block.bytes[i] != before.bytes[i]) __builtin_trap();
  }
  return 0;
}
