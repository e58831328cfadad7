// One setting line, any bytes, applied to a block. The line is the input up
// to its first line feed (at most kMaxLineChars, as the file reader hands
// them on); the bytes after it are the configuration file that a section
// start reads its list from. No crash, and no byte outside the fields that
// the matched key's table row names may change.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "customizer/config/config_block.h"
#include "customizer/config/config_diagnostics.h"
#include "customizer/config/config_line_source.h"
#include "customizer/config/key_rules.h"
#include "customizer/config/line_cursor.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_keys.h"
#include "customizer/config/setting_values.h"
#include "platform/byte_pieces.h"

namespace {

using namespace customizer;

void allow(Field field, bool* allowed) {
  const FieldRow& row = field_row(field);
  for (size_t i = row.offset; i < field_end(row); ++i) allowed[i] = true;
}

// The bytes that `line` may change, from the key tables alone: the fields of
// the row it matches, and those of the row's list.
void allowed_bytes(std::string_view line, bool* allowed) {
  for (const std::span<const KeyRow> keys : kSettingKeyGroups) {
    const KeyRow* row = find_key(keys, line);
    if (row == nullptr) continue;
    for (const Field field : row->fields) allow(field, allowed);
    if (row->list) {
      for (const Field field : fields_written(list_section(*row->list))) allow(field, allowed);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char buffer[kMaxLineChars + 1] = {};
  size_t taken = 0;
  while (taken < size && taken < kMaxLineChars) {
    if (data[taken++] == '\n') break;
  }
  std::memcpy(buffer, data, taken);
  const std::string_view line(buffer, std::strlen(buffer));

  // (Below compile(), which has no way to give a line with a file after it.)
  platform::MemoryPieces config_file(std::span<const uint8_t>(data + taken, size - taken));
  ConfigLineSource source(config_file.pieces());
  Diagnostics diagnostics({});
  LineCursor cursor(&source, diagnostics);

  // Any bytes may stand in the executable's block: start from a pattern.
  ConfigBlock block;
  for (size_t i = 0; i < kConfigBlockSize; ++i) block.bytes[i] = static_cast<uint8_t>(i * 131 + 7);
  const ConfigBlock before = block;
  apply_setting_line(line, block, diagnostics, cursor);

  bool allowed[kConfigBlockSize] = {};
  allowed_bytes(line, allowed);
  for (size_t i = 0; i < kConfigBlockSize; ++i) {
    if (!allowed[i] && block.bytes[i] != before.bytes[i]) __builtin_trap();
  }
  return 0;
}
