// Tests of the six list sections: the section loop (end lines, comments, line
// maxima, the end of the file, pieces of long lines), the entry and wildcard
// lines, and what each list stores, read from small in-memory files.
#include "customizer/config/list_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "customizer/config/config_block.h"
#include "testing/config_lines.h"

namespace customizer {
namespace {

// Runs a reader over `text`, the lines behind a start line, and returns what
// it left unread. Fails the test when a byte outside the list's own fields
// changed.
std::string run_section(List list, std::string_view text, ConfigBlock& block) {
  ConfigLines lines = ConfigLines::before(text);
  const ConfigBlock before = block;
  lines.read_section(list, block);

  ConfigBlock outside_lists = block;
  for (const Field field : fields_written(list_section(list))) {
    const FieldRow& row = field_row(field);
    std::memcpy(outside_lists.bytes + row.offset, before.bytes + row.offset,
                field_end(row) - row.offset);
  }
  EXPECT_EQ(0, std::memcmp(outside_lists.bytes, before.bytes, kConfigBlockSize))
      << "a byte outside the list's fields changed";

  return lines.rest();
}

// Returns the full width of a slot, with the NUL and the bytes behind it, where get_text shows no
// more than the text in front of the NUL.
std::string slot_bytes(const ConfigBlock& block, Field field, size_t slot) {
  const auto bytes = field_bytes(block, field, slot);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Fills every slot of a field with 'a' bytes, so that what a store clears,
// writes and keeps shows.
void fill_field(ConfigBlock& block, Field field) {
  const FieldRow& row = field_row(field);
  // The fill has no NUL in it, so a slot that a store leaves alone reads back as a full run of 'a'
  // bytes.
  const std::string fill(row.width, 'a');
  for (size_t slot = 0; slot < row.slots; ++slot) {
    write_field(block, field, slot, 0, reinterpret_cast<const uint8_t*>(fill.data()), row.width);
  }
}

// Builds the expected bytes of a slot: the text, then the zeros a store writes, then the old fill
// up to the width. "Mail" with width 26 and 21 zeros gives 4 + 21 bytes and one 'a'. Text and
// zeros together must not exceed the width, since the unsigned subtraction below would wrap to a
// huge count.
std::string text_then_fill(std::string_view text, size_t width, size_t zeros, char fill = 'a') {
  std::string bytes(text);
  bytes.append(zeros, '\0');
  bytes.append(width - bytes.size(), fill);
  return bytes;
}

// The three built-in kind names are spelled as byte escapes, so the comparisons do not depend on
// the encoding of the source file. They are 14, 18 and 15 bytes long.
constexpr const char* kRoxKind = "ROX\x8E\xAF\x95\xCA\xB2\xDD\xC3\xDE\xAF\xB8\xBD";
constexpr const char* kForumKind = "NIFTY\x89\xEF\x8B\x63\x8E\xBA\xB2\xDD\xC3\xDE\xAF\xB8\xBD";
constexpr const char* kHpKind = "NIFTY-HP\xB2\xDD\xC3\xDE\xAF\xB8\xBD";

// The end line is matched at the start of a line with ASCII case folding, and text behind the
// closing bracket is ignored. A leading blank or a lost bracket makes it an ordinary line, which
// has no "=" and so adds no entry.
TEST(ListSectionLoop, StopsAtEndLineInAnyCaseAndLeavesTheFileBehindIt) {
  static const struct {
    const char* end_line;
    bool ends;
  } kCases[] = {
      {"[ENDCOMMAND]\n", true},
      {"[endcommand]\n", true},
      {"[EndCommand] ; the list ends here\n", true},
      {" [ENDCOMMAND]\n", false},
      {"[ENDCOMMAND\n", false},
      {"[\x82\x85NDCOMMAND]\n", false},  // only ASCII letters fold
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.end_line);
    ConfigBlock block = kBuiltinBlock;
    // The entry in front shows that the list was being read. The setting behind the end line shows
    // where reading stopped: it is either left unread or swallowed as a second entry.
    const std::string rest =
        run_section(List::kCommand, std::string("A=a\n") + c.end_line + "ROX@HELP=NO\n", block);
    if (c.ends) {
      EXPECT_EQ(rest, "ROX@HELP=NO\n");
      EXPECT_EQ(get_int16(block, Field::command_count), 1);
    } else {
      // With the end line missed, the section runs on to the end of the file and nothing is left
      // for the caller.
      EXPECT_EQ(rest, "");
      EXPECT_EQ(get_int16(block, Field::command_count), 2);  // ROX@HELP=NO is an entry too
      EXPECT_EQ(get_text(block, Field::command_label, 1), "ROX@HELP");
    }
  }
}

// The end line is the first line of the file here, so the section must stop at once with a count
// of 0 and leave the next line unread.
TEST(ListSectionLoop, EveryListEndsAtItsOwnEndLine) {
  static const struct {
    List list;
    const char* end_line;
  } kCases[] = {
      {List::kIndex, "[ENDINDEX]\n"},
      {List::kCommand, "[ENDCOMMAND]\n"},
      {List::kCutAfterCommand, "[endcutaftercommand]\n"},
      {List::kAutoExtent, "[ENDAUTOEXTENT]\n"},
      {List::kWildcard, "[ENDWILDCARD]\n"},
      {List::kAutoExtentCommand, "[EndAutoExtentCommand]\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.end_line);
    ConfigBlock block = kBuiltinBlock;
    EXPECT_EQ(run_section(c.list, std::string(c.end_line) + "next\n", block), "next\n");
    EXPECT_EQ(get_int16(block, list_section(c.list).count), 0);
  }
}

TEST(ListSectionLoop, CommentsAreNotCountedTowardTheLineMaximum) {
  std::string text;
  // Comments and entries alternate, 30 lines in all. If comments counted, the section would stop
  // at the 15th line with seven entries instead of fifteen.
  for (int i = 0; i < 15; ++i) text += "; comment\nL" + std::to_string(i) + "=c\n";
  ConfigBlock block = kBuiltinBlock;
  // The 15th entry reaches the line maximum, so the end line is left unread.
  EXPECT_EQ(run_section(List::kCommand, text + "[ENDCOMMAND]\n", block), "[ENDCOMMAND]\n");
  EXPECT_EQ(get_int16(block, Field::command_count), 15);
  EXPECT_EQ(get_text(block, Field::command_label, 14), "L14");
}

// The maximum differs by list: 20 lines for index and wildcard, 15 for commands, 10 for the two
// auto-extent lists. The cut-after-command list has a test of its own, because it has fewer slots
// than lines.
TEST(ListSectionLoop, EndsAfterTheLineMaximumAndLeavesTheRestToTheMainReader) {
  static const struct {
    List list;
    const char* entry;
    int lines;
  } kCases[] = {
      {List::kIndex, "L=d\n", 20},
      {List::kCommand, "L=c\n", 15},
      {List::kAutoExtent, "LZH=1\n", 10},
      {List::kWildcard, "*.TXT\n", 20},
      {List::kAutoExtentCommand, "LZH=x\n", 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.entry);
    std::string text;
    // The same entry is repeated, which also shows that duplicates are not merged: each repeat
    // takes a slot of its own and the count equals the number of lines.
    for (int i = 0; i < c.lines; ++i) text += c.entry;
    ConfigBlock block = kBuiltinBlock;
    // The extra line would be a valid entry or pattern for several of these lists, so finding it
    // unread shows that the limit stopped the section, not the form of the line. The end line
    // stays unread with it.
    const std::string rest = run_section(
        c.list, text + "extra=line\n" + std::string(list_section(c.list).end_line) + "\n", block);
    EXPECT_EQ(rest, "extra=line\n" + std::string(list_section(c.list).end_line) + "\n");
    EXPECT_EQ(get_int16(block, list_section(c.list).count), c.lines);
  }
}

// Fourteen lines without "=" store nothing but use up fourteen of the fifteen lines. "A=a" is the
// fifteenth and is stored in slot 0; "B=b" comes too late and stays in the file.
TEST(ListSectionLoop, LinesWithoutAnEntryStillCount) {
  std::string text;
  for (int i = 0; i < 14; ++i) text += "no equals sign here\n";
  ConfigBlock block = kBuiltinBlock;
  EXPECT_EQ(run_section(List::kCommand, text + "A=a\nB=b\n[ENDCOMMAND]\n", block),
            "B=b\n[ENDCOMMAND]\n");
  EXPECT_EQ(get_int16(block, Field::command_count), 1);
  EXPECT_EQ(get_text(block, Field::command_label, 0), "A");
}

// Entries L10 and L11 find no free slot and are dropped, but the section goes on reading, so its
// end line is still recognised and consumed. The count stays at 10 and slot 9 holds L9.
TEST(ListSectionLoop, CutAfterCommandListSkipsEntriesPastItsTenSlots) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "L" + std::to_string(i) + "=cmd" + std::to_string(i) + "\n";
  ConfigBlock block = kBuiltinBlock;
  EXPECT_EQ(run_section(List::kCutAfterCommand, text + "[EndCutAfterCommand]\nnext\n", block),
            "next\n");
  EXPECT_EQ(get_int16(block, Field::cut_after_command_count), 10);
  EXPECT_EQ(get_text(block, Field::cut_after_command_label, 9), "L9");
  EXPECT_EQ(get_text(block, Field::cut_after_command_text, 9), "cmd9");

  // The skipped lines still count: after 15 lines the end line is left unread.
  for (int i = 12; i < 15; ++i) text += "L" + std::to_string(i) + "=c\n";
  // Starts from a fresh block, so the count of 10 below comes from this run and not from the one
  // above.
  block = kBuiltinBlock;
  EXPECT_EQ(run_section(List::kCutAfterCommand, text + "[EndCutAfterCommand]\n", block),
            "[EndCutAfterCommand]\n");
  EXPECT_EQ(get_int16(block, Field::cut_after_command_count), 10);
}

TEST(ListSectionLoop, EndOfFileOrNoFileEndsTheSectionWithTheCountReset) {
  for (size_t i = 0; i < std::size(kListSections); ++i) {
    const List list = static_cast<List>(i);
    SCOPED_TRACE(kListSections[i].end_line);
    ConfigBlock block = kBuiltinBlock;
    set_int16(block, kListSections[i].count, 7);
    EXPECT_EQ(run_section(list, "", block), "");
    EXPECT_EQ(get_int16(block, kListSections[i].count), 0);

    set_int16(block, kListSections[i].count, 7);
    const ConfigBlock before = block;
    ConfigLines::alone().read_section(list, block);
    EXPECT_EQ(get_int16(block, kListSections[i].count), 0);
    set_int16(block, kListSections[i].count, 7);
    EXPECT_EQ(0, std::memcmp(block.bytes, before.bytes, kConfigBlockSize));
  }
  // A section without its end line keeps what it stored up to the end of the file.
  ConfigBlock block = kBuiltinBlock;
  EXPECT_EQ(run_section(List::kCommand, "A=a\nB=b", block), "");
  EXPECT_EQ(get_int16(block, Field::command_count), 2);
  EXPECT_EQ(get_text(block, Field::command_text, 1), "b");
}

TEST(ListSectionLoop, LongLinesAreReadInPiecesOfTheSectionsReadSize) {
  // A command line of 2 + 100 bytes: a first piece of 79 bytes, then the rest.
  ConfigBlock block = kBuiltinBlock;
  std::string text = "L=" + std::string(100, 'x') + "\n";
  // The remaining 23 'x' bytes form a line without "=", so they add no second entry. The stored
  // text is the 77 bytes that follow "L=" in the 79-byte piece.
  EXPECT_EQ(run_section(List::kCommand, text + "[ENDCOMMAND]\n", block), "");
  EXPECT_EQ(get_int16(block, Field::command_count), 1);
  EXPECT_EQ(get_text(block, Field::command_text, 0), std::string(77, 'x'));

  // The rest of a long line is a line of its own: an entry, or a comment.
  block = kBuiltinBlock;
  // Both lines are cut exactly at 79 bytes, which is 2 + 77. What follows the cut is "M=m", read
  // as a new entry, and ";B=b", read as a comment, so the count is 3 and not 4.
  text = "L=" + std::string(77, 'x') + "M=m\n" + "A=" + std::string(77, 'y') + ";B=b\n";
  EXPECT_EQ(run_section(List::kCommand, text + "[ENDCOMMAND]\n", block), "");
  EXPECT_EQ(get_int16(block, Field::command_count), 3);
  EXPECT_EQ(get_text(block, Field::command_label, 1), "M");
  EXPECT_EQ(get_text(block, Field::command_label, 2), "A");

  // An index section reads 179 bytes at once.
  block = kBuiltinBlock;
  // "D=" and 177 bytes fill one read of 179, so "E=e" starts the next piece and becomes the second
  // entry.
  text = "D=" + std::string(177, 'd') + "E=e\n";
  EXPECT_EQ(run_section(List::kIndex, text + "[ENDINDEX]\n", block), "");
  EXPECT_EQ(get_int16(block, Field::index_count), 2);
  EXPECT_EQ(get_text(block, Field::index_definition, 0), std::string(177, 'd'));
  EXPECT_EQ(get_text(block, Field::index_label, 1), "E");
}

TEST(ListSectionLoop, EveryTruncationOfASectionReadsCleanly) {
  // The tail packs awkward input together: two-byte characters, CR LF ends, a comment, a lone "=",
  // a lead byte without its second half, and a line of 181 bytes, longer than even the index
  // section's read size.
  const std::string tail = "\x81\x40 \x8E\xAF\x95\xCA=\x8E\xAF abc\r\n;c\r\n=\r\n\x81\r\n" +
                           std::string(90, 'x') + "=" + std::string(90, 'y') + "\r\n";
  for (size_t i = 0; i < std::size(kListSections); ++i) {
    const std::string text = tail + std::string(kListSections[i].end_line) + "\r\nnext\r\n";
    SCOPED_TRACE(kListSections[i].end_line);
    // Cuts the text at each length from nothing to the full text, so a cut falls inside two-byte
    // characters, between CR and LF and inside the end line. What is stored is not compared; the
    // count must stay within the slots, and run_section checks the bytes outside the list.
    for (size_t length = 0; length <= text.size(); ++length) {
      ConfigBlock block = kBuiltinBlock;
      run_section(static_cast<List>(i), std::string_view(text).substr(0, length), block);
      const int16_t count = get_int16(block, kListSections[i].count);
      EXPECT_GE(count, 0);
      EXPECT_LE(count, static_cast<int16_t>(field_row(kListSections[i].names).slots));
    }
  }
}

TEST(ListSectionLoop, ANulByteEndsTheLinesText) {
  static constexpr char kText[] = "A\0=a\nB=b\0c\n[ENDCOMMAND]\n";
  // The explicit size keeps the zero bytes inside the text and drops the terminator of the
  // literal. Built from the pointer alone, the string would stop after "A".
  const std::string text(kText, sizeof kText - 1);
  ConfigBlock block = kBuiltinBlock;
  EXPECT_EQ(run_section(List::kCommand, text, block), "");
  // The first line is cut to "A", which has no "=", and is no entry. The second is cut to "B=b"
  // and loses the "c".
  EXPECT_EQ(get_int16(block, Field::command_count), 1);
  EXPECT_EQ(get_text(block, Field::command_label, 0), "B");
  EXPECT_EQ(get_text(block, Field::command_text, 0), "b");
}

// Blanks before the label are skipped: spaces, tabs and full-width spaces. The label then runs to
// the first "=", so "a=b=c" gives "a" and "b=c", and blanks around the "=" are kept. A label may
// have up to 24 bytes, counted without the leading blanks; with 25 the line is no entry.
TEST(EntryLine, LabelAndValue) {
  static const struct {
    const char* line;
    bool entry;
    const char* label;
    const char* value;
  } kCases[] = {
      {"Mail=From\n", true, "Mail", "From"},
      {"Mail=From", true, "Mail", "From"},
      {"  \tMail=From\n", true, "Mail", "From"},
      {"\x81\x40 \x81\x40Mail=From\n", true, "Mail", "From"},  // full-width spaces
      {"\x81\x41Mail=From\n", true, "\x81\x41Mail", "From"},   // not a space
      {"Mail =  From \n", true, "Mail ", "  From "},
      {"=cmd\n", true, "", "cmd"},
      {"a=b=c\n", true, "a", "b=c"},
      {"ROX@HELP=YES\n", true, "ROX@HELP", "YES"},
      {"\x83\x81\x81\x5B\x83\x8B=mail\n", true, "\x83\x81\x81\x5B\x83\x8B", "mail"},
      {"abcdefghijklmnopqrstuvwx=24\n", true, "abcdefghijklmnopqrstuvwx", "24"},
      {"    abcdefghijklmnopqrstuvwx=24\n", true, "abcdefghijklmnopqrstuvwx", "24"},
      {"abcdefghijklmnopqrstuvwxy=25\n", false, "", ""},
      {"no equals\n", false, "", ""},
      {"\n", false, "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ConfigBlock block = kBuiltinBlock;
    // The added newline completes the case that has none and makes a blank line behind the others.
    // A blank line is no entry in this list, so the count still speaks for the tested line alone.
    run_section(List::kCommand, std::string(c.line) + "\n[ENDCOMMAND]\n", block);
    if (!c.entry) {
      EXPECT_EQ(get_int16(block, Field::command_count), 0);
      continue;
    }
    EXPECT_EQ(get_int16(block, Field::command_count), 1);
    EXPECT_EQ(get_text(block, Field::command_label, 0), c.label);
    EXPECT_EQ(get_text(block, Field::command_text, 0), c.value);
  }
}

// A built-in kind needs no "=" and gets an empty definition, while a user entry stores both parts.
// The set flag becomes 1 through "Mail=From"; a kind by itself leaves it at 0, as the next test
// shows.
TEST(IndexList, BuiltInKindsAndUserEntries) {
  ConfigBlock block = kBuiltinBlock;
  const std::string text = std::string(kForumKind) + "\nMail=From\n[ENDINDEX]\n";
  EXPECT_EQ(run_section(List::kIndex, text, block), "");
  EXPECT_EQ(get_int16(block, Field::index_count), 2);
  EXPECT_EQ(get_text(block, Field::index_label, 0), kForumKind);
  EXPECT_EQ(get_text(block, Field::index_definition, 0), "");
  EXPECT_EQ(get_text(block, Field::index_label, 1), "Mail");
  EXPECT_EQ(get_text(block, Field::index_definition, 1), "From");
  EXPECT_EQ(get_int16(block, Field::index_set), 1);
}

// A kind matches as a prefix, so anything behind it is ignored, even "=ignored". The label stored
// is the built-in spelling, not the line's: "rox" in front is stored as "ROX". Adding 3 or 8 to
// the pointer skips the ASCII part, so that it can be replaced in lower case.
TEST(IndexList, KindNamesMatchAtTheLineStartWithAsciiFolding) {
  static const struct {
    std::string line;
    int count;
    const char* label;
  } kCases[] = {
      {std::string(kRoxKind) + "\n", 1, kRoxKind},
      {std::string("rox") + (kRoxKind + 3) + "\n", 1, kRoxKind},
      {std::string("nifty-hp") + (kHpKind + 8) + "\n", 1, kHpKind},
      {std::string(kHpKind) + "=ignored\n", 1, kHpKind},
      {std::string(kForumKind) + " and more\n", 1, kForumKind},
      {" " + std::string(kHpKind) + "\n", 0, ""},  // a blank in front: no kind, no "="
      {std::string(kHpKind, 14) + "\n", 0, ""},    // a kind cut short
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ConfigBlock block = kBuiltinBlock;
    EXPECT_EQ(run_section(List::kIndex, c.line + "[ENDINDEX]\n", block), "");
    EXPECT_EQ(get_int16(block, Field::index_count), c.count);
    EXPECT_EQ(get_text(block, Field::index_label, 0), c.label);
    EXPECT_EQ(get_int16(block, Field::index_set), 0);
  }
}

TEST(IndexList, WhichSlotBytesAreClearedAndWhichKeep) {
  constexpr size_t kLabel = 26;
  constexpr size_t kDefinition = 182;
  // Ties the widths used in the expected bytes to the field table, so a changed layout fails to
  // compile instead of giving puzzling mismatches.
  static_assert(kLabel == field_row(Field::index_label).width &&
                kDefinition == field_row(Field::index_definition).width);
  ConfigBlock block = kBuiltinBlock;
  fill_field(block, Field::index_label);
  fill_field(block, Field::index_definition);
  const std::string text = std::string(kRoxKind) + "\nMail=From\nEmpty=\n[ENDINDEX]\n";
  run_section(List::kIndex, text, block);
  EXPECT_EQ(get_int16(block, Field::index_count), 3);
  // A built-in kind clears the label and the definition but for their last byte.
  EXPECT_EQ(slot_bytes(block, Field::index_label, 0), text_then_fill(kRoxKind, kLabel, 11));
  // 181 zeros and one kept byte make up the 182. The kind has no definition text.
  EXPECT_EQ(slot_bytes(block, Field::index_definition, 0), text_then_fill("", kDefinition, 181));
  // A user entry clears the label the same way; the definition is written over.
  EXPECT_EQ(slot_bytes(block, Field::index_label, 1), text_then_fill("Mail", kLabel, 21));
  // Just one NUL follows "From"; the 177 bytes behind it keep the fill.
  EXPECT_EQ(slot_bytes(block, Field::index_definition, 1), text_then_fill("From", kDefinition, 1));
  // An empty definition leaves its slot as it was.
  EXPECT_EQ(slot_bytes(block, Field::index_label, 2), text_then_fill("Empty", kLabel, 20));
  EXPECT_EQ(slot_bytes(block, Field::index_definition, 2), std::string(kDefinition, 'a'));
  // The first slot behind the three entries is not touched.
  EXPECT_EQ(slot_bytes(block, Field::index_label, 3), std::string(kLabel, 'a'));
}

// Both lines are counted as entries, yet neither brings a definition, so the flag stays at 0. The
// count and the flag are independent of each other.
TEST(IndexList, EmptyDefinitionsLeaveTheSetFlag) {
  ConfigBlock block = kBuiltinBlock;
  run_section(List::kIndex, std::string(kHpKind) + "\nMail=\n[ENDINDEX]\n", block);
  EXPECT_EQ(get_int16(block, Field::index_count), 2);
  EXPECT_EQ(get_int16(block, Field::index_set), 0);
}

TEST(CommandLists, WhichSlotBytesAreClearedAndWhichKeep) {
  // Both command lists store in the same way, so the fields, the count and the flag are taken from
  // the list's row and one body serves for both.
  for (const List list : {List::kCommand, List::kCutAfterCommand}) {
    const ListSection& section = list_section(list);
    SCOPED_TRACE(section.end_line);
    ConfigBlock block = kBuiltinBlock;
    fill_field(block, section.names);
    fill_field(block, section.values);
    run_section(list, "Edit=vi %s\nNone=\n" + std::string(section.end_line) + "\n", block);
    EXPECT_EQ(get_int16(block, section.count), 2);
    EXPECT_EQ(get_int16(block, section.set), 1);
    EXPECT_EQ(slot_bytes(block, section.names, 0), text_then_fill("Edit", 26, 21));
    // Unlike an index definition, a command text clears its slot but for the last byte: 5 bytes of
    // text, 76 zeros and one 'a' make 82.
    EXPECT_EQ(slot_bytes(block, section.values, 0), text_then_fill("vi %s", 82, 76));
    EXPECT_EQ(slot_bytes(block, section.names, 1), text_then_fill("None", 26, 21));
    // An empty text writes nothing, not even a NUL, so the slot would still show an older command.
    EXPECT_EQ(slot_bytes(block, section.values, 1), std::string(82, 'a'));
  }
  // An empty command text leaves the set flag as it was.
  ConfigBlock block = kBuiltinBlock;
  run_section(List::kCommand, "None=\n[ENDCOMMAND]\n", block);
  EXPECT_EQ(get_int16(block, Field::command_count), 1);
  EXPECT_EQ(get_int16(block, Field::command_set), 0);
}

// The second section counts from 0 again, so "D" takes slot 0. Its text is empty and leaves "one"
// there, which now stands beside the new label. Slots 1 and 2 keep their entries although the
// count of 1 no longer covers them, and the set flag from the first section is not cleared.
TEST(CommandLists, ASecondSectionStartsAgainAndKeepsLaterSlots) {
  ConfigBlock block = kBuiltinBlock;
  run_section(List::kCommand, "A=one\nB=two\nC=three\n[ENDCOMMAND]\n", block);
  run_section(List::kCommand, "D=\n[ENDCOMMAND]\n", block);
  EXPECT_EQ(get_int16(block, Field::command_count), 1);
  EXPECT_EQ(get_text(block, Field::command_label, 0), "D");
  EXPECT_EQ(get_text(block, Field::command_text, 0), "one");
  EXPECT_EQ(get_text(block, Field::command_label, 2), "C");
  EXPECT_EQ(get_text(block, Field::command_text, 2), "three");
  EXPECT_EQ(get_int16(block, Field::command_set), 1);
}

// Numbers from 1 to 10 are stored less one, so 3 becomes 2. A number outside the range is stored
// as 0 with the set flag on; a value without a number also stores 0 but leaves the flag off. An
// extension of four letters does not fit beside its NUL in four bytes, so that line is no entry.
TEST(AutoExtentList, ExtensionAndNumber) {
  static const struct {
    const char* line;
    int count;
    const char* ext;
    int number;
    int set;
  } kCases[] = {
      {"LZH=3\n", 1, "LZH", 2, 1},          {"lzh=10\n", 1, "lzh", 9, 1},
      {"LZH=0\n", 1, "LZH", 0, 1},          {"LZH=11\n", 1, "LZH", 0, 1},
      {"LZH=-2\n", 1, "LZH", 0, 1},         {"LZH=99999\n", 1, "LZH", 0, 1},  // saturates, then 0
      {"LZH=  7 z\n", 1, "LZH", 6, 1},      {"LZH=\n", 1, "LZH", 0, 0},
      {"LZH=x\n", 1, "LZH", 0, 0},          {"=5\n", 1, "", 4, 1},
      {" \x81\x40ZIP=1\n", 1, "ZIP", 0, 1}, {"ARCH=1\n", 0, "", 7, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ConfigBlock block = kBuiltinBlock;
    fill_field(block, Field::auto_extent_ext);
    // The 7 is a number no case stores, so it tells a slot that was left alone from one that was
    // written with 0.
    set_int16(block, Field::auto_extent_number, 7, 0);
    run_section(List::kAutoExtent, std::string(c.line) + "[ENDAUTOEXTENT]\n", block);
    EXPECT_EQ(get_int16(block, Field::auto_extent_count), c.count);
    EXPECT_EQ(get_int16(block, Field::auto_extent_number, 0), c.number);
    EXPECT_EQ(get_int16(block, Field::auto_extent_set), c.set);
    if (c.count == 1) {
      // This field is cleared over its full width of 4, with no last byte kept: "LZH" and one
      // zero, or four zeros for an empty extension.
      EXPECT_EQ(slot_bytes(block, Field::auto_extent_ext, 0),
                text_then_fill(c.ext, 4, 4 - std::strlen(c.ext)));
    } else {
      EXPECT_EQ(slot_bytes(block, Field::auto_extent_ext, 0), "aaaa");
    }
  }
}

// The pattern is what remains of the line's first twelve bytes once leading blanks are skipped, so
// the blanks use up part of the twelve: three of them leave "abcdefghi", and twelve leave nothing.
// Blanks and "=" inside the pattern have no special meaning.
TEST(WildcardList, PatternsUpToTheLinesTwelfthByte) {
  static const struct {
    const char* line;
    const char* pattern;
  } kCases[] = {
      {"*.TXT\n", "*.TXT"},
      {"abcdefghijklmno\n", "abcdefghijkl"},
      {"   abcdefghijkl\n", "abcdefghi"},
      {"\t\x81\x40*.DOC\n", "*.DOC"},
      {"            *.C\n", ""},
      {"           *\n", "*"},
      {"\n", ""},
      {"*.C =x\n", "*.C =x"},
      // Bytes, not characters: the 12th byte may be the first half of one.
      {"abcdefghijk\x8E\xAF\n", "abcdefghijk\x8E"},
      {"abcdefghij\x8E\xAF\n", "abcdefghij\x8E\xAF"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ConfigBlock block = kBuiltinBlock;
    run_section(List::kWildcard, std::string(c.line) + "\n[ENDWILDCARD]\n", block);
    // The added newline makes a second, blank line, and in this list a blank line is an entry with
    // an empty pattern, so the count is 2.
    EXPECT_EQ(get_int16(block, Field::wildcard_count), 2);
    EXPECT_EQ(get_text(block, Field::wildcard_pattern, 0), c.pattern);
    // The first pattern of the section is also copied to the default wildcard, whatever it is,
    // even when it is empty.
    EXPECT_EQ(get_text(block, Field::default_wildcard), c.pattern);
  }
}

// The default comes from the first line and later lines leave it alone. The order field is filled
// as the entries arrive, with each slot holding its own index.
TEST(WildcardList, DefaultOrderAndSetFlag) {
  ConfigBlock block = kBuiltinBlock;
  fill_field(block, Field::wildcard_pattern);
  run_section(List::kWildcard, "*.DOC\n*.TXT\n\n[ENDWILDCARD]\n", block);
  EXPECT_EQ(get_int16(block, Field::wildcard_count), 3);
  EXPECT_EQ(get_int16(block, Field::wildcard_set), 1);
  EXPECT_EQ(get_text(block, Field::default_wildcard), "*.DOC");
  // Five bytes of text and one NUL are written; the other ten bytes of the slot keep the fill.
  EXPECT_EQ(slot_bytes(block, Field::wildcard_pattern, 1), text_then_fill("*.TXT", 16, 1));
  // The slot was full of 'a' bytes, so an empty text here shows that the blank line did write its
  // NUL.
  EXPECT_EQ(get_text(block, Field::wildcard_pattern, 2), "");
  for (int16_t slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(get_int16(block, Field::wildcard_order, static_cast<size_t>(slot)), slot);
  }

  // A first blank line empties the default; the bytes behind its NUL keep "*.*"'s.
  block = kBuiltinBlock;
  run_section(List::kWildcard, "\n[ENDWILDCARD]\n", block);
  // Just the first byte is overwritten, so ".*" still stands behind the NUL. The expected string
  // needs its explicit length of 14 because it begins with a zero byte.
  EXPECT_EQ(slot_bytes(block, Field::default_wildcard, 0),
            std::string("\0.*\0\0\0\0\0\0\0\0\0\0\0", 14));

  // A section without lines leaves the default as built in.
  block = kBuiltinBlock;
  run_section(List::kWildcard, "[ENDWILDCARD]\n", block);
  EXPECT_EQ(get_text(block, Field::default_wildcard), "*.*");
  EXPECT_EQ(get_int16(block, Field::wildcard_set), 0);
}

// The extension is stored with a dot in front, so an empty one becomes "." alone, and four letters
// are too many. The text holds up to 29 bytes and a NUL: 30 letters and digits lose the last one,
// 28 and a two-byte character lose the whole character, and 27 and such a character fit exactly.
TEST(AutoExtentCommandList, DottedExtensionAndCommandText) {
  static const struct {
    const char* line;
    int count;
    const char* ext;
    const char* text;  // nullptr: the slot keeps what it held
    int set;
  } kCases[] = {
      {"LZH=list\n", 1, ".LZH", "list", 1},
      {"=list\n", 1, ".", "list", 1},
      {"zip=unzip -l %s\n", 1, ".zip", "unzip -l %s", 1},
      {"LZH=\n", 1, ".LZH", nullptr, 0},
      {"ARCH=x\n", 0, nullptr, nullptr, 0},
      {"C=abcdefghijklmnopqrstuvwxyz0123\n", 1, ".C", "abcdefghijklmnopqrstuvwxyz012", 1},
      // The cut at 29 bytes drops a two-byte character that it would split.
      {"C=abcdefghijklmnopqrstuvwxyz01\x8E\xAF\n", 1, ".C", "abcdefghijklmnopqrstuvwxyz01", 1},
      {"C=abcdefghijklmnopqrstuvwxyz0\x8E\xAF\n", 1, ".C", "abcdefghijklmnopqrstuvwxyz0\x8E\xAF",
       1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ConfigBlock block = kBuiltinBlock;
    // With both slots filled first, a rejected line and an empty command text can be told from a
    // store, since those leave the 'a' bytes in place.
    fill_field(block, Field::auto_extent_command_ext);
    fill_field(block, Field::auto_extent_command_text);
    run_section(List::kAutoExtentCommand, std::string(c.line) + "[ENDAUTOEXTENTCOMMAND]\n", block);
    EXPECT_EQ(get_int16(block, Field::auto_extent_command_count), c.count);
    EXPECT_EQ(get_int16(block, Field::auto_extent_command_set), c.set);
    // A stored extension clears its full six bytes, so ".LZH" is followed by two zeros. A nullptr
    // in the table means that the slot must still hold the fill.
    const std::string ext =
        c.ext == nullptr ? std::string(6, 'a') : text_then_fill(c.ext, 6, 6 - std::strlen(c.ext));
    EXPECT_EQ(slot_bytes(block, Field::auto_extent_command_ext, 0), ext);
    // The text slot is cleared over its full 30 bytes as well, unlike the text of the plain
    // command lists, which keeps its last byte.
    const std::string text = c.text == nullptr
                                 ? std::string(30, 'a')
                                 : text_then_fill(c.text, 30, 30 - std::strlen(c.text));
    EXPECT_EQ(slot_bytes(block, Field::auto_extent_command_text, 0), text);
  }
}

}  // namespace
}  // namespace customizer
