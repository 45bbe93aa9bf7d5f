// libFuzzer entry: the input is an archive file; open it, read every
// record, and parse the font records among them.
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
    oxa::FontRecord font;
    oxa::ParseFontRecord(record, font);
  }
  return 0;
}
