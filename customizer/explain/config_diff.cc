// The comparison behind a dry run. Both blocks are printed as --show prints
// them; each print is taken apart as the configuration reader would take it
// (a key's lines, a list section's entries read by read, the ";!" lines),
// and the key and list lines are compared only where the blocks' bytes
// differ, so a difference in how the printer reached a value never shows as
// a change. Whatever bytes differ that no printed change accounts for are
// told as --show's ";!" lines, so a report names every byte that changes.
#include "customizer/explain/config_diff.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "customizer/config/list_sections.h"
#include "customizer/config/setting_keys.h"
#include "customizer/explain/config_diff_words.h"
#include "customizer/explain/config_printer.h"
#include "platform/dos_time_text.h"

namespace customizer {
namespace {

using Lines = std::vector<std::string_view>;

struct Slot {
  Field field;
  size_t slot;
};

// Every row of both key groups, in the order they are tried.
constexpr size_t kRows = kSettingKeyGroups[0].size() + kSettingKeyGroups[1].size();

// Calls visit(row, place) for every row, `place` its place in that order.
template <typename Visit>
void for_each_row(Visit visit) {
  size_t place = 0;
  for_each_setting_key([&](const KeyRow& row) { visit(row, place++); });
}

// A printed configuration taken apart; views into the printed text.
struct PrintedConfig {
  std::vector<Lines> keys;     // a key row's lines, by the row's place
  std::vector<Lines> entries;  // a list row's entries in the section read last
  std::vector<Slot> unprintable;
};

// The field and slot a ";!" line names ("name" or "name[slot]", then a blank).
bool named_slot(std::string_view line, Slot* named) {
  line.remove_prefix(kUnprintableMark.size());
  const std::string_view name = line.substr(0, line.find_first_of("[ "));
  size_t slot = 0;
  if (name.size() < line.size() && line[name.size()] == '[') {
    for (size_t i = name.size() + 1; i < line.size() && line[i] != ']'; ++i) {
      slot = slot * 10 + static_cast<size_t>(line[i] - '0');
    }
  }
  for (const FieldRow& row : kFieldLayout) {
    if (row.name == name && slot < row.slots) {
      *named = {row.field, slot};
      return true;
    }
  }
  return false;
}

// The row that a printed line outside a section belongs to, and its place:
// a key line, the comment line that stands in a key's place (";" and the
// key), or a list's start line. Null when none.
const KeyRow* row_of(std::string_view line, size_t* place) {
  const std::string_view setting = line.starts_with(';') ? line.substr(1) : line;
  const std::string_view key = setting.substr(0, setting.find('=') + 1);  // "" without "="
  const KeyRow* found = nullptr;
  for_each_row([&](const KeyRow& row, size_t i) {
    if (row.list ? row.key == line : !key.empty() && row.key == key) {
      found = &row;
      *place = i;
    }
  });
  return found;
}

PrintedConfig take_apart(std::string_view file) {
  PrintedConfig printed;
  printed.keys.resize(kRows);
  printed.entries.resize(kRows);
  const ListSection* section = nullptr;  // the section being read, if any
  size_t section_row = 0;
  while (!file.empty()) {
    const size_t end = file.find("\r\n");
    std::string_view line = file.substr(0, end);
    file.remove_prefix(end == std::string_view::npos ? file.size() : end + 2);
    if (section != nullptr) {
      // A line longer than one read is taken as several: an entry that fills
      // a read is printed without its line end.
      while (section != nullptr) {
        const std::string_view read = line.substr(0, section->read_bytes);
        if (read.starts_with(section->end_line)) {
          section = nullptr;
        } else {
          printed.entries[section_row].push_back(read);
        }
        line.remove_prefix(read.size());
        if (line.empty()) break;
      }
      continue;
    }
    Slot named;
    size_t place = 0;
    if (line.starts_with(kUnprintableMark)) {
      if (named_slot(line, &named)) printed.unprintable.push_back(named);
    } else if (const KeyRow* row = row_of(line, &place); row == nullptr) {
      continue;  // a comment, a blank line
    } else if (!row->list) {
      printed.keys[place].push_back(line);
    } else {
      section = &list_section(*row->list);
      section_row = place;
      printed.entries[place].clear();  // an earlier section's entries are bytes behind the count
    }
  }
  return printed;
}

bool fields_differ(const ConfigBlock& a, const ConfigBlock& b, const FieldList& fields) {
  return std::any_of(fields.begin(), fields.end(), [&](Field field) {
    for (size_t slot = 0; slot < field_row(field).slots; ++slot) {
      if (!same_slot(a, b, field, slot)) return true;
    }
    return false;
  });
}

bool named_in(const std::vector<Slot>& slots, Field field, size_t slot) {
  return std::any_of(slots.begin(), slots.end(),
                     [&](const Slot& s) { return s.field == field && s.slot == slot; });
}

// The entries that go ("-") and come ("+") from `a` to `b`, by their
// longest common run.
std::string entry_edits(const Lines& a, const Lines& b) {
  const size_t n = a.size();
  const size_t m = b.size();
  std::vector<size_t> common((n + 1) * (m + 1), 0);  // common[i*(m+1)+j]: of a[i..], b[j..]
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i * (m + 1) + j] =
          a[i] == b[j] ? common[(i + 1) * (m + 1) + j + 1] + 1
                       : std::max(common[(i + 1) * (m + 1) + j], common[i * (m + 1) + j + 1]);
    }
  }
  std::string edits;
  size_t i = 0;
  size_t j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      ++i;
      ++j;
    } else if (j == m || (i < n && common[(i + 1) * (m + 1) + j] >= common[i * (m + 1) + j + 1])) {
      edits.append(1, '-').append(a[i++]).append(1, '\n');
    } else {
      edits.append(1, '+').append(b[j++]).append(1, '\n');
    }
  }
  return edits;
}

std::string without_line_end(std::string_view line) {
  return std::string(line.substr(0, line.find("\r\n")));
}

class Comparison {
 public:
  Comparison(const ConfigBlock& now, const ConfigBlock& after)
      : now_(now),
        after_(after),
        now_file_(print_config(now, "")),
        after_file_(print_config(after, "")),
        now_printed_(take_apart(now_file_)),
        after_printed_(take_apart(after_file_)) {}

  std::string run() {
    std::string lines;
    for_each_row([&](const KeyRow& row, size_t place) {
      if (!row.list) lines += key_change(row, place);
    });
    for_each_row([&](const KeyRow& row, size_t place) {
      if (row.list) lines += list_change(row, place);
    });
    return lines + byte_changes();
  }

 private:
  // The line that sets the key's value in a print, or what stands in its place.
  static std::string setting_line(const KeyRow& row, const Lines& lines) {
    if (!lines.empty()) return std::string(lines.back());
    std::string stand_in(1, ';');
    return stand_in.append(row.key);
  }

  std::string key_change(const KeyRow& row, size_t i) {
    if (!fields_differ(now_, after_, row.fields)) return {};
    const std::string was = setting_line(row, now_printed_.keys[i]);
    const std::string becomes = setting_line(row, after_printed_.keys[i]);
    if (was == becomes) return {};
    told(row.fields);
    return was + std::string(kChangeArrow) + becomes + "\n";
  }

  std::string list_change(const KeyRow& row, size_t i) {
    const ListSection& section = list_section(*row.list);
    const FieldList fields = fields_written(section);
    if (!fields_differ(now_, after_, fields)) return {};
    const std::string edits = entry_edits(now_printed_.entries[i], after_printed_.entries[i]);
    if (edits.empty()) return {};
    told(fields);
    return std::string(row.key) + "\n" + edits + std::string(section.end_line) + "\n";
  }

  // The slots of `fields` that a change told counts for: each print
  // recreates them, so the lines say what they hold.
  void told(const FieldList& fields) {
    for (const Field field : fields) {
      for (size_t slot = 0; slot < field_row(field).slots; ++slot) {
        if (!named_in(now_printed_.unprintable, field, slot) &&
            !named_in(after_printed_.unprintable, field, slot)) {
          told_.push_back({field, slot});
        }
      }
    }
  }

  // ";!" lines, now and after, of every slot that differs and no line told:
  // each block with the told slots copied from the other differs from the
  // other in the remaining slots alone, one line each in the layout's order.
  std::string byte_changes() const {
    ConfigBlock now_rest = now_;
    ConfigBlock after_rest = after_;
    for (const Slot& s : told_) {
      const std::span<const uint8_t> now_bytes = field_bytes(now_, s.field, s.slot);
      const std::span<const uint8_t> after_bytes = field_bytes(after_, s.field, s.slot);
      write_field(now_rest, s.field, s.slot, 0, after_bytes.data(), after_bytes.size());
      write_field(after_rest, s.field, s.slot, 0, now_bytes.data(), now_bytes.size());
    }
    const std::string was_lines = unprintable_lines(after_rest, now_);  // now's bytes
    const std::string becomes_lines = unprintable_lines(now_rest, after_);
    std::string_view was = was_lines;
    std::string_view becomes = becomes_lines;
    std::string lines;
    while (!was.empty() && !becomes.empty()) {
      const size_t was_end = was.find("\r\n");
      const size_t becomes_end = becomes.find("\r\n");
      lines += without_line_end(was) + std::string(kChangeArrow) + without_line_end(becomes) + "\n";
      was.remove_prefix(std::min(was.size(), was_end + 2));
      becomes.remove_prefix(std::min(becomes.size(), becomes_end + 2));
    }
    return lines;
  }

  const ConfigBlock& now_;
  const ConfigBlock& after_;
  const std::string now_file_;
  const std::string after_file_;
  const PrintedConfig now_printed_;
  const PrintedConfig after_printed_;
  std::vector<Slot> told_;
};

}  // namespace

std::string stamp_text(platform::DosStamp stamp) {
  return platform::dos_stamp_text(stamp) + " (-d" + std::to_string(stamp.date) + " -t" +
         std::to_string(stamp.time) + ")";
}

ConfigChanges config_changes(const ConfigBlock& now, const ConfigBlock& after) {
  ConfigChanges changes;
  changes.differs =
      !std::equal(std::begin(now.bytes), std::end(now.bytes), std::begin(after.bytes));
  if (changes.differs) changes.lines = Comparison(now, after).run();
  return changes;
}

std::string stamp_change_line(platform::DosStamp now, platform::DosStamp after,
                              ReferenceForm form) {
  std::string line =
      "; " + std::string(in_form(DiffWords::kTimeStamp, form)) + " " + stamp_text(now);
  if (now.date == after.date && now.time == after.time) {
    line += in_form(DiffWords::kUnchanged, form);
  } else {
    line += std::string(kChangeArrow) + stamp_text(after);
  }
  return line + "\n";
}

DryRunReport dry_run_report(const ConfigBlock& now, const ConfigBlock& after,
                            platform::DosStamp stamp_now, platform::DosStamp stamp_after,
                            ReferenceForm form) {
  const ConfigChanges changes = config_changes(now, after);
  DryRunReport report;
  report.block_changes = changes.differs;
  report.stamp_changes = stamp_now.date != stamp_after.date || stamp_now.time != stamp_after.time;
  report.text = changes.differs ? changes.lines
                                : "; " + std::string(in_form(DiffWords::kNoChange, form)) + "\n";
  report.text += stamp_change_line(stamp_now, stamp_after, form);
  return report;
}

}  // namespace customizer
