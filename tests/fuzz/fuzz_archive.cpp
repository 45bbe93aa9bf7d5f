// libFuzzer entry: the input is an archive file; open it, read every
// record, and parse the font records among them, also from their packed
// bytes as the player opens and first draws them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/archive.h"
#include "media/archive_writer.h"
#include "media/font_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/oxa_fuzz_archive_" + std::to_string(getpid()) + ".asdb";
  if (!oxa::WriteFileBytes(path, std::vector<std::uint8_t>(data, data + size))) return 0;
  oxa::TASDb archive;
  archive.SetFileName(path);
  if (!archive.Open()) return 0;
  for (int i = 0; i < archive.RecordCount() && i < 64; ++i) {
    std::vector<std::uint8_t> record;
    if (!archive.ReadRecord(archive.RecordName(i), record)) continue;
    // Fonts open from the start of their packed record and unpack the rest
    // when first drawn: both must judge a record as reading all of it does,
    // for the same reason.
    std::vector<std::uint8_t> packed;
    std::uint32_t unpacked_size = 0;
    if (!archive.ReadPackedRecord(archive.RecordName(i), packed, unpacked_size)) __builtin_trap();
    oxa::FontRecord font, from_packed, whole, head;
    if (oxa::ParseFontRecord(record, font).Why() !=
        oxa::ParsePackedFontRecord(packed, unpacked_size, from_packed).Why())
      __builtin_trap();
    if (oxa::ParseFontHeader(record, whole).Why() !=
        oxa::ParsePackedFontHeader(packed, unpacked_size, head).Why())
      __builtin_trap();
  }
  return 0;
}
