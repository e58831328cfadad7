// keys_section LANGUAGE IN OUT: writes the manual page IN to OUT with its
// marker line replaced by the reference of every key, in roff: a
// subsection per heading of the example ROX.CFG, a tagged paragraph per key
// or list section. LANGUAGE is "ja" (UTF-8) or "en". The native builds run
// it on roxcust's configured pages, so that a page lists every key the
// tables hold, as --keys does, and no other.
#include <cstdio>
#include <string>
#include <string_view>

#include "customizer/explain/key_descriptions.h"
#include "customizer/explain/key_reference.h"

namespace {

using namespace customizer;

// The line of a page that the reference replaces.
constexpr std::string_view kMarker = ".\\\" roxcust-keys-reference";

// `text` as roff takes it on a text line or in a quoted macro argument: the
// escape character, hyphen-minus and the double quote escaped, and a line
// that would begin with a control character guarded.
std::string roff(std::string_view text) {
  std::string out;
  if (text.starts_with('.') || text.starts_with('\'')) out += "\\&";
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '"') {
      out += "\\(dq";
    } else {
      out += c;
    }
  }
  return out;
}

// A text line of the Japanese page broken into source lines behind each
// 。 and 、, where roff may then break it: Japanese has no blanks to break at.
std::string roff_text(std::string_view text, ReferenceForm form) {
  const std::string escaped = roff(text);
  if (form.english) return escaped;
  constexpr std::string_view kStops[] = {"\xE3\x80\x82", "\xE3\x80\x81"};
  std::string out;
  for (size_t at = 0; at < escaped.size(); ++at) {
    out += escaped[at];
    for (const std::string_view stop : kStops) {
      const size_t next = at + 1;
      if (next < escaped.size() && next >= stop.size() &&
          std::string_view(escaped).substr(next - stop.size(), stop.size()) == stop) {
        out += '\n';
      }
    }
  }
  return out;
}

std::string section(ReferenceForm form) {
  std::string out;
  for (const KeyTopicRow& topic : kKeyTopics) {
    out += ".SS " + roff(in_form(topic.ja, topic.en, form)) + "\n";
    for (const KeyDescription& description : kKeyDescriptions) {
      if (description.topic != topic.topic) continue;
      const KeyReference reference = key_reference(description, form);
      out +=
          ".TP\n.B \"" + roff(reference.title) + "\"\n" + roff_text(reference.summary, form) + "\n";
      for (const ReferenceLine& line : reference.lines) {
        out += ".br\n" +
               roff_text(std::string(in_form(line.label, form)) + ": " + line.text, form) + "\n";
      }
    }
  }
  return out;
}

bool read_file(const char* name, std::string* bytes) {
  std::FILE* in = std::fopen(name, "rb");
  if (in == nullptr) return false;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes->append(buffer, got);
  const bool read = std::ferror(in) == 0;
  return std::fclose(in) == 0 && read;
}

// The page with its marker line replaced; false when it has none.
bool with_reference(std::string_view page, ReferenceForm form, std::string* out) {
  const size_t at = page.find(std::string(kMarker) + "\n");
  if (at == std::string_view::npos || (at > 0 && page[at - 1] != '\n')) return false;
  *out = std::string(page.substr(0, at)) + section(form) +
         std::string(page.substr(at + kMarker.size() + 1));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string_view(argv[1]) != "ja" && std::string_view(argv[1]) != "en")) {
    std::fputs("usage: keys_section ja|en IN OUT\n", stderr);
    return 1;
  }
  const ReferenceForm form = {.english = std::string_view(argv[1]) == "en"};
  std::string page;
  if (!read_file(argv[2], &page)) {
    std::perror(argv[2]);
    return 1;
  }
  std::string written;
  if (!with_reference(page, form, &written)) {
    std::fprintf(stderr, "%s: no line %s\n", argv[2], kMarker.data());
    return 1;
  }
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  const bool done = std::fwrite(written.data(), 1, written.size(), out) == written.size();
  if (std::fclose(out) != 0 || !done) {
    std::perror(argv[3]);
    std::remove(argv[3]);
    return 1;
  }
  return 0;
}
