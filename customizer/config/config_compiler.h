// The configuration compiler: the one object that a configuration's lines
// pass through on their way into a block. It holds the line source (an open
// configuration file, read as DOS text from disk or from memory, or a lone
// line given to it), the block the lines are applied to, the number of the
// physical line read last and where findings go. The main reader and the
// list readers ask it for their next line; the key rules and list readers
// tell it what they did, and it turns that into findings with their line
// numbers: unknown lines, keys given again, sections without an end line,
// lines too long for one read, the text's encoding. Findings go nowhere
// unless a sink is given (--check, or the count of file mode), and then
// cost nothing but a test of a flag.
#ifndef CUSTOMIZER_CONFIG_COMPILER_H_
#define CUSTOMIZER_CONFIG_COMPILER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/config_block.h"
#include "customizer/config/config_findings.h"
#include "customizer/config/config_layout.h"
#include "customizer/config/config_line_source.h"
#include "customizer/config/text_encoding.h"
#include "platform/dos_text_reader.h"

namespace customizer {

// A setting line is at most this many characters; a longer line is handed
// on in pieces of this length.
inline constexpr size_t kMaxLineChars = 180;

// How a list section ended.
enum class ListEnd : uint8_t { kEndLine, kLineMaximum, kEndOfInput };

class ConfigCompiler {
 public:
  // Lines are read from `file`, open, byte for byte, and applied to `block`.
  ConfigCompiler(platform::DosTextReader& file, ConfigBlock& block, FindingSink sink = {});
  // Lines are read from `source`, as it decided to read its file.
  ConfigCompiler(ConfigLineSource& source, ConfigBlock& block, FindingSink sink = {});
  // Lines are given one at a time by take_line (the direct line, a printed
  // candidate line); no lines follow them, so a section start reads an
  // empty list.
  explicit ConfigCompiler(ConfigBlock& block, FindingSink sink = {});

  ConfigCompiler(const ConfigCompiler&) = delete;
  ConfigCompiler& operator=(const ConfigCompiler&) = delete;

  ConfigBlock& block() { return block_; }

  // --- the main reader -------------------------------------------------------

  // The next setting line of the file (its text up to its first NUL, and
  // zero bytes behind it), comments passed over; false at the end of the
  // input or on a read error (failed() tells which). The line stays valid
  // until the next call.
  bool next_setting_line(std::string_view* line);
  // A line that the caller holds (with its line feed, if any), taken as the
  // next line of the input.
  void take_line(std::string_view line);
  // A read of the file failed; error_number() is its errno.
  bool failed() const { return source_->has_file() && source_->failed(); }
  int error_number() const { return source_->has_file() ? source_->error_number() : 0; }
  // After the end of the input: completes the last line and hands on every
  // finding still held.
  void finish();

  // --- list readers ------------------------------------------------------------

  // False for lone lines: a section start then reads nothing.
  bool lines_follow() const { return source_->has_file(); }
  // Reads the section's next line into `buffer` (one read of at most its
  // size less one bytes, zero bytes behind them); `*text` is its text (up to
  // its first NUL, a final line feed kept). Returns the bytes read: 0 at the
  // end of the input or on a read error.
  size_t next_list_line(std::span<char> buffer, std::string_view* text);
  // The list reader is done with its section.
  void list_ended(ListEnd how, std::string_view end_line, int line_maximum);

  // --- rules ---------------------------------------------------------------------

  // The main line read last matched `key` of a key group (a section start
  // included).
  void key_matched(std::string_view key);
  // What a rule or a list reader did with the line read last. A kind that
  // names its key is given the key (or section start) here: `text` is then
  // not used.
  void note(FindingKind kind, std::string_view text = {}, int number = 0, int other = 0,
            std::string_view choices = {});
  // Notes a text that set_text cuts to `field` (without halving a character)
  // as `kind`, kTextCut or kProgramCut.
  void note_text_cut(Field field, std::string_view text, FindingKind kind = FindingKind::kTextCut);
  // Notes a text cut to its first `kept` bytes, whatever character the cut
  // falls in.
  void note_text_cut_at(std::string_view text, size_t kept);
  // A sink wants findings: a rule may skip work that only a finding needs.
  bool checking() const { return checking_; }

 private:
  // Who read a line: the main reader hands it to the key groups, a list
  // reader takes it as an entry line of its section.
  enum class LineReader : uint8_t { kMain, kList };

  // Reads the next line from the source into `buffer`, zero bytes behind it.
  size_t read_line(std::span<char> buffer, std::string_view* text);
  void line_read(std::string_view piece, size_t read_limit, LineReader reader);
  void add(uint32_t line, FindingKind kind, std::string_view text = {}, int number = 0,
           int other = 0, std::string_view choices = {});
  void complete_main_line();
  void complete_physical_line();

  ConfigLineSource own_source_;  // a file read byte for byte, or none
  ConfigLineSource* source_;     // without a file for lone lines
  ConfigBlock& block_;
  ConfigFindings findings_;
  bool checking_;
  bool handed_line_ = false;      // next_setting_line gave a line last
  char line_[kMaxLineChars + 1];  // the main line read last, NUL-ended
  uint32_t line_number_ = 0;      // the physical line of the piece read last
  bool line_ended_ = true;        // the piece read last ended its line
  bool continued_ = false;        // the piece read last goes on a longer line
  bool line_too_long_told_ = false;
  bool unconvertible_told_ = false;  // of the line being read
  size_t last_read_limit_ = 0;
  LineReader last_reader_ = LineReader::kMain;
  LineEncodingScan physical_encoding_;  // of the line being read
  bool physical_comment_ = false;       // the line being read is a comment
  // The main line being handled.
  bool main_pending_ = false;
  uint32_t main_line_ = 0;
  std::string main_text_;  // up to its first NUL
  bool main_continued_ = false;
  std::string_view main_key_;  // the key it matched, if any
  bool main_changed_nothing_ = false;
  bool main_explained_ = false;      // a finding already tells why no key takes it
  int lines_back_ = 0;               // a section that hit its line maximum
  std::string_view lines_back_key_;  // that section's start line
  struct KeySeen {
    std::string_view key;
    uint32_t line;
  };
  std::vector<KeySeen> keys_seen_;  // the last line on which each key took effect
};

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_COMPILER_H_
