// A check of the configuration core built alone (rox_core, with no host file
// code to link): a configuration held in memory compiled into a block, its
// findings counted, the block printed and read back, its label found in an
// executable handed on in pieces of several sizes and laid back into such
// pieces. CI runs it in the native builds and, from the core-wasm build,
// under Node.js. Exit status 0 when every step gives what it should, else
// the number of the first step that did not (no words: it is no tool).
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/config/block_in_executable.h"
#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/config/config_findings.h"
#include "customizer/explain/config_printer.h"

namespace {

using namespace customizer;

// Keys of both groups and two list sections, one line no key takes.
constexpr std::string_view kConfiguration =
    "ROX@TAB=4\r\n"
    "ROX@EDITOR=vz -x\r\n"
    "ROX@HELP=NO\r\n"
    "ROX@COLOREXTENT=C,H,TXT\r\n"
    "[STARTCOMMAND]\r\n"
    "LIST=dir /w\r\n"
    "[ENDCOMMAND]\r\n"
    "[STARTWILDCARD]\r\n"
    "*.TXT\r\n"
    "[ENDWILDCARD]\r\n"
    "ROX@NOSUCHKEY=1\r\n";

std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool same(const ConfigBlock& a, const ConfigBlock& b) {
  return std::memcmp(a.bytes, b.bytes, kConfigBlockSize) == 0;
}

int check() {
  uint64_t findings = 0;
  const ConfigBlock block = compile_bytes(as_bytes(kConfiguration), finding_counter(&findings));
  if (same(block, kBuiltinBlock) || findings != 1) return 1;

  const std::string printed = print_config(block, "the core check");
  if (printed.find(kUnprintableMark) != std::string::npos) return 2;
  if (!same(compile_bytes(as_bytes(printed)), block)) return 3;

  // An executable: filler, a label's start, the block, a tail.
  std::vector<uint8_t> exe(70000, 0x90);
  std::memcpy(exe.data() + 40000, kBlockLabel, 6);
  constexpr size_t kLabelAt = 50001;
  std::memcpy(exe.data() + kLabelAt, block.bytes, kConfigBlockSize);
  for (const size_t piece : {size_t{7}, size_t{512}, size_t{65536}}) {
    uint8_t area[kConfigBlockSize];
    BlockSearch search(area);
    for (size_t at = 0; at < exe.size(); at += piece) {
      search.add(std::span(exe).subspan(at, std::min(piece, exe.size() - at)));
    }
    if (!search.found() || search.label_offset() != kLabelAt) return 4;
    ConfigBlock found = {};
    load_block(search.gathered(), found);
    if (!same(found, block)) return 5;

    std::vector<uint8_t> laid(exe.size(), 0x90);
    size_t bytes = 0;
    for (size_t at = 0; at < laid.size(); at += piece) {
      bytes += lay_block(kBuiltinBlock, kLabelAt, at,
                         std::span(laid).subspan(at, std::min(piece, laid.size() - at)));
    }
    if (bytes != kConfigBlockSize ||
        std::memcmp(laid.data() + kLabelAt, kBuiltinBlock.bytes, kConfigBlockSize) != 0) {
      return 6;
    }
  }
  return 0;
}

}  // namespace

int main() { return check(); }
