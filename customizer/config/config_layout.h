// The viewer's configuration block: 8240 bytes that the viewer executable
// carries inside itself, found by the label at its start. This header is the
// one description of its layout; every reader and writer of the block walks
// kFieldLayout below.
//
//   0x0000  label "ＣＦＧ情報" NUL     11 bytes
//   0x000B  reserved                    1
//   0x000C  VRAMMODE ... QUERYENDSELECTOR   settings of the pager, editor, mouse
//   0x00EC  command list                15 x (82-byte text, 26-byte label)
//   0x0744  INDEX, index list           20 x (182-byte definition, 26-byte label)
//   0x178A  ... auto-extent list, cut-file settings, cut-after command list,
//           wildcard list, file-selector colours, read limits
//   0x1E56  second-group settings, COLOREXTENT, ExtKeywordColorPos
//   0x1E82  auto-extent command list    10 x (6-byte extension, 30-byte text)
//   0x1FEE  SingleClickMode
//   0x1FF0  reserved                    64, to 0x202F
//
// int16 and int32 are little-endian (an int32 is its low word, then its high
// word); text fields are Shift-JIS bytes ended by a NUL when shorter than the
// field. Nothing lies between the fields.
#ifndef CUSTOMIZER_CONFIG_LAYOUT_H_
#define CUSTOMIZER_CONFIG_LAYOUT_H_

#include <cstddef>
#include <cstdint>

namespace customizer {

inline constexpr size_t kConfigBlockSize = 8240;
inline constexpr size_t kLabelSize = 11;

// One per field of the block, in the order of their offsets. A field that a
// key sets bears the key's own spelling.
enum class Field : uint8_t {
  label,
  reserved_000B,
  VRAMMODE,
  editor_program,
  EDITOR,
  editor_set,
  BINARYEDIT,
  binaryedit_set,
  EDITTOPLINE,
  edittopline_set,
  DisplayEditString,
  DEFAULTSEARCH,
  SEARCHMODE,
  SEARCHREADCOLOR,
  searchreadcolor_group,
  SEARCHTAGFILE,
  TAGFILEPATH,
  tagfilename_set,
  TAGFILEOUTPUT,
  TAGFILENAME,
  SEARCHFILE,
  MARKFILE,
  CMDLOG,
  COMMANDMODE,
  TAB,
  TABMODE,
  tab_marks,
  TABCOLOR,
  tab_shift,
  MOUSE,
  MOUSESPEED,
  MOUSEPOS,
  MOUSECOLOR,
  FMouseRow,
  FMouseCol,
  RIGHTBUTTON,
  FUNCTIONACTION,
  OPTIONACTION,
  InsertMode,
  SCROLLSPEED,
  scroll_delay,
  TEXTCOLOR,
  CRCOLOR,
  TIMER,
  QUERYENDPAGER,
  QUERYENDSELECTOR,
  command_set,
  command_text,
  command_label,
  command_count,
  INDEX,
  index_set,
  index_definition,
  index_label,
  index_count,
  MOKUJIREADCOLOR,
  mokujireadcolor_group,
  OASYSBINtoTEXT,
  oasysbintotext_program,
  oasysbintotext_set,
  ExternalTreeCommand,
  externaltreecommand_set,
  auto_extent_set,
  auto_extent_ext,
  auto_extent_number,
  auto_extent_count,
  CUTFILENAME,
  CUTFILECHAR,
  cutfilechar_set,
  CUTFILEMODE,
  cut_after_command_text,
  cut_after_command_label,
  cut_after_command_count,
  cut_after_command_set,
  CUTMOUSEPOS,
  CUTFILEINPUT,
  SortCondition,
  OrderCondition,
  default_wildcard,
  OneMatchFile,
  PagerReturnKey,
  CursorMove,
  Color_NORMAL,
  Color_READONLY,
  Color_HIDDEN,
  Color_SYSTEM,
  Color_DIR,
  Color_LZH,
  DispSystemHidden,
  FileOpenNumber,
  MaxBinaryRead,
  MaxTextRead,
  FkeyReserve,
  CMDLogDIR,
  cmdlogdir_set,
  wildcard_pattern,
  wildcard_order,
  wildcard_set,
  wildcard_count,
  WILDCARDMODE,
  WILDAUTO,
  CHGDRIVEMODE,
  HELP,
  zMBAT,
  CSOURCECOLOR,
  CKEYWORDCOLOR,
  CCOMMENTCOLOR,
  BinaryDispLine,
  color_extent_count,
  COLOREXTENT,
  reserved_1E75,
  ExtKeywordColorYN,
  ExtKeywordColor,
  ext_keyword_color_pos_count,
  ExtKeywordColorPos,
  auto_extent_command_set,
  auto_extent_command_ext,
  auto_extent_command_text,
  auto_extent_command_count,
  SingleClickMode,
  reserved_1FF0,
  kCount
};

enum class FieldType : uint8_t {
  kBytes,  // raw bytes (label, tab marks, reserved)
  kInt16,  // signed, little-endian
  kInt32,  // signed, little-endian
  kUint8,  // one byte
  kText,   // Shift-JIS text, NUL-terminated when shorter than the slot
};

struct FieldRow {
  Field field;                // must equal the row's index in kFieldLayout
  uint16_t offset;            // of slot 0, from the first byte of the label
  uint16_t width;             // bytes of one slot
  uint16_t slots;             // 1 for a single value, m for an m-slot table
  FieldType type;             // how a slot is encoded
  int32_t builtin_number;     // built-in value of every slot of a number field
  const char* builtin_bytes;  // built-in bytes of slot 0 of a text or byte field, or none
  const char* name;           // for messages of tests and tools
};

// The layout and the built-in defaults, complete, in the order of the offsets.
// Every byte that no row gives a built-in value is 0.
inline constexpr FieldRow kFieldLayout[] = {
    // field, offset, width, slots, type, built-in number, built-in bytes, name
    {Field::label, 0x0000, 11, 1, FieldType::kBytes, 0, "\x82\x62\x82\x65\x82\x66\x8F\xEE\x95\xF1",
     "label"},  // ＣＦＧ情報
    {Field::reserved_000B, 0x000B, 1, 1, FieldType::kBytes, 0, nullptr, "reserved_000B"},
    {Field::VRAMMODE, 0x000C, 2, 1, FieldType::kInt16, 0, nullptr, "VRAMMODE"},
    {Field::editor_program, 0x000E, 10, 1, FieldType::kText, 0, "!RED", "editor_program"},
    {Field::EDITOR, 0x0018, 82, 1, FieldType::kText, 0, "!RED", "EDITOR"},
    {Field::editor_set, 0x006A, 2, 1, FieldType::kInt16, 0, nullptr, "editor_set"},
    {Field::BINARYEDIT, 0x006C, 16, 1, FieldType::kText, 0, "RED -s", "BINARYEDIT"},
    {Field::binaryedit_set, 0x007C, 2, 1, FieldType::kInt16, 1, nullptr, "binaryedit_set"},
    {Field::EDITTOPLINE, 0x007E, 10, 1, FieldType::kText, 0, "-", "EDITTOPLINE"},
    {Field::edittopline_set, 0x0088, 2, 1, FieldType::kInt16, 1, nullptr, "edittopline_set"},
    {Field::DisplayEditString, 0x008A, 2, 1, FieldType::kInt16, 0, nullptr, "DisplayEditString"},
    {Field::DEFAULTSEARCH, 0x008C, 2, 1, FieldType::kInt16, 1, nullptr, "DEFAULTSEARCH"},
    {Field::SEARCHMODE, 0x008E, 2, 1, FieldType::kInt16, 1, nullptr, "SEARCHMODE"},
    {Field::SEARCHREADCOLOR, 0x0090, 2, 1, FieldType::kInt16, 6, nullptr, "SEARCHREADCOLOR"},
    {Field::searchreadcolor_group, 0x0092, 2, 1, FieldType::kInt16, 0, nullptr,
     "searchreadcolor_group"},
    {Field::SEARCHTAGFILE, 0x0094, 2, 1, FieldType::kInt16, 0, nullptr, "SEARCHTAGFILE"},
    {Field::TAGFILEPATH, 0x0096, 2, 1, FieldType::kInt16, 1, nullptr, "TAGFILEPATH"},
    {Field::tagfilename_set, 0x0098, 2, 1, FieldType::kInt16, 0, nullptr, "tagfilename_set"},
    {Field::TAGFILEOUTPUT, 0x009A, 2, 1, FieldType::kInt16, 1, nullptr, "TAGFILEOUTPUT"},
    {Field::TAGFILENAME, 0x009C, 24, 1, FieldType::kText, 0, nullptr, "TAGFILENAME"},
    {Field::SEARCHFILE, 0x00B4, 2, 1, FieldType::kInt16, 1, nullptr, "SEARCHFILE"},
    {Field::MARKFILE, 0x00B6, 2, 1, FieldType::kInt16, 2, nullptr, "MARKFILE"},
    {Field::CMDLOG, 0x00B8, 2, 1, FieldType::kInt16, 3, nullptr, "CMDLOG"},
    {Field::COMMANDMODE, 0x00BA, 2, 1, FieldType::kInt16, 1, nullptr, "COMMANDMODE"},
    {Field::TAB, 0x00BC, 2, 1, FieldType::kInt16, 4, nullptr, "TAB"},
    {Field::TABMODE, 0x00BE, 2, 1, FieldType::kInt16, 1, nullptr, "TABMODE"},
    {Field::tab_marks, 0x00C0, 1, 2, FieldType::kBytes, 0, "\x83\x2E", "tab_marks"},
    {Field::TABCOLOR, 0x00C2, 2, 1, FieldType::kInt16, 1, nullptr, "TABCOLOR"},
    {Field::tab_shift, 0x00C4, 2, 1, FieldType::kInt16, 2, nullptr, "tab_shift"},
    {Field::MOUSE, 0x00C6, 2, 1, FieldType::kInt16, 0, nullptr, "MOUSE"},
    {Field::MOUSESPEED, 0x00C8, 2, 2, FieldType::kInt16, 8, nullptr, "MOUSESPEED"},
    {Field::MOUSEPOS, 0x00CC, 2, 1, FieldType::kInt16, 0, nullptr, "MOUSEPOS"},
    {Field::MOUSECOLOR, 0x00CE, 2, 1, FieldType::kInt16, 6, nullptr, "MOUSECOLOR"},
    {Field::FMouseRow, 0x00D0, 2, 1, FieldType::kInt16, 13, nullptr, "FMouseRow"},
    {Field::FMouseCol, 0x00D2, 2, 1, FieldType::kInt16, 50, nullptr, "FMouseCol"},
    {Field::RIGHTBUTTON, 0x00D4, 2, 1, FieldType::kInt16, 3, nullptr, "RIGHTBUTTON"},
    {Field::FUNCTIONACTION, 0x00D6, 2, 1, FieldType::kInt16, 0, nullptr, "FUNCTIONACTION"},
    {Field::OPTIONACTION, 0x00D8, 2, 1, FieldType::kInt16, 0, nullptr, "OPTIONACTION"},
    {Field::InsertMode, 0x00DA, 2, 1, FieldType::kInt16, 1, nullptr, "InsertMode"},
    {Field::SCROLLSPEED, 0x00DC, 2, 1, FieldType::kInt16, 9, nullptr, "SCROLLSPEED"},
    {Field::scroll_delay, 0x00DE, 4, 1, FieldType::kInt32, 0, nullptr, "scroll_delay"},
    {Field::TEXTCOLOR, 0x00E2, 2, 1, FieldType::kInt16, 6, nullptr, "TEXTCOLOR"},
    {Field::CRCOLOR, 0x00E4, 2, 1, FieldType::kInt16, 5, nullptr, "CRCOLOR"},
    {Field::TIMER, 0x00E6, 2, 1, FieldType::kInt16, 1, nullptr, "TIMER"},
    {Field::QUERYENDPAGER, 0x00E8, 2, 1, FieldType::kInt16, 1, nullptr, "QUERYENDPAGER"},
    {Field::QUERYENDSELECTOR, 0x00EA, 2, 1, FieldType::kInt16, 1, nullptr, "QUERYENDSELECTOR"},
    {Field::command_set, 0x00EC, 2, 1, FieldType::kInt16, 0, nullptr, "command_set"},
    {Field::command_text, 0x00EE, 82, 15, FieldType::kText, 0, nullptr, "command_text"},
    {Field::command_label, 0x05BC, 26, 15, FieldType::kText, 0, nullptr, "command_label"},
    {Field::command_count, 0x0742, 2, 1, FieldType::kInt16, 0, nullptr, "command_count"},
    {Field::INDEX, 0x0744, 2, 1, FieldType::kInt16, 0, nullptr, "INDEX"},
    {Field::index_set, 0x0746, 2, 1, FieldType::kInt16, 0, nullptr, "index_set"},
    {Field::index_definition, 0x0748, 182, 20, FieldType::kText, 0, nullptr, "index_definition"},
    {Field::index_label, 0x1580, 26, 20, FieldType::kText, 0, nullptr, "index_label"},
    {Field::index_count, 0x1788, 2, 1, FieldType::kInt16, 0, nullptr, "index_count"},
    {Field::MOKUJIREADCOLOR, 0x178A, 2, 1, FieldType::kInt16, 6, nullptr, "MOKUJIREADCOLOR"},
    {Field::mokujireadcolor_group, 0x178C, 2, 1, FieldType::kInt16, 0, nullptr,
     "mokujireadcolor_group"},
    {Field::OASYSBINtoTEXT, 0x178E, 16, 1, FieldType::kText, 0, "LODE -CJ", "OASYSBINtoTEXT"},
    {Field::oasysbintotext_program, 0x179E, 10, 1, FieldType::kText, 0, "LODE",
     "oasysbintotext_program"},
    {Field::oasysbintotext_set, 0x17A8, 2, 1, FieldType::kInt16, 0, nullptr, "oasysbintotext_set"},
    {Field::ExternalTreeCommand, 0x17AA, 24, 1, FieldType::kText, 0, nullptr,
     "ExternalTreeCommand"},
    {Field::externaltreecommand_set, 0x17C2, 2, 1, FieldType::kInt16, 0, nullptr,
     "externaltreecommand_set"},
    {Field::auto_extent_set, 0x17C4, 2, 1, FieldType::kInt16, 0, nullptr, "auto_extent_set"},
    {Field::auto_extent_ext, 0x17C6, 4, 10, FieldType::kText, 0, nullptr, "auto_extent_ext"},
    {Field::auto_extent_number, 0x17EE, 2, 10, FieldType::kInt16, 0, nullptr, "auto_extent_number"},
    {Field::auto_extent_count, 0x1802, 2, 1, FieldType::kInt16, 0, nullptr, "auto_extent_count"},
    {Field::CUTFILENAME, 0x1804, 34, 1, FieldType::kText, 0, nullptr, "CUTFILENAME"},
    {Field::CUTFILECHAR, 0x1826, 16, 1, FieldType::kText, 0, nullptr, "CUTFILECHAR"},
    {Field::cutfilechar_set, 0x1836, 2, 1, FieldType::kInt16, 0, nullptr, "cutfilechar_set"},
    {Field::CUTFILEMODE, 0x1838, 2, 1, FieldType::kInt16, 3, nullptr, "CUTFILEMODE"},
    {Field::cut_after_command_text, 0x183A, 82, 10, FieldType::kText, 0, nullptr,
     "cut_after_command_text"},
    {Field::cut_after_command_label, 0x1B6E, 26, 10, FieldType::kText, 0, nullptr,
     "cut_after_command_label"},
    {Field::cut_after_command_count, 0x1C72, 2, 1, FieldType::kInt16, 0, nullptr,
     "cut_after_command_count"},
    {Field::cut_after_command_set, 0x1C74, 2, 1, FieldType::kInt16, 0, nullptr,
     "cut_after_command_set"},
    {Field::CUTMOUSEPOS, 0x1C76, 2, 1, FieldType::kInt16, 0, nullptr, "CUTMOUSEPOS"},
    {Field::CUTFILEINPUT, 0x1C78, 2, 1, FieldType::kInt16, 0, nullptr, "CUTFILEINPUT"},
    {Field::SortCondition, 0x1C7A, 2, 1, FieldType::kInt16, 0, nullptr, "SortCondition"},
    {Field::OrderCondition, 0x1C7C, 2, 1, FieldType::kInt16, 1, nullptr, "OrderCondition"},
    {Field::default_wildcard, 0x1C7E, 14, 1, FieldType::kText, 0, "*.*", "default_wildcard"},
    {Field::OneMatchFile, 0x1C8C, 2, 1, FieldType::kInt16, 1, nullptr, "OneMatchFile"},
    {Field::PagerReturnKey, 0x1C8E, 2, 1, FieldType::kInt16, 1, nullptr, "PagerReturnKey"},
    {Field::CursorMove, 0x1C90, 2, 1, FieldType::kInt16, 1, nullptr, "CursorMove"},
    {Field::Color_NORMAL, 0x1C92, 1, 1, FieldType::kUint8, 6, nullptr, "Color_NORMAL"},
    {Field::Color_READONLY, 0x1C93, 1, 1, FieldType::kUint8, 4, nullptr, "Color_READONLY"},
    {Field::Color_HIDDEN, 0x1C94, 1, 1, FieldType::kUint8, 1, nullptr, "Color_HIDDEN"},
    {Field::Color_SYSTEM, 0x1C95, 1, 1, FieldType::kUint8, 3, nullptr, "Color_SYSTEM"},
    {Field::Color_DIR, 0x1C96, 1, 1, FieldType::kUint8, 5, nullptr, "Color_DIR"},
    {Field::Color_LZH, 0x1C97, 1, 1, FieldType::kUint8, 7, nullptr, "Color_LZH"},
    {Field::DispSystemHidden, 0x1C98, 2, 1, FieldType::kInt16, 0, nullptr, "DispSystemHidden"},
    {Field::FileOpenNumber, 0x1C9A, 2, 1, FieldType::kInt16, 1, nullptr, "FileOpenNumber"},
    {Field::MaxBinaryRead, 0x1C9C, 4, 1, FieldType::kInt32, 30720, nullptr, "MaxBinaryRead"},
    {Field::MaxTextRead, 0x1CA0, 2, 1, FieldType::kInt16, 6144, nullptr, "MaxTextRead"},
    {Field::FkeyReserve, 0x1CA2, 2, 1, FieldType::kInt16, 0, nullptr, "FkeyReserve"},
    {Field::CMDLogDIR, 0x1CA4, 66, 1, FieldType::kText, 0, nullptr, "CMDLogDIR"},
    {Field::cmdlogdir_set, 0x1CE6, 2, 1, FieldType::kInt16, 0, nullptr, "cmdlogdir_set"},
    {Field::wildcard_pattern, 0x1CE8, 16, 20, FieldType::kText, 0, nullptr, "wildcard_pattern"},
    {Field::wildcard_order, 0x1E28, 2, 20, FieldType::kInt16, 0, nullptr, "wildcard_order"},
    {Field::wildcard_set, 0x1E50, 2, 1, FieldType::kInt16, 0, nullptr, "wildcard_set"},
    {Field::wildcard_count, 0x1E52, 2, 1, FieldType::kInt16, 0, nullptr, "wildcard_count"},
    {Field::WILDCARDMODE, 0x1E54, 2, 1, FieldType::kInt16, 1, nullptr, "WILDCARDMODE"},
    {Field::WILDAUTO, 0x1E56, 2, 1, FieldType::kInt16, 0, nullptr, "WILDAUTO"},
    {Field::CHGDRIVEMODE, 0x1E58, 2, 1, FieldType::kInt16, 1, nullptr, "CHGDRIVEMODE"},
    {Field::HELP, 0x1E5A, 2, 1, FieldType::kInt16, 1, nullptr, "HELP"},
    {Field::zMBAT, 0x1E5C, 2, 1, FieldType::kInt16, 1, nullptr, "zMBAT"},
    {Field::CSOURCECOLOR, 0x1E5E, 2, 1, FieldType::kInt16, 0, nullptr, "CSOURCECOLOR"},
    {Field::CKEYWORDCOLOR, 0x1E60, 1, 1, FieldType::kUint8, 5, nullptr, "CKEYWORDCOLOR"},
    {Field::CCOMMENTCOLOR, 0x1E61, 1, 1, FieldType::kUint8, 4, nullptr, "CCOMMENTCOLOR"},
    {Field::BinaryDispLine, 0x1E62, 2, 1, FieldType::kInt16, 22, nullptr, "BinaryDispLine"},
    {Field::color_extent_count, 0x1E64, 2, 1, FieldType::kInt16, 0, nullptr, "color_extent_count"},
    {Field::COLOREXTENT, 0x1E66, 5, 3, FieldType::kText, 0, nullptr, "COLOREXTENT"},
    {Field::reserved_1E75, 0x1E75, 1, 1, FieldType::kBytes, 0, nullptr, "reserved_1E75"},
    {Field::ExtKeywordColorYN, 0x1E76, 2, 1, FieldType::kInt16, 0, nullptr, "ExtKeywordColorYN"},
    {Field::ExtKeywordColor, 0x1E78, 2, 1, FieldType::kInt16, 3, nullptr, "ExtKeywordColor"},
    {Field::ext_keyword_color_pos_count, 0x1E7A, 2, 1, FieldType::kInt16, 0, nullptr,
     "ext_keyword_color_pos_count"},
    {Field::ExtKeywordColorPos, 0x1E7C, 2, 3, FieldType::kInt16, 0, nullptr, "ExtKeywordColorPos"},
    {Field::auto_extent_command_set, 0x1E82, 2, 1, FieldType::kInt16, 0, nullptr,
     "auto_extent_command_set"},
    {Field::auto_extent_command_ext, 0x1E84, 6, 10, FieldType::kText, 0, nullptr,
     "auto_extent_command_ext"},
    {Field::auto_extent_command_text, 0x1EC0, 30, 10, FieldType::kText, 0, nullptr,
     "auto_extent_command_text"},
    {Field::auto_extent_command_count, 0x1FEC, 2, 1, FieldType::kInt16, 0, nullptr,
     "auto_extent_command_count"},
    {Field::SingleClickMode, 0x1FEE, 2, 1, FieldType::kInt16, 2, nullptr, "SingleClickMode"},
    {Field::reserved_1FF0, 0x1FF0, 64, 1, FieldType::kBytes, 0, nullptr, "reserved_1FF0"},
};

constexpr const FieldRow& field_row(Field field) {
  return kFieldLayout[static_cast<size_t>(field)];
}

constexpr size_t field_end(const FieldRow& row) {
  return static_cast<size_t>(row.offset) + static_cast<size_t>(row.width) * row.slots;
}

// The rows must follow each other without gap or overlap, in enum order, and
// end exactly at the block's size.
constexpr bool layout_is_contiguous() {
  size_t next = 0;
  for (size_t i = 0; i < sizeof(kFieldLayout) / sizeof(kFieldLayout[0]); ++i) {
    const FieldRow& row = kFieldLayout[i];
    if (static_cast<size_t>(row.field) != i || row.offset != next) return false;
    next = field_end(row);
  }
  return next == kConfigBlockSize;
}

// The widest slot of any field: what a buffer must hold to take any one slot.
constexpr size_t widest_slot() {
  size_t widest = 0;
  for (const FieldRow& row : kFieldLayout) widest = row.width > widest ? row.width : widest;
  return widest;
}
inline constexpr size_t kWidestSlot = widest_slot();

static_assert(sizeof(kFieldLayout) / sizeof(kFieldLayout[0]) == static_cast<size_t>(Field::kCount));
static_assert(layout_is_contiguous());
static_assert(field_row(Field::TAB).offset == 0x00BC);
static_assert(field_row(Field::tab_shift).offset == 0x00C4);
static_assert(field_row(Field::MaxBinaryRead).offset == 0x1C9C);
static_assert(field_row(Field::SingleClickMode).offset == 0x1FEE);
static_assert(field_end(field_row(Field::label)) == kLabelSize);
static_assert(kWidestSlot == field_row(Field::index_definition).width);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_LAYOUT_H_
