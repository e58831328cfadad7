// What each key of the configuration file is for, in Japanese and in
// English: one row per key of both key groups and per list section, in the
// order and under the headings of the commented example ROX.CFG. A row says
// only what the key's name and the example make plain; a row without words
// is a key of which no more than its field is known. The values a key takes,
// what it does with others and its built-in value are not here: the
// reference works them out from the key tables.
#ifndef CUSTOMIZER_KEY_DESCRIPTIONS_H_
#define CUSTOMIZER_KEY_DESCRIPTIONS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "customizer/explain/japanese_text.h"

namespace customizer {

// The headings of the example ROX.CFG, in its order; each indexes its row of
// kKeyTopics.
enum class KeyTopic : uint8_t {
  // The first enumerator has the value 0, which is also what a KeyDescription gets when its
  // initializer leaves out .topic. A row with that slip would still be valid C++ and would stand
  // under this heading.
  kEditor,
  // Reaches wider than its heading: the tag file keys, ROX@MARKFILE=, ROX@CMDLOG= and
  // ROX@COMMANDMODE= stand here too. Take a key's heading from its row, not from its name.
  kSearch,
  // Colours are not gathered here. This topic has those of the text, tabs, line ends and the table
  // of contents; those of the search, the mouse, the kinds of file and C sources stand under
  // kSearch, kMouse, kFileSelection and kSecondGroup.
  kDisplay,
  // ROX@CUTMOUSEPOS= is not among these keys in spite of its name; its row is under kCut.
  kMouse,
  // ROX@InsertMode= and ROX@CursorMove= stand here and not under kEditor, which is about the
  // editor programs that are started.
  kOperation,
  // Takes the cut keys of the "ROX@" form. The commands run after a cut are a list section,
  // [StartCutAfterCommand], and so stand under kLists: for a section its form decides, not its
  // subject.
  kCut,
  // The names with WILD are spread over three topics: ROX@WILDCARDMODE= is here, ROX@WILDAUTO=
  // under kSecondGroup and [STARTWILDCARD] under kLists.
  kFileSelection,
  // The two read sizes under this heading differ in unit: 64 means 64 bytes for ROX@MaxTextRead=
  // but 64 kilobytes for ROX@MaxBinaryRead=. Their descriptions have to keep naming the unit.
  kFilesAndCommands,
  // Named for a key group, not for a subject, so help, the colouring of C sources, the binary
  // display and clicks meet here. A key of this group stays here even where one of the headings
  // above would suit it.
  kSecondGroup,
  // Has to stay the last enumerator: key_topics_in_order takes the number of topics from it, 9 + 1
  // = 10. A topic added after it without a row would leave that count at 10 and pass the check,
  // and key_topic would then read past the table. Put a new topic before this one, with its row at
  // the same place in kKeyTopics.
  kLists,
};

// An aggregate filled with designated initializers, which C++ wants in the order of the members.
// Moving a member here means reordering the initializers of each row that names it.
struct KeyTopicRow {
  // Repeats what the row's position already says, so that key_topics_in_order can compare the two.
  // key_topic goes by position alone and does not look at this field.
  KeyTopic topic;       // must equal the row's index in kKeyTopics
  // Both forms are written out by hand and nothing in this header compares them, so a change to
  // one needs the same change in the other. The second byte of a Shift-JIS character can be 0x5C,
  // the code of the backslash, as in "\x95\x5C" of the Display heading; written as an escape it is
  // one plain byte of the text and starts no escape of its own.
  JapaneseText ja;      // the heading in Japanese
  // ASCII, so the same bytes serve a reader of UTF-8 and one of Shift-JIS, and in_form can return
  // it without looking at the encoding.
  std::string_view en;  // the heading in English
};

// The length is deduced from the rows, so a forgotten row makes the array shorter and leaves no
// empty one behind; the count in key_topics_in_order catches that. The views point into string
// literals, which live as long as the program, so a heading taken from here can be kept without
// copying. Being inline, the table is one object shared by the sources that include this header.
inline constexpr KeyTopicRow kKeyTopics[] = {
    {.topic = KeyTopic::kEditor,
     .ja = {"エディタ", "\x83\x47\x83\x66\x83\x42\x83\x5E"},
     .en = "Editor"},
    {.topic = KeyTopic::kSearch, .ja = {"検索", "\x8C\x9F\x8D\xF5"}, .en = "Search"},
    {.topic = KeyTopic::kDisplay, .ja = {"表示", "\x95\x5C\x8E\xA6"}, .en = "Display"},
    {.topic = KeyTopic::kMouse, .ja = {"マウス", "\x83\x7D\x83\x45\x83\x58"}, .en = "Mouse"},
    {.topic = KeyTopic::kOperation, .ja = {"操作", "\x91\x80\x8D\xEC"}, .en = "Operation"},
    {.topic = KeyTopic::kCut,
     .ja = {"切り出し", "\x90\xD8\x82\xE8\x8F\x6F\x82\xB5"},
     .en = "Cutting"},
    {.topic = KeyTopic::kFileSelection,
     .ja = {"ファイル選択", "\x83\x74\x83\x40\x83\x43\x83\x8B\x91\x49\x91\xF0"},
     .en = "File selection"},
    {.topic = KeyTopic::kFilesAndCommands,
     .ja = {"ファイルと外部コマンド",
            "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC6\x8A\x4F\x95\x94\x83\x52\x83\x7D\x83\x93\x83"
            "\x68"},
     .en = "Files and external commands"},
    {.topic = KeyTopic::kSecondGroup,
     .ja = {"第二グループのキー",
            "\x91\xE6\x93\xF1\x83\x4F\x83\x8B\x81\x5B\x83\x76\x82\xCC\x83\x4C\x81\x5B"},
     .en = "Keys of the second group"},
    {.topic = KeyTopic::kLists,
     .ja = {"リスト", "\x83\x8A\x83\x58\x83\x67"},
     .en = "List sections"},
};

// Proves at compile time that a topic's value can serve as an index: first that each row stands at
// its own topic's number, then that no topic up to kLists lacks its row. It is constexpr because
// the static_assert below calls it, and it can read kKeyTopics because that is constexpr too.
constexpr bool key_topics_in_order() {
  // Runs over the rows present, not over the topics, so it cannot read past a table that is too
  // short. The shortage is left for the count after the loop.
  for (size_t i = 0; i < std::size(kKeyTopics); ++i) {
    // With the rows of kDisplay and kMouse exchanged, i = 2 would meet the topic value 3 and the
    // check would fail there. A row entered twice fails as well, since its second copy stands at
    // an index that is not its topic's value.
    if (static_cast<size_t>(kKeyTopics[i].topic) != i) return false;
  }
  // Needed for rows missing at the end, which the loop cannot notice: without the kLists row the
  // nine others are still in order, but 9 is not 10. The + 1 turns the last index into a count.
  return std::size(kKeyTopics) == static_cast<size_t>(KeyTopic::kLists) + 1;
}
// Stops the build when a heading is out of place or missing; otherwise keys would be listed under
// a wrong heading with no sign of it at run time. It stands before key_topic because that lookup
// relies on it and makes no check of its own.
static_assert(key_topics_in_order());

// Finds the heading for a KeyDescription's topic in one step, without a search. The reference is
// to the table itself, so it stays valid for the whole run and the caller owns nothing. The topic
// must be one of the named enumerators; a number cast to KeyTopic from elsewhere has to be checked
// before the call.
constexpr const KeyTopicRow& key_topic(KeyTopic topic) {
  // A scoped enumeration does not convert to an index by itself, hence the cast. For example kCut
  // is 5 and gives the sixth row, "Cutting".
  return kKeyTopics[static_cast<size_t>(topic)];
}

// One row of the reference's wording. Key and topic are given in each row of the table, while the
// two texts have empty defaults, so a key of which little is known is entered with its name and
// heading alone. As in KeyTopicRow, the members' order fixes the order of the initializers.
struct KeyDescription {
  // The "=" belongs to a key's spelling; a section start line has brackets and no "=". Upper and
  // lower case follow no common rule, as [STARTCOMMAND] beside [StartCutAfterCommand] or
  // ROX@CMDLOG= beside ROX@CMDLogDIR= show, so copy the spelling and do not derive it from a
  // neighbouring row.
  std::string_view key;      // the key or section start line, as the key tables spell it
  // Has no default of its own, and leaving it out gives the value 0, kEditor. Write it in each
  // row, also for a key without words.
  KeyTopic topic;            // the heading it stands under
  // The default leaves both the UTF-8 text and the Shift-JIS bytes empty, so in_form gives an
  // empty view for such a row in either encoding. Code that shows a description has to be ready
  // for that, as with ROX@EDITTOPLINE=. When words are added, fill in both forms; with one alone,
  // whether the key seems described would depend on the reader's encoding.
  JapaneseText ja = {};      // one short line; empty: only the field is known
  // Given exactly where the Japanese is given: the rows of the table have both or neither. Keep it
  // so, or a key would be described in one language and look unknown in the other.
  std::string_view en = {};  // the same in English (ASCII)
};

// In the order of the example, topic by topic.
inline constexpr auto kKeyDescriptions = [] {
  using enum KeyTopic;
  // The element type is named because it cannot be deduced from braced rows; the length is counted
  // from them. Rows of one topic stand together, in KeyTopic's order, so a single pass meets each
  // heading once; put a new key within its topic's run. A hex escape takes in all hex digits that
  // follow, so a literal is closed and reopened where the next character is one: "\x69" before "2
  // " would otherwise read as \x692, too big for a byte. "CR" needs the same break because of its
  // C, while "YES/NO" can follow directly.
  return std::to_array<KeyDescription>({
      {.key = "ROX@EDITOR=",
       .topic = kEditor,
       .ja = {"エディタのコマンド行。最初の語はプログラム名としても持ちます",
              "\x83\x47\x83\x66\x83\x42\x83\x5E\x82\xCC\x83\x52\x83\x7D\x83\x93\x83\x68\x8D\x73\x81"
              "\x42\x8D\xC5\x8F\x89\x82\xCC\x8C\xEA\x82\xCD\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"
              "\x96\xBC\x82\xC6\x82\xB5\x82\xC4\x82\xE0\x8E\x9D\x82\xBF\x82\xDC\x82\xB7"},
       .en = "The editor's command line; its first word is also kept as the program name."},
      {.key = "ROX@BINARYEDIT=",
       .topic = kEditor,
       .ja = {"バイナリエディタのコマンド",
              "\x83\x6F\x83\x43\x83\x69\x83\x8A\x83\x47\x83\x66\x83\x42\x83\x5E\x82\xCC\x83\x52\x83"
              "\x7D\x83\x93\x83\x68"},
       .en = "The binary editor's command."},
      {.key = "ROX@EDITTOPLINE=", .topic = kEditor},
      {.key = "ROX@DisplayEditString=", .topic = kEditor},
      {.key = "ROX@DEFAULTSEARCH=",
       .topic = kSearch,
       .ja = {"既定の検索", "\x8A\xF9\x92\xE8\x82\xCC\x8C\x9F\x8D\xF5"},
       .en = "The default search."},
      {.key = "ROX@SEARCHMODE=",
       .topic = kSearch,
       .ja = {"検索のモード", "\x8C\x9F\x8D\xF5\x82\xCC\x83\x82\x81\x5B\x83\x68"},
       .en = "The search mode."},
      {.key = "ROX@SEARCHREADCOLOR=",
       .topic = kSearch,
       .ja = {"検索の色と、その色グループ",
              "\x8C\x9F\x8D\xF5\x82\xCC\x90\x46\x82\xC6\x81\x41\x82\xBB\x82\xCC\x90\x46\x83\x4F\x83"
              "\x8B\x81\x5B\x83\x76"},
       .en = "A colour of the search, and its colour group."},
      {.key = "ROX@SEARCHTAGFILE=", .topic = kSearch},
      {.key = "ROX@TAGFILEPATH=", .topic = kSearch},
      {.key = "ROX@TAGFILEOUTPUT=", .topic = kSearch},
      {.key = "ROX@TAGFILENAME=",
       .topic = kSearch,
       .ja = {"タグファイルの名前",
              "\x83\x5E\x83\x4F\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x96\xBC\x91\x4F"},
       .en = "The tag file's name."},
      {.key = "ROX@SEARCHFILE=",
       .topic = kSearch,
       .ja = {"1 か 2（2 は逆順）",
              "1 \x82\xA9 2\x81\x69"
              "2 \x82\xCD\x8B\x74\x8F\x87\x81\x6A"},
       .en = "1, or 2 for the reverse order."},
      {.key = "ROX@MARKFILE=",
       .topic = kSearch,
       .ja = {"1 か 2（2 は逆順）",
              "1 \x82\xA9 2\x81\x69"
              "2 \x82\xCD\x8B\x74\x8F\x87\x81\x6A"},
       .en = "1, or 2 for the reverse order."},
      {.key = "ROX@CMDLOG=",
       .topic = kSearch,
       .ja = {"1 か 2（2 は逆順）",
              "1 \x82\xA9 2\x81\x69"
              "2 \x82\xCD\x8B\x74\x8F\x87\x81\x6A"},
       .en = "1, or 2 for the reverse order."},
      {.key = "ROX@COMMANDMODE=",
       .topic = kSearch,
       .ja = {"コマンドのモード",
              "\x83\x52\x83\x7D\x83\x93\x83\x68\x82\xCC\x83\x82\x81\x5B\x83\x68"},
       .en = "The command mode."},
      {.key = "ROX@TAB=",
       .topic = kDisplay,
       .ja = {"タブの幅", "\x83\x5E\x83\x75\x82\xCC\x95\x9D"},
       .en = "The tab width."},
      {.key = "ROX@TABMODE=",
       .topic = kDisplay,
       .ja = {"タブの表し方（2 でタブを記号で表示）",
              "\x83\x5E\x83\x75\x82\xCC\x95\x5C\x82\xB5\x95\xFB\x81\x69"
              "2 \x82\xC5\x83\x5E\x83\x75\x82\xF0\x8B\x4C\x8D\x86\x82\xC5\x95\x5C\x8E\xA6\x81\x6A"},
       .en = "How tabs are shown; 2 shows them as marks."},
      {.key = "ROX@TABCOLOR=",
       .topic = kDisplay,
       .ja = {"タブの色", "\x83\x5E\x83\x75\x82\xCC\x90\x46"},
       .en = "The colour of tabs."},
      {.key = "ROX@CRCOLOR=",
       .topic = kDisplay,
       .ja = {"改行（CR）の色",
              "\x89\xFC\x8D\x73\x81\x69"
              "CR\x81\x6A\x82\xCC\x90\x46"},
       .en = "The colour of line ends (CR)."},
      {.key = "ROX@TEXTCOLOR=",
       .topic = kDisplay,
       .ja = {"テキストの色", "\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xCC\x90\x46"},
       .en = "The colour of the text."},
      {.key = "ROX@MOKUJIREADCOLOR=",
       .topic = kDisplay,
       .ja = {"目次の色と、その色グループ",
              "\x96\xDA\x8E\x9F\x82\xCC\x90\x46\x82\xC6\x81\x41\x82\xBB\x82\xCC\x90\x46\x83\x4F\x83"
              "\x8B\x81\x5B\x83\x76"},
       .en = "A colour of the table of contents (mokuji), and its colour group."},
      {.key = "ROX@SCROLLSPEED=",
       .topic = kDisplay,
       .ja = {"スクロールの速さ（1 が遅く、10 が速い）",
              "\x83\x58\x83\x4E\x83\x8D\x81\x5B\x83\x8B\x82\xCC\x91\xAC\x82\xB3\x81\x69"
              "1 \x82\xAA\x92\x78\x82\xAD\x81\x41"
              "10 \x82\xAA\x91\xAC\x82\xA2\x81\x6A"},
       .en = "The scroll speed: 1 is slow, 10 fast."},
      {.key = "ROX@TIMER=",
       .topic = kDisplay,
       .ja = {"タイマー（YES/NO）", "\x83\x5E\x83\x43\x83\x7D\x81\x5B\x81\x69YES/NO\x81\x6A"},
       .en = "The timer: YES or NO."},
      {.key = "ROX@VRAMMODE=",
       .topic = kDisplay,
       .ja = {"VRAM モード", "VRAM \x83\x82\x81\x5B\x83\x68"},
       .en = "The VRAM mode."},
      {.key = "ROX@MOUSE=",
       .topic = kMouse,
       .ja = {"マウス（YES/NO）", "\x83\x7D\x83\x45\x83\x58\x81\x69YES/NO\x81\x6A"},
       .en = "The mouse: YES or NO."},
      {.key = "ROX@MOUSESPEED=",
       .topic = kMouse,
       .ja = {"マウスの速さ（1 が遅く、5 が速い）",
              "\x83\x7D\x83\x45\x83\x58\x82\xCC\x91\xAC\x82\xB3\x81\x69"
              "1 \x82\xAA\x92\x78\x82\xAD\x81\x41"
              "5 \x82\xAA\x91\xAC\x82\xA2\x81\x6A"},
       .en = "The mouse speed: 1 is slow, 5 fast."},
      {.key = "ROX@MOUSEPOS=",
       .topic = kMouse,
       .ja = {"マウスの位置", "\x83\x7D\x83\x45\x83\x58\x82\xCC\x88\xCA\x92\x75"},
       .en = "The mouse position."},
      {.key = "ROX@MOUSECOLOR=",
       .topic = kMouse,
       .ja = {"マウスの色", "\x83\x7D\x83\x45\x83\x58\x82\xCC\x90\x46"},
       .en = "The mouse's colour."},
      {.key = "ROX@RIGHTBUTTON=",
       .topic = kMouse,
       .ja = {"マウスの右ボタン",
              "\x83\x7D\x83\x45\x83\x58\x82\xCC\x89\x45\x83\x7B\x83\x5E\x83\x93"},
       .en = "The right mouse button."},
      {.key = "ROX@FMouseRow=", .topic = kMouse},
      {.key = "ROX@FMouseCol=", .topic = kMouse},
      {.key = "ROX@FUNCTIONACTION=",
       .topic = kOperation,
       .ja = {"FUNCTION の動作の見せ方: BLINK（点滅）か REVERSE（反転）",
              "FUNCTION \x82\xCC\x93\xAE\x8D\xEC\x82\xCC\x8C\xA9\x82\xB9\x95\xFB: "
              "BLINK\x81\x69\x93\x5F\x96\xC5\x81\x6A\x82\xA9 "
              "REVERSE\x81\x69\x94\xBD\x93\x5D\x81\x6A"},
       .en = "The function action: BLINK (blinking) or REVERSE (reversed)."},
      {.key = "ROX@OPTIONACTION=",
       .topic = kOperation,
       .ja = {"OPTION の動作の見せ方: BLINK（点滅）か REVERSE（反転）",
              "OPTION \x82\xCC\x93\xAE\x8D\xEC\x82\xCC\x8C\xA9\x82\xB9\x95\xFB: "
              "BLINK\x81\x69\x93\x5F\x96\xC5\x81\x6A\x82\xA9 "
              "REVERSE\x81\x69\x94\xBD\x93\x5D\x81\x6A"},
       .en = "The option action: BLINK (blinking) or REVERSE (reversed)."},
      {.key = "ROX@QUERYENDPAGER=",
       .topic = kOperation,
       .ja = {"ページャの終了を確かめるか（YES/NO）",
              "\x83\x79\x81\x5B\x83\x57\x83\x83\x82\xCC\x8F\x49\x97\xB9\x82\xF0\x8A\x6D\x82\xA9\x82"
              "\xDF\x82\xE9\x82\xA9\x81\x69YES/NO\x81\x6A"},
       .en = "Whether ending the pager is asked first: YES or NO."},
      {.key = "ROX@QUERYENDSELECTOR=",
       .topic = kOperation,
       .ja = {"セレクタの終了を確かめるか（YES/NO）",
              "\x83\x5A\x83\x8C\x83\x4E\x83\x5E\x82\xCC\x8F\x49\x97\xB9\x82\xF0\x8A\x6D\x82\xA9\x82"
              "\xDF\x82\xE9\x82\xA9\x81\x69YES/NO\x81\x6A"},
       .en = "Whether ending the selector is asked first: YES or NO."},
      {.key = "ROX@INDEX=",
       .topic = kOperation,
       .ja = {"インデックス（YES/NO）",
              "\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E\x83\x58\x81\x69YES/NO\x81\x6A"},
       .en = "The index: YES or NO."},
      {.key = "ROX@InsertMode=",
       .topic = kOperation,
       .ja = {"挿入モード", "\x91\x7D\x93\xFC\x83\x82\x81\x5B\x83\x68"},
       .en = "The insert mode."},
      {.key = "ROX@CursorMove=",
       .topic = kOperation,
       .ja = {"カーソルの移動", "\x83\x4A\x81\x5B\x83\x5C\x83\x8B\x82\xCC\x88\xDA\x93\xAE"},
       .en = "The cursor movement."},
      {.key = "ROX@PagerReturnKey=",
       .topic = kOperation,
       .ja = {"ページャのリターンキー",
              "\x83\x79\x81\x5B\x83\x57\x83\x83\x82\xCC\x83\x8A\x83\x5E\x81\x5B\x83\x93\x83\x4C\x81"
              "\x5B"},
       .en = "The pager's return key."},
      {.key = "ROX@FkeyReserve=", .topic = kOperation},
      {.key = "ROX@CUTFILENAME=",
       .topic = kCut,
       .ja = {"切り出しファイルの名前",
              "\x90\xD8\x82\xE8\x8F\x6F\x82\xB5\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x96\xBC\x91"
              "\x4F"},
       .en = "The cut file's name."},
      {.key = "ROX@CUTFILECHAR=", .topic = kCut},
      {.key = "ROX@CUTFILEMODE=",
       .topic = kCut,
       .ja = {"切り出しファイルのモード",
              "\x90\xD8\x82\xE8\x8F\x6F\x82\xB5\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x83\x82\x81"
              "\x5B\x83\x68"},
       .en = "The cut file mode."},
      {.key = "ROX@CUTFILEINPUT=", .topic = kCut},
      {.key = "ROX@CUTMOUSEPOS=", .topic = kCut},
      {.key = "ROX@SortCondition=",
       .topic = kFileSelection,
       .ja = {"並べ方", "\x95\xC0\x82\xD7\x95\xFB"},
       .en = "How files are sorted."},
      {.key = "ROX@OrderCondition=",
       .topic = kFileSelection,
       .ja = {"順序", "\x8F\x87\x8F\x98"},
       .en = "The order."},
      {.key = "ROX@OneMatchFile=", .topic = kFileSelection},
      {.key = "ROX@DispSystemHidden=",
       .topic = kFileSelection,
       .ja = {"システムファイルと隠しファイルの表示",
              "\x83\x56\x83\x58\x83\x65\x83\x80\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC6\x89\x42\x82"
              "\xB5\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x95\x5C\x8E\xA6"},
       .en = "Showing system and hidden files."},
      {.key = "ROX@Color_NORMAL=",
       .topic = kFileSelection,
       .ja = {"普通のファイルの色",
              "\x95\x81\x92\xCA\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x90\x46"},
       .en = "The colour of normal files."},
      {.key = "ROX@Color_READONLY=",
       .topic = kFileSelection,
       .ja = {"読み出し専用のファイルの色",
              "\x93\xC7\x82\xDD\x8F\x6F\x82\xB5\x90\xEA\x97\x70\x82\xCC\x83\x74\x83\x40\x83\x43\x83"
              "\x8B\x82\xCC\x90\x46"},
       .en = "The colour of read-only files."},
      {.key = "ROX@Color_HIDDEN=",
       .topic = kFileSelection,
       .ja = {"隠しファイルの色",
              "\x89\x42\x82\xB5\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x90\x46"},
       .en = "The colour of hidden files."},
      {.key = "ROX@Color_SYSTEM=",
       .topic = kFileSelection,
       .ja = {"システムファイルの色",
              "\x83\x56\x83\x58\x83\x65\x83\x80\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x90\x46"},
       .en = "The colour of system files."},
      {.key = "ROX@Color_DIR=",
       .topic = kFileSelection,
       .ja = {"ディレクトリの色",
              "\x83\x66\x83\x42\x83\x8C\x83\x4E\x83\x67\x83\x8A\x82\xCC\x90\x46"},
       .en = "The colour of directories."},
      {.key = "ROX@Color_LZH=",
       .topic = kFileSelection,
       .ja = {"LZH ファイルの色", "LZH \x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x90\x46"},
       .en = "The colour of LZH files."},
      {.key = "ROX@WILDCARDMODE=",
       .topic = kFileSelection,
       .ja = {"ワイルドカードのモード",
              "\x83\x8F\x83\x43\x83\x8B\x83\x68\x83\x4A\x81\x5B\x83\x68\x82\xCC\x83\x82\x81\x5B\x83"
              "\x68"},
       .en = "The wildcard mode."},
      {.key = "ROX@CHGDRIVEMODE=",
       .topic = kFileSelection,
       .ja = {"ドライブを変えるときのモード",
              "\x83\x68\x83\x89\x83\x43\x83\x75\x82\xF0\x95\xCF\x82\xA6\x82\xE9\x82\xC6\x82\xAB\x82"
              "\xCC\x83\x82\x81\x5B\x83\x68"},
       .en = "The drive change mode."},
      {.key = "ROX@FileOpenNumber=", .topic = kFilesAndCommands},
      {.key = "ROX@MaxTextRead=",
       .topic = kFilesAndCommands,
       .ja = {"テキストを読み込む大きさ（バイト）",
              "\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDE\x91\xE5\x82"
              "\xAB\x82\xB3\x81\x69\x83\x6F\x83\x43\x83\x67\x81\x6A"},
       .en = "How much of a text is read, in bytes."},
      {.key = "ROX@MaxBinaryRead=",
       .topic = kFilesAndCommands,
       .ja = {"バイナリを読み込む大きさ（Ｋバイト）",
              "\x83\x6F\x83\x43\x83\x69\x83\x8A\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDE\x91\xE5\x82"
              "\xAB\x82\xB3\x81\x69\x82\x6A\x83\x6F\x83\x43\x83\x67\x81\x6A"},
       .en = "How much of a binary file is read, in kilobytes."},
      {.key = "ROX@OASYSBINtoTEXT=",
       .topic = kFilesAndCommands,
       .ja = {"OASYS のバイナリをテキストにするコマンド。最初の語はプログラム名としても持ちます",
              "OASYS "
              "\x82\xCC\x83\x6F\x83\x43\x83\x69\x83\x8A\x82\xF0\x83\x65\x83\x4C\x83\x58\x83\x67\x82"
              "\xC9\x82\xB7\x82\xE9\x83\x52\x83\x7D\x83\x93\x83\x68\x81\x42\x8D\xC5\x8F\x89\x82\xCC"
              "\x8C\xEA\x82\xCD\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x96\xBC\x82\xC6\x82\xB5\x82"
              "\xC4\x82\xE0\x8E\x9D\x82\xBF\x82\xDC\x82\xB7"},
       .en = "The command that turns OASYS binaries into text; its first word is also kept as the "
             "program name."},
      {.key = "ROX@ExternalTreeCommand=",
       .topic = kFilesAndCommands,
       .ja = {"外部のツリーコマンド",
              "\x8A\x4F\x95\x94\x82\xCC\x83\x63\x83\x8A\x81\x5B\x83\x52\x83\x7D\x83\x93\x83\x68"},
       .en = "The external tree command."},
      {.key = "ROX@CMDLogDIR=",
       .topic = kFilesAndCommands,
       .ja = {"コマンドログのディレクトリ",
              "\x83\x52\x83\x7D\x83\x93\x83\x68\x83\x8D\x83\x4F\x82\xCC\x83\x66\x83\x42\x83\x8C\x83"
              "\x4E\x83\x67\x83\x8A"},
       .en = "The folder of the command log."},
      {.key = "ROX@HELP=",
       .topic = kSecondGroup,
       .ja = {"ヘルプ（YES/NO）", "\x83\x77\x83\x8B\x83\x76\x81\x69YES/NO\x81\x6A"},
       .en = "Help: YES or NO."},
      {.key = "ROX@zMBAT=", .topic = kSecondGroup},
      {.key = "ROX@CSOURCECOLOR=",
       .topic = kSecondGroup,
       .ja = {"C ソースの色分け（YES/NO）",
              "C \x83\x5C\x81\x5B\x83\x58\x82\xCC\x90\x46\x95\xAA\x82\xAF\x81\x69YES/NO\x81\x6A"},
       .en = "Colouring of C sources: YES or NO."},
      {.key = "ROX@CKEYWORDCOLOR=",
       .topic = kSecondGroup,
       .ja = {"C のキーワードの色",
              "C \x82\xCC\x83\x4C\x81\x5B\x83\x8F\x81\x5B\x83\x68\x82\xCC\x90\x46"},
       .en = "The colour of C keywords."},
      {.key = "ROX@CCOMMENTCOLOR=",
       .topic = kSecondGroup,
       .ja = {"C のコメントの色", "C \x82\xCC\x83\x52\x83\x81\x83\x93\x83\x67\x82\xCC\x90\x46"},
       .en = "The colour of C comments."},
      {.key = "ROX@BinaryDispLine=",
       .topic = kSecondGroup,
       .ja = {"バイナリ表示の行",
              "\x83\x6F\x83\x43\x83\x69\x83\x8A\x95\x5C\x8E\xA6\x82\xCC\x8D\x73"},
       .en = "The lines of the binary display."},
      {.key = "ROX@COLOREXTENT=",
       .topic = kSecondGroup,
       .ja = {"色分けする拡張子",
              "\x90\x46\x95\xAA\x82\xAF\x82\xB7\x82\xE9\x8A\x67\x92\xA3\x8E\x71"},
       .en = "The extensions of the files that are coloured."},
      {.key = "ROX@ExtKeywordColorYN=",
       .topic = kSecondGroup,
       .ja = {"ExtKeyword の色分け（YES/NO）",
              "ExtKeyword \x82\xCC\x90\x46\x95\xAA\x82\xAF\x81\x69YES/NO\x81\x6A"},
       .en = "The ExtKeyword colouring: YES or NO."},
      {.key = "ROX@ExtKeywordColor=",
       .topic = kSecondGroup,
       .ja = {"ExtKeyword の色", "ExtKeyword \x82\xCC\x90\x46"},
       .en = "The ExtKeyword colour."},
      {.key = "ROX@ExtKeywordColorPos=",
       .topic = kSecondGroup,
       .ja = {"ExtKeyword の色分けの位置",
              "ExtKeyword \x82\xCC\x90\x46\x95\xAA\x82\xAF\x82\xCC\x88\xCA\x92\x75"},
       .en = "The positions of the ExtKeyword colouring."},
      {.key = "ROX@WILDAUTO=", .topic = kSecondGroup},
      {.key = "ROX@SingleClickMode=",
       .topic = kSecondGroup,
       .ja = {"シングルクリックのモード",
              "\x83\x56\x83\x93\x83\x4F\x83\x8B\x83\x4E\x83\x8A\x83\x62\x83\x4E\x82\xCC\x83\x82\x81"
              "\x5B\x83\x68"},
       .en = "The single-click mode."},
      {.key = "[STARTINDEX]",
       .topic = kLists,
       .ja = {"目次（見出しの探し方）",
              "\x96\xDA\x8E\x9F\x81\x69\x8C\xA9\x8F\x6F\x82\xB5\x82\xCC\x92\x54\x82\xB5\x95\xFB\x81"
              "\x6A"},
       .en = "The table of contents: how headings are found."},
      {.key = "[STARTCOMMAND]",
       .topic = kLists,
       .ja = {"コマンド（名前=コマンド）",
              "\x83\x52\x83\x7D\x83\x93\x83\x68\x81\x69\x96\xBC\x91\x4F="
              "\x83\x52\x83\x7D\x83\x93\x83\x68\x81\x6A"},
       .en = "Commands, each under a name."},
      {.key = "[StartCutAfterCommand]",
       .topic = kLists,
       .ja = {"切り出しの後のコマンド",
              "\x90\xD8\x82\xE8\x8F\x6F\x82\xB5\x82\xCC\x8C\xE3\x82\xCC\x83\x52\x83\x7D\x83\x93\x83"
              "\x68"},
       .en = "Commands after a cut."},
      {.key = "[STARTAUTOEXTENT]",
       .topic = kLists,
       .ja = {"拡張子ごとの表示モード",
              "\x8A\x67\x92\xA3\x8E\x71\x82\xB2\x82\xC6\x82\xCC\x95\x5C\x8E\xA6\x83\x82\x81\x5B\x83"
              "\x68"},
       .en = "A display mode for each extension."},
      {.key = "[STARTWILDCARD]",
       .topic = kLists,
       .ja = {"ファイル選択のワイルドカード（最初のものが既定）",
              "\x83\x74\x83\x40\x83\x43\x83\x8B\x91\x49\x91\xF0\x82\xCC\x83\x8F\x83\x43\x83\x8B\x83"
              "\x68\x83\x4A\x81\x5B\x83\x68\x81\x69\x8D\xC5\x8F\x89\x82\xCC\x82\xE0\x82\xCC\x82\xAA"
              "\x8A\xF9\x92\xE8\x81\x6A"},
       .en = "Wildcards of the file selection; the first is the default."},
      {.key = "[StartAutoExtentCommand]",
       .topic = kLists,
       .ja = {"拡張子ごとのコマンド",
              "\x8A\x67\x92\xA3\x8E\x71\x82\xB2\x82\xC6\x82\xCC\x83\x52\x83\x7D\x83\x93\x83\x68"},
       .en = "A command for each extension."},
  });
}();

}  // namespace customizer

#endif  // CUSTOMIZER_KEY_DESCRIPTIONS_H_
