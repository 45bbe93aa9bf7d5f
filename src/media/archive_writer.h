// Building resource archives: used by the asset tools and by tests that
// need archives. The player itself never writes one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oxa {

struct ArchiveEntry {
  std::string name;
  std::uint16_t kind = 0;
  std::vector<std::uint8_t> data;  // unpacked bytes
  double date = 0;
};

// zlib stream (with header and Adler-32) of `data`.
std::vector<std::uint8_t> DeflateBytes(const std::vector<std::uint8_t>& data);

// Whole archive: header, records one after another, then the table.
std::vector<std::uint8_t> BuildArchive(const std::vector<ArchiveEntry>& entries);

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace oxa
