// The one way into compiling a configuration: compile() applies the lines of
// a source to a block and hands every finding to a sink, in line order. A
// source is the bytes of a configuration file or of memory, handed on in
// pieces that can start again from the first (so that the UTF-8 rule can
// read the whole file once before its first line is applied), or one line
// alone (a direct line, a printed line). No file is known here: a file's
// pieces come from the reader that opened it (customizer/source/).
#ifndef CUSTOMIZER_COMPILE_H_
#define CUSTOMIZER_COMPILE_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/config_findings.h"
#include "customizer/config/config_line_source.h"
#include "platform/byte_pieces.h"
#include "platform/shift_jis_converter.h"

namespace customizer {

struct ConfigSource {
  // The configuration's bytes. With no pieces (no `next`), `line` is the
  // one line applied, and no lines follow it: a section start reads an
  // empty section.
  platform::BytePieces pieces = {};
  // Called with pieces.holder once the last piece is read, before the last
  // line's findings are told, so that a file closed there and failing to
  // close tells nothing more. Returns 0 or the error number; may be null.
  int (*close)(void* holder) = nullptr;
  std::string_view line = {};  // with a line feed, as a file's line has one
  // Set: pieces that read as UTF-8 (reads_as_utf8) are converted to
  // Shift-JIS; otherwise every byte is taken as it is.
  const platform::ShiftJisConverter* utf8 = nullptr;

  static ConfigSource of_pieces(platform::BytePieces pieces,
                                const platform::ShiftJisConverter* utf8 = nullptr) {
    return {.pieces = pieces, .utf8 = utf8};
  }
  static ConfigSource of_line(std::string_view line) { return {.line = line}; }
};

struct CompileResult {
  int read_error = 0;   // errno of a failed read of the pieces (or of their start again)
  int close_error = 0;  // errno of a failed close after the last piece
  // The first character of a UTF-8 source that Shift-JIS has no code for,
  // in a line that reaches the block (not a comment, not a blank line),
  // once every piece was read and closed; line 0: none.
  UnconvertibleCharacter unconvertible;
  // A source whose line 1 declares UTF-8 and that holds bytes that are no
  // UTF-8: the first line that does (0: none). Nothing was applied.
  uint32_t not_utf8_line = 0;

  bool ok() const { return read_error == 0 && close_error == 0; }
};

// Applies every setting line of `source` to `block`, each section start
// reading its list from the lines after it; bad values store fallbacks or
// nothing, as the key rows say. `sink` gets the findings of every line, in
// line order, all of them once the source was read and closed. After a
// failed read the block holds what the lines before it made.
CompileResult compile(const ConfigSource& source, ConfigBlock& block, FindingSink sink = {});

// The block that a configuration held in memory makes: the built-in block
// with every line applied (bytes in memory cannot fail to be read). With a
// converter, UTF-8 is converted as in a file, and *unconvertible (when
// given) gets the first character left out.
ConfigBlock compile_bytes(std::span<const uint8_t> bytes, FindingSink sink = {},
                          const platform::ShiftJisConverter* utf8 = nullptr,
                          UnconvertibleCharacter* unconvertible = nullptr);

}  // namespace customizer

#endif  // CUSTOMIZER_COMPILE_H_
