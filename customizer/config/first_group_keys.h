// The first key group: 63 "ROX@...=" keys and five section start lines.
// apply_setting_line (setting_keys.h), which every line of the configuration
// file and the direct line go to, applies this group and then the second one.
//
// The keys are the table kFirstGroupKeys below, one row per key in the order
// in which they are tried (the row's shape is key_rules.h's KeyRow). Nothing
// outside a row's fields changes when its key matches, but for a section
// start row's list, which writes the list's fields.
#ifndef CUSTOMIZER_FIRST_GROUP_KEYS_H_
#define CUSTOMIZER_FIRST_GROUP_KEYS_H_

#include <array>
#include <string_view>

#include "customizer/config/config_block.h"
#include "customizer/config/key_rules.h"

namespace customizer {

// The rows are written in a lambda so that the enumerators can be named bare
// without being brought into the namespace.
inline constexpr auto kFirstGroupKeys = [] {
  using enum ValueForm;
  using enum KeyRule;
  using enum Field;
  using enum List;
  // clang-format off
  return std::to_array<KeyRow>({
      // key, value form, rule, low, high, fallback, fields, list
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
      {"[STARTCOMMAND]",         kNone,       kListSection, 0, 0, 0, writes(), kCommand},
      {"ROX@QUERYENDPAGER=",     kChoiceWord, kYesNo,          0, 0, 0, writes(QUERYENDPAGER)},
      {"ROX@QUERYENDSELECTOR=",  kChoiceWord, kYesNo,          0, 0, 0, writes(QUERYENDSELECTOR)},
      {"ROX@TIMER=",             kChoiceWord, kYesNo,          0, 0, 0, writes(TIMER)},
      {"ROX@INDEX=",             kChoiceWord, kYesNo,          0, 0, 0, writes(INDEX)},
      {"[STARTAUTOEXTENT]",      kNone,       kListSection, 0, 0, 0, writes(), kAutoExtent},
      {"[STARTWILDCARD]",        kNone,       kListSection, 0, 0, 0, writes(), kWildcard},
      {"[STARTINDEX]",           kNone,       kListSection, 0, 0, 0, writes(), kIndex},
      {"ROX@VRAMMODE=",          kNumber,     kZeroStoresOne,  0, 0, 0, writes(VRAMMODE)},
      {"ROX@CUTFILENAME=",       kRestOfLine, kCutFileName,    0, 0, 0, writes(CUTFILENAME)},
      {"ROX@CUTFILECHAR=",       kWord,       kCutFileChar,    0, 0, 0, writes(CUTFILECHAR, cutfilechar_set)},
      {"ROX@CUTFILEMODE=",       kNumber,     kRange,          1, 3, 3, writes(CUTFILEMODE)},
      {"[StartCutAfterCommand]", kNone,       kListSection, 0, 0, 0, writes(), kCutAfterCommand},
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
  });
  // clang-format on
}();
// std::to_array takes its length from the rows themselves, so a row lost or doubled in an edit
// would still compile; 63 keys and 5 section starts make 68. A new row needs this number raised
// and the count at the top of the header with it. The order in which rows are tried does not
// decide between similar names: a key runs up to and including its "=" or "]", so "ROX@TAB=" is no
// beginning of "ROX@TABMODE=" and neither can take the other's line.
static_assert(kFirstGroupKeys.size() == 68);
// Worked out while compiling, since the table is constexpr, so a refused row stops the build. The
// number columns depend on the rule. Under kRange they are the lowest and highest number accepted
// and the value stored for others; under kAcceptedText, 1 and 12 are lengths. kSignedChoice uses
// the last column alone: 3 is stored as 3 or -3. A fallback may be in stored form or in the form
// the user writes: TEXTCOLOR=16 stores the 6 as it stands, while SCROLLSPEED=11 acts as 10 and
// stores 9.
static_assert(rows_fit_rules(kFirstGroupKeys));

}  // namespace customizer

#endif  // CUSTOMIZER_FIRST_GROUP_KEYS_H_
