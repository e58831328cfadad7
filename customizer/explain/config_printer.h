// Prints a configuration block back as a configuration file: the way to get
// a lost or out-of-date ROX.CFG back from the executable that holds it.
//
// The file is DOS text (CR LF), its texts the block's bytes as they are; its
// first line declares it Shift-JIS (code page 932), so that it is read back
// so whatever its texts hold. It names every key of both key groups: a line
// for each key whose fields a line can give their value, in an order that
// recreates the block (a key whose rule also writes another key's field
// comes before that key; a text that keeps bytes of an earlier, longer text
// behind its NUL gets the earlier texts first), and for any other key a
// comment line in its place, ";" and the key and why ("(built in: no line
// writes this value)"); then every list section with its entries and its end
// line (earlier occurrences first where slots beyond the count hold entries).
//
// The promise: read in file mode into the built-in block, the file gives the
// printed block byte for byte, except for the bytes that no configuration
// line can produce (a reserved byte that is not zero, a value that no rule
// stores, ...). Each field or slot that holds such bytes gets one comment
// line at the end, ";!" then its name and its bytes in hexadecimal; the file
// still recreates every other field.
#ifndef CUSTOMIZER_CONFIG_PRINTER_H_
#define CUSTOMIZER_CONFIG_PRINTER_H_

#include <string>
#include <string_view>

#include "customizer/config/config_block.h"

namespace customizer {

// Starts the comment lines that name bytes the file cannot carry.
inline constexpr std::string_view kUnprintableMark = ";!";

// The configuration file for `block`, CR LF line ends. `source` names where
// the block came from (the executable and its time), for the first comment
// line.
std::string print_config(const ConfigBlock& block, std::string_view source);

// One line (CR LF) for each field or slot of `target` that `read`, the block
// a printed file made, does not hold alike: kUnprintableMark, its name (and
// "[slot]"), a blank and its bytes in hexadecimal.
std::string unprintable_lines(const ConfigBlock& read, const ConfigBlock& target);

}  // namespace customizer

#endif  // CUSTOMIZER_CONFIG_PRINTER_H_
