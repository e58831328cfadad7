// Layers of text slots, and the search for the values that recreate a
// command field together with its program name field.
#include "customizer/config/text_layers.h"

#include <algorithm>
#include <deque>
#include <string_view>

#include "customizer/config/setting_values.h"
#include "platform/shift_jis.h"

namespace customizer {
namespace {

constexpr size_t kNone = SIZE_MAX;

// One past the last byte in which `slot` differs from what it is now; 0 when
// it does not differ.
size_t changed_extent(const SlotChange& slot) {
  for (size_t j = slot.target.size(); j > 0; --j) {
    if (slot.target[j - 1] != slot.now[j - 1]) return j;
  }
  return 0;
}

// The first NUL of `bytes` at `from` or later, at most at `capacity`.
size_t next_nul(std::span<const uint8_t> bytes, size_t from, size_t capacity) {
  for (size_t j = from; j < bytes.size() && j <= capacity; ++j) {
    if (bytes[j] == 0) return j;
  }
  return kNone;
}

std::string_view as_text(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

bool text_layers(std::initializer_list<SlotChange> slots, size_t longest, char filler,
                 std::vector<TextLayer>* layers, size_t full_width) {
  layers->clear();
  if (slots.size() == 0) return false;
  const std::span<const uint8_t> first = slots.begin()->target;
  size_t width = first.size();
  size_t extent = 0;
  for (const SlotChange& slot : slots) {
    width = std::min(width, slot.target.size());
    extent = std::max(extent, changed_extent(slot));
  }
  const auto nul_in_all = [&](size_t j) {
    for (const SlotChange& slot : slots) {
      if (slot.target[j] != 0) return false;
    }
    return true;
  };
  // The longest text must reach the last byte that differs, with its NUL or
  // with its text; the one with no NUL fills the whole of its width.
  size_t end = kNone;
  for (size_t j = extent == 0 ? 0 : extent - 1; j < width && j <= longest; ++j) {
    if (nul_in_all(j)) {
      end = j;
      break;
    }
  }
  if (end == kNone) {
    if (full_width == 0 || full_width > width || extent > full_width) return false;
    end = full_width;
  }
  for (const SlotChange& slot : slots) {
    for (size_t j = 0; j < end && j < width; ++j) {
      if (slot.target[j] != first[j]) return false;
    }
  }
  // Every NUL before the end is where a later, shorter text ends.
  std::vector<size_t> lengths;
  for (size_t j = 0; j < end; ++j) {
    if (first[j] == 0) lengths.push_back(j);
  }
  lengths.push_back(end);
  for (size_t k = lengths.size(); k-- > 0;) {
    const size_t length = lengths[k];
    const size_t free = k == 0 ? 0 : lengths[k - 1] + 1;
    std::string text(length, filler);
    for (size_t j = free; j < length; ++j) text[j] = static_cast<char>(first[j]);
    layers->push_back({std::move(text), free});
  }
  return true;
}

namespace {

// The search below runs backwards from the last value: a state says how many
// leading bytes of each field the values printed later overwrite anyway.
class CommandProgramSearch {
 public:
  CommandProgramSearch(const SlotChange& command, const SlotChange& program)
      : command_(command.target),
        program_(program.target),
        command_capacity_(command_.size() - 1),
        program_capacity_(program_.size() - 1),
        command_needed_(changed_extent(command)),
        program_needed_(changed_extent(program)),
        nodes_((command_.size() + 1) * (program_.size() + 1)) {}

  bool run(std::vector<std::string>* values) {
    values->clear();
    const size_t text_end = next_nul(command_, 0, command_capacity_);
    if (text_end == kNone) return false;
    const std::string last(as_text(command_.first(text_end)));
    size_t covered_program = 0;
    if (!program_takes(last, 0, &covered_program)) return false;
    const size_t start = index(text_end + 1, covered_program);
    nodes_[start].seen = true;
    std::deque<size_t> queue = {start};
    while (!queue.empty()) {
      const size_t at = queue.front();
      queue.pop_front();
      if (goal(at)) {
        for (size_t n = at; n != start; n = nodes_[n].parent) values->push_back(nodes_[n].value);
        values->push_back(last);
        return true;
      }
      expand(at, &queue);
    }
    return false;
  }

 private:
  struct Node {
    bool seen = false;
    size_t parent = 0;
    std::string value;  // the value printed before the parent's
  };

  size_t index(size_t command_covered, size_t program_covered) const {
    return command_covered * (program_.size() + 1) + program_covered;
  }
  size_t command_covered(size_t node) const { return node / (program_.size() + 1); }
  size_t program_covered(size_t node) const { return node % (program_.size() + 1); }

  bool goal(size_t node) const {
    return command_covered(node) >= command_needed_ && program_covered(node) >= program_needed_;
  }

  // Whether the program write of `value` agrees with the program field where
  // no later value covers it; *covered becomes how much is covered then.
  bool program_takes(std::string_view value, size_t covered, size_t* now_covered) const {
    const std::string_view word = read_word(value);
    *now_covered = covered;
    if (word.empty()) return true;
    const size_t length = platform::sjis_cut_length(word, program_capacity_);
    for (size_t j = covered; j < length; ++j) {
      if (program_[j] != static_cast<uint8_t>(word[j])) return false;
    }
    if (length >= covered && program_[length] != 0) return false;
    *now_covered = std::max(covered, length + 1);
    return true;
  }

  void offer(size_t from, size_t command_after, std::string value, std::deque<size_t>* queue) {
    size_t program_after = 0;
    if (!program_takes(value, program_covered(from), &program_after)) return;
    if (command_after == command_covered(from) && program_after == program_covered(from)) return;
    const size_t to = index(command_after, program_after);
    if (nodes_[to].seen) return;
    nodes_[to] = {true, from, std::move(value)};
    queue->push_back(to);
  }

  void expand(size_t from, std::deque<size_t>* queue) {
    const size_t dc = command_covered(from);
    const size_t dp = program_covered(from);
    const size_t command_end = next_nul(command_, dc, command_capacity_);
    const size_t word_end = next_nul(program_, dp, program_capacity_);
    // The program name's next layer; bytes that a later value covers are free.
    std::string word;
    if (word_end != kNone) {
      for (size_t j = 0; j < word_end; ++j) {
        word += j >= dp ? static_cast<char>(program_[j]) : 'x';
      }
    }
    // A value that only shapes the program name: its command text is covered.
    if (!word.empty() && word.size() < dc) offer(from, dc, word, queue);
    if (command_end == kNone) return;
    // A value that gives the command field its next layer; its first dc
    // bytes are free, and they may carry the program name's next layer.
    const std::string fixed(as_text(command_.subspan(dc, command_end - dc)));
    offer(from, command_end + 1, std::string(dc, ' ') + fixed, queue);
    if (dc >= 1) {
      std::string marked(dc, ' ');
      marked[0] = 'x';
      offer(from, command_end + 1, marked + fixed, queue);
    }
    if (word.empty()) return;
    const size_t lowest = dc + 1 > word.size() ? dc + 1 - word.size() : 0;
    for (size_t at = 0; at < dc; at = at == 0 ? std::max<size_t>(lowest, 1) : at + 1) {
      std::string free(dc, ' ');
      for (size_t j = at; j < dc && j - at < word.size(); ++j) free[j] = word[j - at];
      offer(from, command_end + 1, free + fixed, queue);
    }
  }

  std::span<const uint8_t> command_;
  std::span<const uint8_t> program_;
  size_t command_capacity_;
  size_t program_capacity_;
  size_t command_needed_;
  size_t program_needed_;
  std::vector<Node> nodes_;
};

}  // namespace

bool command_and_program_values(SlotChange command, SlotChange program,
                                std::vector<std::string>* values) {
  if (command.target.empty() || program.target.empty()) return false;
  return CommandProgramSearch(command, program).run(values);
}

std::vector<std::string> texts_of(const std::vector<TextLayer>& layers) {
  std::vector<std::string> texts;
  for (const TextLayer& layer : layers) texts.push_back(layer.text);
  return texts;
}

}  // namespace customizer
