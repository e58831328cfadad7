// setting_keys_dict OUT: writes the configuration harnesses' libFuzzer
// dictionary to the file OUT, one `kwN="..."` line a word: the key of every
// row of both key groups in the order they are tried, every list's end line,
// then the value words and the bytes that the reader gives a meaning of their
// own. The fuzz build runs it, so the dictionary holds every key the tables
// hold and no other.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>

#include "customizer/config/key_rules.h"
#include "customizer/config/list_sections.h"
#include "customizer/config/setting_keys.h"

namespace {

using namespace customizer;

// What a line may hold besides keys and end lines: the choice words, the
// full-width blank, the line end, the Ctrl-Z that ends the file and the
// separators of list entries and comma lists.
constexpr std::string_view kValueWords[] = {"YES",  "NO",   "BLINK", "REVERSE", "\x81\x40",
                                            "\r\n", "\x1a", "=",     ","};

bool is_plain(char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

// One entry, its bytes as a dictionary writes them: a word of printable
// ASCII (but for the quote and the backslash) as it is, any other word byte
// by byte as \xNN.
bool write_entry(std::FILE* out, int number, std::string_view word) {
  if (std::fprintf(out, "kw%d=\"", number) < 0) return false;
  const bool plain = std::all_of(word.begin(), word.end(), is_plain);
  for (const char c : word) {
    const int written =
        plain ? std::fputc(c, out) : std::fprintf(out, "\\x%02x", static_cast<unsigned char>(c));
    if (written < 0) return false;
  }
  return std::fputs("\"\n", out) >= 0;
}

bool write_dictionary(std::FILE* out) {
  int number = 0;
  for (const std::span<const KeyRow> group : kSettingKeyGroups) {
    for (const KeyRow& row : group) {
      if (!write_entry(out, ++number, row.key)) return false;
    }
  }
  for (const ListSection& section : kListSections) {
    if (!write_entry(out, ++number, section.end_line)) return false;
  }
  for (const std::string_view word : kValueWords) {
    if (!write_entry(out, ++number, word)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: setting_keys_dict OUT\n", stderr);
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = write_dictionary(out);
  if (std::fclose(out) != 0 || !written) {
    std::perror(argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
