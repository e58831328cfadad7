// Reading a first line's coding declaration.
#include "customizer/config/coding_declaration.h"

#include "platform/ascii_case.h"

namespace customizer {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kEmacsMark = "-*-";

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

struct NamedCoding {
  std::string_view name;
  DeclaredCoding coding;
};
constexpr NamedCoding kCodings[] = {
    {"cp932", DeclaredCoding::kShiftJis}, {"shift_jis", DeclaredCoding::kShiftJis},
    {"sjis", DeclaredCoding::kShiftJis},  {"windows-31j", DeclaredCoding::kShiftJis},
    {"utf-8", DeclaredCoding::kUtf8},
};
constexpr std::string_view kLineEndSuffixes[] = {"-dos", "-unix", "-mac"};

CodingDeclaration named(std::string_view name) {
  std::string_view base = name;
  for (const std::string_view suffix : kLineEndSuffixes) {
    if (base.size() > suffix.size() &&
        platform::equal_ascii_case(base.substr(base.size() - suffix.size()), suffix)) {
      base.remove_suffix(suffix.size());
      break;
    }
  }
  for (const NamedCoding& row : kCodings) {
    if (platform::equal_ascii_case(base, row.name)) return {row.coding, name};
  }
  return {DeclaredCoding::kUnknown, name};
}

// "coding: NAME" at the start of `text`, NAME up to a blank or ';'; false
// when `text` starts otherwise.
bool coding_variable(std::string_view text, std::string_view* name) {
  constexpr std::string_view kVariable = "coding";
  if (text.size() < kVariable.size() ||
      !platform::equal_ascii_case(text.substr(0, kVariable.size()), kVariable)) {
    return false;
  }
  text = trimmed(text.substr(kVariable.size()));
  if (!text.starts_with(':')) return false;
  text = trimmed(text.substr(1));
  *name = text.substr(0, text.find_first_of(" \t;"));
  return !name->empty();
}

}  // namespace

CodingDeclaration declared_coding(std::string_view line) {
  line = line.substr(0, line.find_first_of("\r\n"));
  if (!line.starts_with(';')) return {};
  const size_t text = line.find_first_not_of(';');
  line = text == std::string_view::npos ? std::string_view{} : trimmed(line.substr(text));
  std::string_view name;
  if (!line.starts_with(kEmacsMark)) {
    return coding_variable(line, &name) ? named(name) : CodingDeclaration{};
  }
  // Between the marks: variables "NAME: VALUE" apart by ';'.
  std::string_view inside = line.substr(kEmacsMark.size());
  const size_t close = inside.find(kEmacsMark);
  if (close == std::string_view::npos) return {};
  inside = inside.substr(0, close);
  while (!inside.empty()) {
    const size_t end = inside.find(';');
    if (coding_variable(trimmed(inside.substr(0, end)), &name)) return named(name);
    if (end == std::string_view::npos) break;
    inside.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace customizer
