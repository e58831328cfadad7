// Any argument vector parsed into RunOptions: the input is cut into
// arguments at NUL bytes. No crash, and what is parsed keeps its form: a
// direct line is at most 79 characters and one that some key takes; a
// refusal names one whole argument.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/command_line.h"
#include "customizer/config/setting_keys.h"
#include "customizer/run_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"roxcust"};
  std::string current;
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  args.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);

  customizer::RunOptions options;
  std::string_view refused;
  const customizer::ParseOutcome outcome = customizer::parse_command_line(
      static_cast<int>(args.size()), argv.data(), &options, &refused);
  // A refused argument is one of the arguments, whole.
  if (outcome == customizer::ParseOutcome::kUnknownOption ||
      outcome == customizer::ParseOutcome::kDirectLineNoKey) {
    bool found = false;
    for (size_t i = 1; i < args.size(); ++i) found = found || refused.data() == argv[i];
    if (!found || refused.size() != std::strlen(refused.data())) __builtin_trap();
  }
  if (outcome != customizer::ParseOutcome::kRun) return 0;
  if (options.command != customizer::Command::kPatch) return 0;
  if (options.has_direct_line) {
    // A direct line that is run is one that some key takes, without -r.
    if (options.reset_requested || !customizer::line_has_key(options.direct_line + '\n')) {
      __builtin_trap();
    }
    const size_t length = options.direct_line.size();
    if (length == 0 || length > customizer::kDirectLineMaxChars) __builtin_trap();
  } else if (!options.direct_line.empty()) {
    __builtin_trap();
  }
  return 0;
}
