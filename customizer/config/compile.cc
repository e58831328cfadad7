// The compile: a source's lines through the line cursor to the key groups,
// with the diagnostics beside them.
#include "customizer/config/compile.h"

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/line_cursor.h"
#include "customizer/config/setting_keys.h"

namespace customizer {

// Runs a source through one of two paths: a lone line goes to a cursor with no line source, while
// pieces have their encoding settled before the first line touches the block. Both paths pass the
// cursor on to apply_setting_line, since a section start reads its list lines from it.
CompileResult compile(const ConfigSource& source, ConfigBlock& block, FindingSink sink) {
  Diagnostics diagnostics(sink);
  CompileResult result;
  if (source.pieces.next == nullptr) {
    LineCursor cursor(nullptr, diagnostics);
    cursor.take_line(source.line);
    apply_setting_line(source.line, block, diagnostics, cursor);
    cursor.finish();
    return result;
  }
  ConfigLineSource lines(source.pieces);
  if (source.utf8 != nullptr) result.read_error = lines.decide_encoding(*source.utf8);
  if (result.read_error != 0) return result;
  // Tested before the loop so that the block stays as the caller gave it; the source was still
  // opened, so it is closed here too.
  if (lines.not_utf8_line() != 0) {
    result.not_utf8_line = lines.not_utf8_line();
    diagnostics.add(result.not_utf8_line, FindingKind::kNotUtf8AsDeclared);
    diagnostics.finish();
    if (source.close != nullptr) result.close_error = source.close(source.pieces.holder);
    return result;
  }
  LineCursor cursor(&lines, diagnostics);
  std::string_view line;
  while (cursor.next_setting_line(&line)) apply_setting_line(line, block, diagnostics, cursor);
  // The loop ends alike at the end of input and on a failed read, so only this test tells them
  // apart. `close` is not called on this path.
  if (cursor.failed()) {
    result.read_error = cursor.error_number();
    return result;
  }
  if (source.close != nullptr) result.close_error = source.close(source.pieces.holder);
  if (result.close_error != 0) return result;
  cursor.finish();  // the last line's findings, once the source was read whole
  result.unconvertible = cursor.refused_character();
  return result;
}

ConfigBlock compile_bytes(std::span<const uint8_t> bytes, FindingSink sink,
                          const platform::ShiftJisConverter* utf8,
                          UnconvertibleCharacter* unconvertible) {
  platform::MemoryPieces memory(bytes);
  ConfigBlock block = kBuiltinBlock;
  // Only `unconvertible` is handed on from the result: bytes that break a UTF-8 declaration return
  // the plain built-in block, and only the sink hears why.
  const CompileResult result = compile(ConfigSource::of_pieces(memory.pieces(), utf8), block, sink);
  if (unconvertible != nullptr) *unconvertible = result.unconvertible;
  return block;
}

}  // namespace customizer
