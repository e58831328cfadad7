// What a configuration's lines are told (private to config/): the findings
// of each line with its number, made from what the line cursor read and
// what the key rules and list readers did, and handed on in line order to
// the sink. It holds the main line being handled (the key it matched, what
// its rule said), the last line on which each key took effect, and the
// findings of a section's lines until its start line can get none.
// Findings go nowhere unless a sink is given (--check, or the count of file
// mode), and then cost nothing but a test of a flag.
#ifndef CUSTOMIZER_CONFIG_DIAGNOSTICS_H_
#define CUSTOMIZER_CONFIG_DIAGNOSTICS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/config_findings.h"
#include "customizer/config/config_layout.h"

namespace customizer {

// Who read a line: the main reader hands it to the key groups, a list
// reader takes it as an entry line of its section.
enum class LineReader : uint8_t { kMain, kList };

// How a list section ended.
enum class ListEnd : uint8_t { kEndLine, kLineMaximum, kEndOfInput };

class Diagnostics {
 public:
  explicit Diagnostics(FindingSink sink) : findings_(sink), checking_(findings_.wanted()) {}
  Diagnostics(const Diagnostics&) = delete;
  Diagnostics& operator=(const Diagnostics&) = delete;

  // A sink wants findings: a rule may skip work that only a finding needs.
  bool checking() const { return checking_; }

  // --- from the line cursor ------------------------------------------------

  // The main line handled so far is done with: its own findings (an unknown
  // line, a key given again), then those its section's lines held.
  void complete_main_line();
  // Physical line `line` gave the piece read last (`continued`: not its
  // first); `reader` read it. A main reader's piece is the line the key
  // groups handle next (`text` up to its first NUL).
  void line_read(LineReader reader, uint32_t line, bool continued, std::string_view text);
  // A finding of the reading itself: the encoding, a line too long, ...
  void add(uint32_t line, FindingKind kind, std::string_view text = {}, int number = 0,
           int other = 0, std::string_view choices = {});
  // A finding already tells why no key takes the main line.
  void main_line_explained() { main_explained_ = true; }
  // After the end of the input: completes the last main line.
  void finish();

  // --- from the key rules and list readers ----------------------------------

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
  // The list reader is done with its section.
  void list_ended(ListEnd how, std::string_view end_line, int line_maximum);

 private:
  ConfigFindings findings_;
  bool checking_;
  uint32_t line_ = 0;       // the physical line of the piece read last
  bool continued_ = false;  // that piece goes on a longer line
  LineReader last_reader_ = LineReader::kMain;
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

#endif  // CUSTOMIZER_CONFIG_DIAGNOSTICS_H_
