// The first key group: the setting-line handler that every line of the
// configuration file, and the direct line, goes to. It knows 63 "ROX@...="
// keys and five section start lines, and hands every line on to the second
// group when it is done.
//
// The keys are the table kFirstGroupKeys below, one row per key in the order
// in which they are tried: the key text, how its value is read, the rule that
// stores it and the block fields that the rule may write. Nothing outside a
// row's fields changes when its key matches (a section start row's list
// reader writes its list as well).
#ifndef CUSTOMIZER_FIRST_GROUP_KEYS_H_
#define CUSTOMIZER_FIRST_GROUP_KEYS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "customizer/config_block.h"
#include "customizer/field_list.h"
#include "customizer/list_sections.h"
#include "platform/dos_text_reader.h"

namespace customizer {

// How a key's value (the bytes right after the key) is read.
enum class ValueForm : uint8_t {
  kNone,               // a section start: nothing after it counts
  kNumber,             // a signed 16-bit number; no number, no change
  kWord,               // the first word
  kTwoWords,           // the first word and the word after it
  kRestOfLine,         // all of the value but a final line feed
  kRestOfLineAndWord,  // the rest of the line and its first word
  kChoiceWord,         // the first word, compared with fixed choices
};

// What a row does with its value. Number rules first bring the number into
// low..high, storing fallback for any other number.
enum class KeyRule : uint8_t {
  kRange,                   // the number in range, else the fallback
  kRangeLessOne,            // the number in range less one, else the fallback
  kKilobytes,               // as kRange, times 1024 in 32 bits
  kSignedChoice,            // 2 stores -fallback, any other number the fallback
  kZeroStoresOne,           // 0 stores 1; any other number changes nothing
  kScrollSpeed,             // the number less one indexes the scroll delay table
  kTabWidth,                // 1, 2, 4 or 8 with its shift, else the fallback's
  kTabMode,                 // as kRange; a stored 2 also sets the tab marks
  kColourGroup,             // colour 1-7 plus 8 times the group, else fallback
  kMouseSpeed,              // the number in range picks a pair of the speed table
  kYesNo,                   // YES stores 1, NO stores 0, other words nothing
  kBlinkReverse,            // BLINK stores 1, REVERSE stores 0, other words nothing
  kRightButton,             // first character 1, 2 or 3, anything else 0
  kCommandAndProgram,       // command text, program name, flag
  kTreeCommand,             // command text, flag
  kBinaryEditor,            // two words joined by one blank, flag
  kEditTopLine,             // a word replaces the text; flag
  kAcceptedText,            // a text of low..high characters, and the flag
  kCutFileName,             // empty clears the field, longer is cut
  kCutFileChar,             // empty clears, up to the field's width is taken
  kCommandSection,          // clears the count, reads the command list
  kCutAfterCommandSection,  // clears the count, reads the cut-after list
  kAutoExtentSection,       // reads the auto-extent list
  kWildcardSection,         // reads the wildcard list
  kIndexSection,            // reads the index list
};

struct KeyRow {
  std::string_view key;  // the line's first bytes, "=" or "]" included
  ValueForm form;        // how the value is read
  KeyRule rule;          // what is stored
  int16_t low;           // numbers (or text lengths) low..high are taken
  int16_t high;
  int16_t fallback;  // stored for a number outside low..high
  FieldList fields;  // every field the rule may write
};

namespace key_table {
using enum ValueForm;
using enum KeyRule;
using enum Field;

// clang-format off
inline constexpr KeyRow kRows[] = {
    // key, value form, rule, low, high, fallback, fields
    {"ROX@EDITOR=",            kRestOfLineAndWord, kCommandAndProgram, 0, 0, 0, writes(EDITOR, editor_program, editor_set)},
    {"ROX@FileOpenNumber=",    kNumber,     kRange,          1, INT16_MAX, 1, writes(FileOpenNumber)},
    {"ROX@BINARYEDIT=",        kTwoWords,   kBinaryEditor,   0, 0, 0, writes(BINARYEDIT, binaryedit_set)},
    {"ROX@EDITTOPLINE=",       kWord,       kEditTopLine,    0, 0, 0, writes(EDITTOPLINE, edittopline_set)},
    {"ROX@SCROLLSPEED=",       kNumber,     kScrollSpeed,    1, 10, 10, writes(SCROLLSPEED, scroll_delay)},
    {"ROX@DEFAULTSEARCH=",     kNumber,     kRange,          0, 3, 1, writes(DEFAULTSEARCH)},
    {"ROX@SEARCHMODE=",        kNumber,     kRange,          1, 2, 1, writes(SEARCHMODE)},
    {"ROX@SEARCHTAGFILE=",     kChoiceWord, kYesNo,          0, 0, 0, writes(SEARCHTAGFILE)},
    {"ROX@TAGFILEPATH=",       kChoiceWord, kYesNo,          0, 0, 0, writes(TAGFILEPATH)},
    {"ROX@TAGFILEOUTPUT=",     kNumber,     kRange,          1, 2, 1, writes(TAGFILEOUTPUT)},
    {"ROX@TAGFILENAME=",       kRestOfLine, kAcceptedText,   1, 12, 0, writes(TAGFILENAME, tagfilename_set)},
    {"ROX@SEARCHFILE=",        kNumber,     kSignedChoice,   0, 0, 1, writes(SEARCHFILE)},
    {"ROX@MARKFILE=",          kNumber,     kSignedChoice,   0, 0, 2, writes(MARKFILE)},
    {"ROX@CMDLOG=",            kNumber,     kSignedChoice,   0, 0, 3, writes(CMDLOG)},
    {"ROX@COMMANDMODE=",       kNumber,     kRange,          1, 2, 1, writes(COMMANDMODE)},
    {"ROX@TAB=",               kNumber,     kTabWidth,       0, 0, 4, writes(TAB, tab_shift)},
    {"ROX@TABMODE=",           kNumber,     kTabMode,        0, 2, 0, writes(TABMODE, tab_marks)},
    {"ROX@TABCOLOR=",          kNumber,     kRange,          1, 15, 1, writes(TABCOLOR)},
    {"ROX@CRCOLOR=",           kNumber,     kRange,          1, 15, 5, writes(CRCOLOR)},
    {"ROX@TEXTCOLOR=",         kNumber,     kRangeLessOne,   1, 15, 6, writes(TEXTCOLOR)},
    {"ROX@MOKUJIREADCOLOR=",   kNumber,     kColourGroup,    1, 23, 5, writes(MOKUJIREADCOLOR, mokujireadcolor_group)},
    {"ROX@SEARCHREADCOLOR=",   kNumber,     kColourGroup,    1, 23, 5, writes(SEARCHREADCOLOR, searchreadcolor_group)},
    {"ROX@MOUSE=",             kChoiceWord, kYesNo,          0, 0, 0, writes(MOUSE)},
    {"ROX@MOUSESPEED=",        kNumber,     kMouseSpeed,     1, 5, 3, writes(MOUSESPEED)},
    {"ROX@MOUSEPOS=",          kNumber,     kRange,          0, 2, 0, writes(MOUSEPOS)},
    {"ROX@MOUSECOLOR=",        kNumber,     kRange,          1, 7, 6, writes(MOUSECOLOR)},
    {"ROX@RIGHTBUTTON=",       kChoiceWord, kRightButton,    0, 0, 0, writes(RIGHTBUTTON)},
    {"ROX@FUNCTIONACTION=",    kChoiceWord, kBlinkReverse,   0, 0, 0, writes(FUNCTIONACTION)},
    {"ROX@OPTIONACTION=",      kChoiceWord, kBlinkReverse,   0, 0, 0, writes(OPTIONACTION)},
    {"[STARTCOMMAND]",         kNone,       kCommandSection, 0, 0, 0, writes(command_count)},
    {"ROX@QUERYENDPAGER=",     kChoiceWord, kYesNo,          0, 0, 0, writes(QUERYENDPAGER)},
    {"ROX@QUERYENDSELECTOR=",  kChoiceWord, kYesNo,          0, 0, 0, writes(QUERYENDSELECTOR)},
    {"ROX@TIMER=",             kChoiceWord, kYesNo,          0, 0, 0, writes(TIMER)},
    {"ROX@INDEX=",             kChoiceWord, kYesNo,          0, 0, 0, writes(INDEX)},
    {"[STARTAUTOEXTENT]",      kNone,       kAutoExtentSection, 0, 0, 0, writes()},
    {"[STARTWILDCARD]",        kNone,       kWildcardSection, 0, 0, 0, writes()},
    {"[STARTINDEX]",           kNone,       kIndexSection,   0, 0, 0, writes()},
    {"ROX@VRAMMODE=",          kNumber,     kZeroStoresOne,  0, 0, 0, writes(VRAMMODE)},
    {"ROX@CUTFILENAME=",       kRestOfLine, kCutFileName,    0, 0, 0, writes(CUTFILENAME)},
    {"ROX@CUTFILECHAR=",       kWord,       kCutFileChar,    0, 0, 0, writes(CUTFILECHAR, cutfilechar_set)},
    {"ROX@CUTFILEMODE=",       kNumber,     kRange,          1, 3, 3, writes(CUTFILEMODE)},
    {"[StartCutAfterCommand]", kNone,       kCutAfterCommandSection, 0, 0, 0, writes(cut_after_command_count)},
    {"ROX@CUTFILEINPUT=",      kNumber,     kRange,          0, 1, 0, writes(CUTFILEINPUT)},
    {"ROX@CUTMOUSEPOS=",       kNumber,     kRange,          0, 1, 0, writes(CUTMOUSEPOS)},
    {"ROX@InsertMode=",        kNumber,     kRange,          0, 1, 1, writes(InsertMode)},
    {"ROX@DisplayEditString=", kNumber,     kRange,          0, 1, 0, writes(DisplayEditString)},
    {"ROX@SortCondition=",     kNumber,     kRange,          0, 4, 0, writes(SortCondition)},
    {"ROX@OrderCondition=",    kNumber,     kRange,          1, 2, 1, writes(OrderCondition)},
    {"ROX@OneMatchFile=",      kNumber,     kRange,          1, 2, 1, writes(OneMatchFile)},
    {"ROX@PagerReturnKey=",    kNumber,     kRange,          0, 1, 1, writes(PagerReturnKey)},
    {"ROX@DispSystemHidden=",  kNumber,     kRange,          0, 1, 0, writes(DispSystemHidden)},
    {"ROX@Color_NORMAL=",      kNumber,     kRange,          1, 7, 6, writes(Color_NORMAL)},
    {"ROX@Color_READONLY=",    kNumber,     kRange,          1, 7, 4, writes(Color_READONLY)},
    {"ROX@Color_HIDDEN=",      kNumber,     kRange,          1, 7, 1, writes(Color_HIDDEN)},
    {"ROX@Color_SYSTEM=",      kNumber,     kRange,          1, 7, 3, writes(Color_SYSTEM)},
    {"ROX@Color_DIR=",         kNumber,     kRange,          1, 7, 5, writes(Color_DIR)},
    {"ROX@Color_LZH=",         kNumber,     kRange,          1, 7, 7, writes(Color_LZH)},
    {"ROX@OASYSBINtoTEXT=",    kRestOfLineAndWord, kCommandAndProgram, 0, 0, 0, writes(OASYSBINtoTEXT, oasysbintotext_program, oasysbintotext_set)},
    {"ROX@ExternalTreeCommand=", kRestOfLineAndWord, kTreeCommand, 0, 0, 0, writes(ExternalTreeCommand, externaltreecommand_set)},
    {"ROX@FMouseRow=",         kNumber,     kRange,          1, 25, 13, writes(FMouseRow)},
    {"ROX@FMouseCol=",         kNumber,     kRange,          1, 79, 50, writes(FMouseCol)},
    {"ROX@CursorMove=",        kNumber,     kRange,          0, 1, 1, writes(CursorMove)},
    {"ROX@MaxTextRead=",       kNumber,     kRange,          0, 6144, 6144, writes(MaxTextRead)},
    {"ROX@MaxBinaryRead=",     kNumber,     kKilobytes,      0, 96, 96, writes(MaxBinaryRead)},
    {"ROX@FkeyReserve=",       kNumber,     kRange,          0, 1, 1, writes(FkeyReserve)},
    {"ROX@CMDLogDIR=",         kRestOfLine, kAcceptedText,   1, 64, 0, writes(CMDLogDIR, cmdlogdir_set)},
    {"ROX@WILDCARDMODE=",      kNumber,     kRange,          1, 2, 1, writes(WILDCARDMODE)},
    {"ROX@CHGDRIVEMODE=",      kNumber,     kRange,          1, 2, 1, writes(CHGDRIVEMODE)},
};
// clang-format on

}  // namespace key_table

inline constexpr std::span<const KeyRow> kFirstGroupKeys = key_table::kRows;

// The fields that `row`'s rule may write.
constexpr const FieldList& key_fields(const KeyRow& row) { return row.fields; }

// The list that a section start row reads, or null for a key row.
constexpr const ListSection* list_read_by(const KeyRow& row) {
  switch (row.rule) {
    case KeyRule::kCommandSection:
      return &command_section(CommandListKind::kCommand);
    case KeyRule::kCutAfterCommandSection:
      return &command_section(CommandListKind::kCutAfterCommand);
    case KeyRule::kAutoExtentSection:
      return &extent_section(ExtentListKind::kAutoExtent);
    case KeyRule::kWildcardSection:
      return &extent_section(ExtentListKind::kWildcard);
    case KeyRule::kIndexSection:
      return &index_section();
    default:
      return nullptr;
  }
}

// The signature of both key groups' handlers.
using SettingLineHandler = void (*)(std::string_view line, platform::DosTextReader* config_file,
                                    ConfigBlock& block);

// Applies one setting line (bytes up to its first NUL, normally ending in a
// line feed) to `block`, then hands it to the second group. A section start
// line has its list read from `config_file`, the open configuration file, or
// from nothing when it is null (a direct line). Never fails: bad values store
// fallbacks or nothing.
void apply_setting_line(std::string_view line, platform::DosTextReader* config_file,
                        ConfigBlock& block);

// True when some key or section start line of either group would take
// `line` (bytes up to its first NUL), matched as the two groups match it. A
// line for which this is false changes nothing in any block.
bool line_has_key(std::string_view line);

// apply_setting_line with its last step named: `next` gets the line once
// this group is done with it.
void apply_setting_line_then(std::string_view line, platform::DosTextReader* config_file,
                             SettingLineHandler next, ConfigBlock& block);

}  // namespace customizer

#endif  // CUSTOMIZER_FIRST_GROUP_KEYS_H_
