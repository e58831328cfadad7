// Tests of the converter core on dumps in memory: the worked example, jump
// prefixes, the depth rule, record reading, brackets in long texts, the
// header test, the dump's name and the results.
#include "chartlist/chart_listing.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace chartlist {
namespace {

using namespace std::string_literals;

// Listing pieces, as Shift-JIS bytes.
const std::string kLevel = "\x84\xA0  ";                              // "│  "
const std::string kLeftArrow = "\x84\xA0\x81\xA9";                    // "│←"
const std::string kUpArrow = "\x84\xA0\x81\xA3";                      // "│▲"
const std::string kCross = "\x84\xA9\x84\x9F";                        // "┼─"
const std::string kJump = "\x84\xA7";                                 // "┤"
const std::string kStart = "(\x8E\x6E) ";                             // "(始) "
const std::string kFinish = "(\x8F\x49) ";                            // "(終) "
const std::string kTestFirst = "\x84\xA5\x91\x4F\x95\x9C\x81\x84- ";  // "├前復＞- "
const std::string kDecision = "\x84\xA5\x94\xBB\x92\xE8\x81\x84- ";   // "├判定＞- "
const std::string kGroupEnd = "\x84\xA8 ";                            // "┴ "
const std::string kBranch = "\x84\xA5- ";                             // "├- "
const std::string kBar = "\x81\x62";                                  // "｜"

constexpr std::string_view kHeader = "00000000FE10\r\n";

struct Converted {
  ListingResult result;
  std::string listing;
};

Converted convert(std::string_view dump, int header_words = 1) {
  platform::DosTextReader reader;
  reader.open_memory(std::span(reinterpret_cast<const uint8_t*>(dump.data()), dump.size()));
  Converted out{ListingResult::kOk, ""};
  platform::DosTextWriter writer;
  writer.open_memory(&out.listing);
  out.result = convert_chart_dump(header_words, &reader, &writer);
  EXPECT_EQ(writer.close(), 0);
  return out;
}

// The listing when every record is read byte by byte, never from the buffer.
std::string convert_byte_by_byte(std::string_view dump) {
  platform::DosTextReader reader;
  reader.open_memory(std::span(reinterpret_cast<const uint8_t*>(dump.data()), dump.size()));
  std::string listing;
  platform::DosTextWriter writer;
  writer.open_memory(&listing);
  if (read_header(1, &reader)) {
    uint16_t depth = 0;
    while (convert_next_record(&depth, &reader, &writer)) {
    }
  }
  EXPECT_EQ(writer.close(), 0);
  return listing;
}

std::string printable(std::string_view bytes) { return testing::PrintToString(std::string(bytes)); }

TEST(ChartListingTest, WorkedExample) {
  const Converted out = convert(
      "HEADER00FE10\r\n"
      "00000001 0100    MAIN\r\n"
      "00000002 2C00    LOOP\r\n"
      "00000003 1E00    IF\r\n"
      "00000004 4C02    BREAK\r\n"
      "00000005 FE13    ENDIF\r\n"
      "00000006 FE13    ENDLOOP\r\n"
      "00000007 0200    MAIN\r\n");
  EXPECT_EQ(out.result, ListingResult::kOk);
  EXPECT_EQ(printable(out.listing),
            printable(kStart + "MAIN\r\n" +                        //
                      kTestFirst + "LOOP\r\n" +                    //
                      kLevel + kDecision + "IF\r\n" +              //
                      kLeftArrow + kCross + kJump + "BREAK\r\n" +  //
                      kLevel + kLevel + kGroupEnd + "ENDIF\r\n" +  //
                      kLevel + kGroupEnd + "ENDLOOP\r\n" +         //
                      kFinish + "MAIN\r\n"));
}

TEST(ChartListingTest, JumpPrefixesAtDepthThree) {
  static const struct {
    const char* code;
    std::string prefixes;
  } kCases[] = {
      {"4C01", kLevel + kLevel + kLeftArrow},
      {"4C02", kLevel + kLeftArrow + kCross},
      {"4C03", kLeftArrow + kCross + kCross},
      {"4D01", kLevel + kLevel + kUpArrow},
      {"4D03", kUpArrow + kCross + kCross},
      {"4C00", kLevel + kLevel + kLevel},  // distance 0: no arrow
      {"4C04", kLevel + kLevel + kLevel},  // beyond the depth: no arrow
      {"4DFF", kLevel + kLevel + kLevel},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    const std::string opened = kTestFirst + "a\r\n" + kLevel + kTestFirst + "b\r\n" + kLevel +
                               kLevel + kTestFirst + "c\r\n";
    const Converted out =
        convert(std::string(kHeader) + "1 2C00    a\n1 2C00    b\n1 2C00    c\n1 " + c.code +
                "    JUMP\n1 FE12    after\n");
    EXPECT_EQ(printable(out.listing), printable(opened + c.prefixes + kJump + "JUMP\r\n" + kLevel +
                                                kLevel + kLevel + kBranch + "after\r\n"));
  }
  // At depth 0 a jump element writes no prefix at all.
  EXPECT_EQ(printable(convert(std::string(kHeader) + "1 4C01    X\n").listing),
            printable(kJump + "X\r\n"));
}

TEST(ChartListingTest, DepthRule) {
  static const uint16_t kOpening[] = {
      0x1400, 0x1600, 0x1800, 0x1E00, 0x1F00, 0x2000, 0x2100, 0x2200, 0x2300, 0x2400, 0x2B00,
      0x2C00, 0x2C02, 0x2D00, 0x2D02, 0x2E00, 0x2F00, 0x3000, 0x5200, 0x5300, 0x8200, 0x8300};
  for (uint16_t code : kOpening) {
    EXPECT_EQ(next_depth(code, 5), 6) << std::hex << code;
    EXPECT_EQ(next_depth(code, 0), 1) << std::hex << code;
  }
  static const uint16_t kNeutral[] = {0x2B01, 0x2E01, 0x2C01, 0x1E01, 0x4C01, 0x4D02, 0x0100,
                                      0x1A00, 0xFE11, 0xFE12, 0xFE14, 0xFFFF, 0x0000, 0x1401};
  for (uint16_t code : kNeutral) EXPECT_EQ(next_depth(code, 5), 5) << std::hex << code;
  EXPECT_EQ(next_depth(0xFE13, 5), 4);
  // Neither end wraps round.
  EXPECT_EQ(next_depth(0xFE13, 0), 0);
  EXPECT_EQ(next_depth(0x2C00, UINT16_MAX), UINT16_MAX);
}

TEST(ChartListingTest, RecordReading) {
  const std::string long_text(300, 'x');
  static const struct {
    const char* what;
    std::string records;  // behind the header
    std::string listing;
  } kCases[] = {
      {"four skipped bytes", "00000001 2C00    COND\r\n", kTestFirst + "COND\r\n"},
      {"skipped bytes are any bytes", "00000001 0100ABCDTEXT\n", kStart + "TEXT\r\n"},
      {"twelve digits in a row", "000000012C00    COND\n", kTestFirst + "COND\r\n"},
      {"short first field", "1 100    T\n", kStart + "T\r\n"},
      {"nine digits: the ninth is a code without a row", "123456789    T\n1 0100    U\n",
       kStart + "U\r\n"},
      {"lower-case digits", "a 2c00    T\n1 fe12    U\n",
       kTestFirst + "T\r\n" + kLevel + kBranch + "U\r\n"},
      {"fields across lines", "\n00000001\n\n  0100    T\n", kStart + "T\r\n"},
      {"lone LF and blank lines", "1 0100    A\n\n\n1 0200    B\n",
       kStart + "A\r\n" + kFinish + "B\r\n"},
      {"last line without line end", "1 0100    T", kStart + "T"},
      {"code without a row", "1 2C00    A\n1 1A00    B\n1 FFFF    C\n1 FE13    D\n",
       kTestFirst + "A\r\n" + kLevel + kLevel + kLevel + kGroupEnd + "D\r\n"},
      {"empty label", "1 FE10    T\n", "T\r\n"},
      {"rest of four bytes", "1 0100 ab\n", kStart + "\r\n"},
      {"rest of five bytes", "1 0100abcd\n", kStart + "\r\n"},
      {"no rest at all", "1 0100\n1 0200    B\n", kStart + "\r\n" + kFinish + "B\r\n"},
      {"short rest at the end", "1 0100ab", kStart},
      {"first field without digits", "ZZ 0100    T\n1 0200    U\n", kFinish + "U\r\n"},
      {"code without digits", "1 XYZ    T\n1 0200    U\n", kFinish + "U\r\n"},
      {"code missing at the end", "1 0100    A\n00000002", kStart + "A\r\n"},
      {"closing at depth 0", "1 FE13    A\n1 2C00    B\n1 FE12    C\n",
       kGroupEnd + "A\r\n" + kTestFirst + "B\r\n" + kLevel + kBranch + "C\r\n"},
      {"rest longer than the line area", "1 0100    " + long_text + "\n1 0200    B\n",
       kStart + long_text + "\r\n" + kFinish + "B\r\n"},
      {"Ctrl-Z ends the input",
       "1 0100    A\n\x1A"
       "1 0200    B\n",
       kStart + "A\r\n"},
      {"text bytes pass through", "1 0100    \x82\xA0\t\0\x81\x62\r\n"s,
       kStart + "\x82\xA0\t\0\x81\x62\r\n"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.what << ": " << printable(c.records));
    const Converted out = convert(std::string(kHeader) + c.records);
    EXPECT_EQ(out.result, ListingResult::kOk);
    EXPECT_EQ(printable(out.listing), printable(c.listing));
  }
  // The rest of the header line is read as the start of the first record.
  EXPECT_EQ(printable(convert("00000000FE10 1 0100    T\n").listing), printable(kStart + "T\r\n"));
}

// White space between header words and record fields is a blank, a tab or
// a line end (CR LF or a lone LF), and nothing else: a lone CR, a VT or an
// FF is a character like any other. Both record readers agree.
TEST(ChartListingTest, WhiteSpaceIsBlankTabAndLineEnd) {
  static const struct {
    const char* what;
    std::string dump;
    ListingResult result;
    std::string listing;
  } kCases[] = {
      {"a lone CR leaves the code without digits", "93D4fT2:FE10\n0\r\r\nE00 ", ListingResult::kOk,
       ""},
      {"a lone CR between the fields", "HEADERxxFE10\n1\r0100    T\n1 0200    U\n",
       ListingResult::kOk, kFinish + "U\r\n"},
      {"a VT between the fields", "HEADERxxFE10\n1\v0100    T\n1 0200    U\n", ListingResult::kOk,
       kFinish + "U\r\n"},
      {"an FF before the first field", "HEADERxxFE10\n\f1 0100    T\n1 0200    U\n",
       ListingResult::kOk, kFinish + "U\r\n"},
      {"blanks, tabs and line ends", "HEADERxxFE10\r\n\t1\r\n\t 0100    T\n", ListingResult::kOk,
       kStart + "T\r\n"},
      {"a lone CR inside a header word", "123\r5678FE10\n1 0100    T\n", ListingResult::kOk,
       kStart + "T\r\n"},
      {"a VT before the header word", "\v12345678FE10\n1 0100    T\n", ListingResult::kBadHeader,
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.what << ": " << printable(c.dump));
    const Converted out = convert(c.dump);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(printable(out.listing), printable(c.listing));
    EXPECT_EQ(printable(convert_byte_by_byte(c.dump)), printable(c.listing));
  }
}

TEST(ChartListingTest, BracketClosesInTheListing) {
  EXPECT_EQ(printable(convert(std::string(kHeader) + "1 5500    ABC" + kBar + "DEF\r\n").listing),
            printable("\x84\xA5[[ABC]]DEF\r\n"));
  // A closing code is an ordinary row; the skipped bytes are never searched.
  EXPECT_EQ(printable(convert(std::string(kHeader) + "1 0301    A" + kBar + "\n1 0300 " + kBar +
                              " B" + kBar + "\n")
                          .listing),
            printable("]]A" + kBar + "\r\n[[B]]\r\n"));
  // In a long text the first pair is found wherever it falls, a cut
  // between two pieces of the line included.
  for (size_t offset = 240; offset < 275; ++offset) {
    SCOPED_TRACE(testing::Message() << "pair at " << offset);
    const std::string before(offset, 'a');
    const std::string after(20, 'z');
    const Converted out =
        convert(std::string(kHeader) + "1 0500    " + before + kBar + after + kBar + "\n");
    EXPECT_EQ(printable(out.listing), printable("[ " + before + " ]" + after + kBar + "\r\n"));
  }
  // A lone lead byte at a cut stays as it is.
  const std::string first_piece(251, 'a');
  EXPECT_EQ(
      printable(
          convert(std::string(kHeader) + "1 0500    " + first_piece + "\x81" + "Q\n").listing),
      printable("[ " + first_piece + "\x81Q\r\n"));
}

TEST(ChartListingTest, HeaderTest) {
  static const struct {
    int words;
    std::string_view header;
    bool passes;
  } kCases[] = {
      {1, "12345678FE10\n", true},
      {1, "12345678FE10", true},
      {1, " \t\r\n\n12345678FE10  \n", true},
      {1, "12345678FE10EXTRA\n", true},
      {1, "12345678fe10\n", false},
      {1, "12345678FE1\n", false},
      {1, "1234567FE10\n", false},
      {1, "1234 5678FE10\n", false},  // only the first word is read
      {1, "", false},
      {1, " \r\n\t", false},
      {1,
       "\x1A"
       "12345678FE10",
       false},
      {4, "a b c 12345678FE10\n", true},
      {4, "any\nthing\r\n\nelse 12345678FE10\n", true},
      {4, "12345678FE10 b c d\n", false},
      {4, "12345678FE10 b c\n", false},
      {4, "a 12345678FE10", true},  // the last word read is tested
      {4, "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.words << " words: " << printable(c.header));
    const Converted out = convert(c.header, c.words);
    EXPECT_EQ(out.result, c.passes ? ListingResult::kOk : ListingResult::kBadHeader);
    EXPECT_EQ(out.listing, "");
  }
  // A header word has no length limit.
  const std::string word = "12345678FE10" + std::string(100000, 'w');
  EXPECT_EQ(convert(word + "\n1 0100    T\n").listing, kStart + "T\r\n");
}

TEST(ChartListingTest, DumpName) {
  static const struct {
    const char* base;
    const char* mode;
    const char* name;
  } kCases[] = {
      {"CHART.YAC", "1", "CHART.TMP"},
      {"CHART", "0", "CHART.YAC"},
      {"CHART", "10", "CHART.TMP"},
      {"CHART", "01", "CHART.YAC"},
      {"CHART", "", "CHART.YAC"},
      {"CHART.OLD.YAC", "", "CHART.OLD.YAC"},
      {"a.b.c", "", "a.b.YAC"},
      {".CHART", "", ".YAC"},
      {"", "", ".YAC"},
      {".", "", ".YAC"},
      // Only a "." in the last part of a path counts.
      {"./CHART", "0", "./CHART.YAC"},
      {"../CHARTS/MAIN", "1", "../CHARTS/MAIN.TMP"},
      {"..\\CHARTS\\MAIN", "1", "..\\CHARTS\\MAIN.TMP"},
      {"sub.d/CHART.DAT", "", "sub.d/CHART.YAC"},
      {"x.y:CHART", "", "x.y:CHART.YAC"},
      {"C:.CHART", "", "C:.YAC"},
      {"dir/", "", "dir/.YAC"},
      // Shift-JIS: a trail byte is never a "." nor a separator.
      {"A.B\x95\x5C"
       "C",
       "", "A.YAC"},                        // "A.B表C": 表's trail byte is a backslash
      {"A.B\x81.C", "", "A.YAC"},           // the "." after a lead byte is a trail byte
      {"A.B\x81", "", "A.YAC"},             // a lead byte at the end stops the walk
      {"\x95\x5C.X", "", "\x95\x5C.YAC"},   // a two-byte character before the "."
      {"\xE0.\xE0", "1", "\xE0.\xE0.TMP"},  // no "." of its own
      {"x.y\x81/Z", "", "x.YAC"},           // "/" as a trail byte
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << printable(c.base) << " mode " << c.mode);
    std::string name;
    make_dump_name(c.base, dump_kind_for_mode(c.mode).extension, &name);
    EXPECT_EQ(printable(name), printable(c.name));
  }
  EXPECT_EQ(dump_kind_for_mode("1").header_words, 4);
  EXPECT_EQ(dump_kind_for_mode("0").header_words, 1);
  EXPECT_EQ(dump_kind_for_mode("").header_words, 1);
}

TEST(ChartListingTest, Results) {
  EXPECT_EQ(convert("").result, ListingResult::kBadHeader);
  const Converted header_only = convert(kHeader);
  EXPECT_EQ(header_only.result, ListingResult::kOk);
  EXPECT_EQ(header_only.listing, "");

  // Groups still open at the end are left open.
  EXPECT_EQ(convert(std::string(kHeader) + "1 2C00    A\n1 FE12    B").listing,
            kTestFirst + "A\r\n" + kLevel + kBranch + "B");

  ListingRun run;
  EXPECT_EQ(run_chart_listing(nullptr, nullptr, nullptr, &run), ListingResult::kMissingArgument);
  EXPECT_EQ(run_chart_listing("x", nullptr, "1", &run), ListingResult::kMissingArgument);
}

TEST(ChartListingTest, WriteErrorIsAFailure) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string dump = std::string(kHeader) + "1 0100    T\n";
  platform::DosTextReader reader;
  reader.open_memory(std::span(reinterpret_cast<const uint8_t*>(dump.data()), dump.size()));
  platform::DosTextWriter writer;
  ASSERT_EQ(writer.open("/dev/full"), 0);
  // Small output stays buffered until the close, which reports the loss.
  EXPECT_EQ(convert_chart_dump(1, &reader, &writer), ListingResult::kOk);
  EXPECT_EQ(writer.close(), ENOSPC);

  // Output beyond the buffer fails during the conversion.
  std::string big(kHeader);
  while (big.size() < 2 * platform::DosTextWriter::kBufferSize) {
    big += "1 0100    some element text\n";
  }
  reader.open_memory(std::span(reinterpret_cast<const uint8_t*>(big.data()), big.size()));
  ASSERT_EQ(writer.open("/dev/full"), 0);
  EXPECT_EQ(convert_chart_dump(1, &reader, &writer), ListingResult::kWriteFailed);
}

// A dump read from a file comes in pieces of the reader's buffer: wherever a
// cut falls in a record (in a field, between CR and LF, inside "｜"), the
// listing is the same.
TEST(ChartListingTest, RecordsAcrossTheReadersPieces) {
  std::string records;
  std::string expected;
  for (int i = 0; records.size() < platform::DosTextReader::kBufferSize + 150000; ++i) {
    const std::string text(static_cast<size_t>(i * 37 % 290), static_cast<char>('a' + i % 26));
    const std::string first = i % 5 == 0 ? "1 " : "0000000" + std::to_string(i % 10);  // 8 digits
    if (i % 3 == 0) {
      records += first + "2C00    " + text + "\r\n" + first + " FE13    " + text + "\n";
      expected += kTestFirst + text + "\r\n" + kLevel + kGroupEnd + text + "\r\n";
    } else {
      records += first + "0500    " + text + kBar + text + "\r\n";
      expected += "[ " + text + " ]" + text + "\r\n";
    }
  }
  const std::string path = testing::TempDir() + "pieces.YAC";
  // Blank lines before the records move every cut through the records.
  for (size_t shift = 0; shift < 48; ++shift) {
    SCOPED_TRACE(testing::Message() << "shifted by " << shift);
    {
      std::FILE* file = std::fopen(path.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      const std::string dump = std::string(kHeader) + std::string(shift, '\n') + records;
      ASSERT_EQ(std::fwrite(dump.data(), 1, dump.size(), file), dump.size());
      ASSERT_EQ(std::fclose(file), 0);
    }
    platform::DosTextReader reader;
    bool regular = false;
    ASSERT_EQ(reader.open(path.c_str(), &regular), 0);
    ASSERT_TRUE(regular);
    std::string listing;
    platform::DosTextWriter writer;
    writer.open_memory(&listing);
    EXPECT_EQ(convert_chart_dump(1, &reader, &writer), ListingResult::kOk);
    EXPECT_EQ(writer.close(), 0);
    ASSERT_EQ(listing.size(), expected.size());
    EXPECT_TRUE(listing == expected);
  }
  std::remove(path.c_str());
}

TEST(ChartListingTest, ReadErrorIsAFailure) {
  // Reading this process's memory at offset 0 fails with an I/O error.
  const std::string link = testing::TempDir() + "read_error.YAC";
  std::remove(link.c_str());
  std::error_code link_error;
  std::filesystem::create_symlink("/proc/self/mem", link, link_error);
  if (link_error) GTEST_SKIP() << "no symbolic links here: " << link_error.message();
  platform::DosTextReader reader;
  bool regular = false;
  if (reader.open(link.c_str(), &regular) != 0 || !regular) {
    std::remove(link.c_str());
    GTEST_SKIP() << "no /proc/self/mem";
  }
  std::string listing;
  platform::DosTextWriter writer;
  writer.open_memory(&listing);
  EXPECT_EQ(convert_chart_dump(1, &reader, &writer), ListingResult::kReadFailed);
  std::remove(link.c_str());
}

}  // namespace
}  // namespace chartlist
