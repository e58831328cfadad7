// The line cursor (private to config/): where the main reader and the list
// readers get their lines from, one read at a time, out of a configuration's
// line source, or one line given alone (the direct line, a printed line).
// It numbers the physical lines as they are read and tells the diagnostics
// what each read was (its line, its reader, a piece of a longer line), and
// itself finds what only the reading shows: lines too long for one read,
// the text's encoding, a byte-order mark, characters left out of UTF-8.
#ifndef CUSTOMIZER_LINE_CURSOR_H_
#define CUSTOMIZER_LINE_CURSOR_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "customizer/config/config_diagnostics.h"
#include "customizer/config/config_line_source.h"
#include "customizer/config/setting_values.h"
#include "customizer/config/text_encoding.h"

namespace customizer {

class LineCursor {
 public:
  // Lines are read from `source`, or, when it is null, given one at a time
  // by take_line; no lines follow those, so a section start reads an empty
  // list.
  LineCursor(ConfigLineSource* source, Diagnostics& diagnostics)
      : source_(source), diagnostics_(diagnostics) {}
  LineCursor(const LineCursor&) = delete;
  LineCursor& operator=(const LineCursor&) = delete;

  // --- the main reader -------------------------------------------------------

  // The next setting line of the source (its text up to its first NUL, and
  // zero bytes behind it), comments passed over; false at the end of the
  // input or on a read error (failed() tells which). The line stays valid
  // until the next call.
  bool next_setting_line(std::string_view* line);
  // A line that the caller holds (with its line feed, if any), taken as the
  // next line of the input.
  void take_line(std::string_view line);
  // A read of the source failed; error_number() is its errno.
  bool failed() const { return source_ != nullptr && source_->failed(); }
  int error_number() const { return source_ != nullptr ? source_->error_number() : 0; }
  // After the end of the input: completes the last line and hands on every
  // finding still held.
  void finish();

  // --- list readers ------------------------------------------------------------

  // False for lone lines: a section start then reads nothing.
  bool lines_follow() const { return source_ != nullptr; }
  // Reads the section's next line into `buffer` (one read of at most its
  // size less one bytes, zero bytes behind them); `*text` is its text (up to
  // its first NUL, a final line feed kept). Returns the bytes read: 0 at the
  // end of the input or on a read error.
  size_t next_list_line(std::span<char> buffer, std::string_view* text);

  // The first character left out of a UTF-8 source in a line that reaches
  // the block (line 0: none): the compile of such a source is refused.
  // Characters left out of a comment, or of a blank line of the main
  // reader, change nothing and refuse nothing.
  const UnconvertibleCharacter& refused_character() const { return refused_; }

 private:
  // Reads the next line from the source into `buffer`, zero bytes behind it.
  size_t read_line(std::span<char> buffer, std::string_view* text);
  void line_read(std::string_view piece, size_t read_limit, LineReader reader);
  void complete_physical_line();

  ConfigLineSource* source_;  // null for lone lines
  Diagnostics& diagnostics_;
  bool handed_line_ = false;      // next_setting_line gave a line last
  char line_[kMaxLineChars + 1];  // the main line read last, NUL-ended
  uint32_t line_number_ = 0;      // the physical line of the piece read last
  bool line_ended_ = true;        // the piece read last ended its line
  bool continued_ = false;        // the piece read last goes on a longer line
  bool line_too_long_told_ = false;
  bool unconvertible_told_ = false;    // of the line being read, that refuses
  bool ignored_told_ = false;          // of the line being read, in a line that reaches nothing
  bool carriage_return_told_ = false;  // of the line being read
  UnconvertibleCharacter refused_;
  size_t last_read_limit_ = 0;
  LineEncodingScan physical_encoding_;  // of the line being read
  bool physical_comment_ = false;       // the line being read is a comment
};

}  // namespace customizer

#endif  // CUSTOMIZER_LINE_CURSOR_H_
