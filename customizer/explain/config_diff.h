// What a patch would change: the block an executable holds now against the
// block a patch would write, told key by key in the lines `--show` prints,
// for the dry run that checks whether an executable is up to date with its
// configuration file before anything is written.
//
// The report is text with LF line ends, in this order:
//
//   ROX@TAB=8 -> ROX@TAB=4
//     a key whose setting would change: the line --show prints for it now,
//     " -> ", the line it would print after the patch, in the file's bytes.
//     Of a key --show prints in several lines (a text that still keeps bytes
//     of an earlier, longer one behind its end), the last line, the one that
//     sets the value, stands for it; a key --show prints no line for (the
//     value only the built-in block holds) stands as the comment line --show
//     prints in its place (";ROX@EDITOR= (built in: no line writes this
//     value)"). Keys in the order of the key tables.
//   [STARTCOMMAND]
//   -List=LS -l
//   +List=LS -la
//   [ENDCOMMAND]
//     a list whose entries would change: its start line, the entries that
//     would go ("-" and the entry) and come ("+" and the entry) as the
//     shortest edit of the entries --show prints for it (the section that
//     is read last), its end line. Lists in the order of the key tables.
//   ;!reserved_000B 00 -> ;!reserved_000B 5A
//     each field or slot whose bytes would change where no line above tells
//     it: bytes no line writes (--show names them in ";!" lines), and bytes
//     of a key or list whose setting stays (behind a text's end, slots
//     beyond a list's count, what TABMODE=2 leaves): --show's ";!" line for
//     it now, " -> ", the one after. A key or list told above accounts for
//     all its fields' bytes but those --show names in ";!" lines.
//   ; time stamp 2024-05-01 10:00:00 (-d22689 -t20480) -> 1994-10-01 12:00:00 (-d7489 -t24576)
//     last, the executable's date and time now and the one the patch would
//     set, each the date it means and its DOS words as -d and -t take them;
//     "; time stamp 1994-10-01 12:00:00 (-d7489 -t24576), unchanged" when
//     they are alike.
//
// When the blocks are alike the report is one comment line saying so, then
// the time stamp's line. Comment lines (";" and a blank) carry the words, in
// the form asked for; a script can skip them.
#ifndef CUSTOMIZER_CONFIG_DIFF_H_
#define CUSTOMIZER_CONFIG_DIFF_H_

#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/explain/japanese_text.h"
#include "platform/dos_time.h"

namespace customizer {

// Separates the line now from the line after a change.
inline constexpr std::string_view kChangeArrow = " -> ";

struct ConfigChanges {
  bool differs = false;  // some byte of the two blocks differs
  std::string lines;     // the key, list and ";!" lines above; empty when !differs
};

// The settings that would change from `now` to `after`.
ConfigChanges config_changes(const ConfigBlock& now, const ConfigBlock& after);

// A time stamp as the report tells it: the date and time the words mean and
// the words as -d and -t take them, "1994-10-01 12:00:00 (-d7489 -t24576)".
std::string stamp_text(platform::DosStamp stamp);

// The time stamp's line (LF at its end).
std::string stamp_change_line(platform::DosStamp now, platform::DosStamp after, ReferenceForm form);

struct DryRunReport {
  bool block_changes = false;  // the blocks differ
  bool stamp_changes = false;  // the time stamps differ
  std::string text;            // the whole report
};

// The report of a patch that would turn `now` into `after` and the
// executable's time stamp `stamp_now` into `stamp_after`.
DryRunReport dry_run_report(const ConfigBlock& now, const ConfigBlock& after,
                            platform::DosStamp stamp_now, platform::DosStamp stamp_after,
                            ReferenceForm form);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_DIFF_H_
