// A chart dump, any bytes, converted in memory. The first byte chooses the
// header of one word or of four. No crash or hang; the same dump gives the
// same listing twice; and the listing is bounded: every input byte yields at
// most two (a line end becomes CR LF), every record at most a label and the
// prefixes that its depth allows, and a record takes at least one byte.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "chartlist/chart_listing.h"
#include "platform/dos_text_reader.h"
#include "platform/dos_text_writer.h"

namespace {

std::string convert(int header_words, std::span<const uint8_t> dump_bytes) {
  platform::DosTextReader dump;
  dump.open_memory(dump_bytes);
  std::string listing;
  platform::DosTextWriter writer;
  writer.open_memory(&listing);
  chartlist::convert_chart_dump(header_words, &dump, &writer);
  writer.close();
  return listing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int header_words = (data[0] & 1) != 0 ? 4 : 1;
  const std::span<const uint8_t> dump(data + 1, size - 1);
  const std::string first = convert(header_words, dump);
  if (first != convert(header_words, dump)) __builtin_trap();
  const size_t records = dump.size();  // a record takes at least one byte
  const size_t most = 2 * dump.size() + records * (23 + 4 * records);
  if (first.size() > most) __builtin_trap();
  return 0;
}
