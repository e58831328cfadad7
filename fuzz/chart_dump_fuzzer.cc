// A chart dump, any bytes, converted in memory. The first byte chooses the
// header of one word or of four. No crash or hang; the conversion, which
// reads each record from the buffer where it can, gives the same listing as
// one that reads every record byte by byte; and the listing is bounded:
// every input byte yields at most two (a line end becomes CR LF), every
// record at most a label and the prefixes that its depth allows, and a
// record takes at least one byte.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "chartlist/chart_listing.h"
#include "platform/dos_text_reader.h"
#include "platform/dos_text_writer.h"

namespace {

enum class Reader { kAsTheToolReads, kByteByByte };

std::string convert(Reader reader, int header_words, std::span<const uint8_t> dump_bytes) {
  platform::DosTextReader dump;
  dump.open_memory(dump_bytes);
  std::string listing;
  platform::DosTextWriter writer;
  writer.open_memory(&listing);
  if (reader == Reader::kAsTheToolReads) {
    chartlist::convert_chart_dump(header_words, &dump, &writer);
  } else if (chartlist::read_header(header_words, &dump)) {
    uint16_t depth = 0;
    while (!writer.failed() && chartlist::convert_next_record(&depth, &dump, &writer)) {
    }
  }
  writer.close();
  return listing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int header_words = (data[0] & 1) != 0 ? 4 : 1;
  const std::span<const uint8_t> dump(data + 1, size - 1);
  const std::string listing = convert(Reader::kAsTheToolReads, header_words, dump);
  if (listing != convert(Reader::kByteByByte, header_words, dump)) __builtin_trap();
  const size_t records = dump.size();  // a record takes at least one byte
  const size_t most = 2 * dump.size() + records * (23 + 4 * records);
  if (listing.size() > most) __builtin_trap();
  return 0;
}
