// Where sound and music files come from: the game's "sounds" folder first,
// then the resource archive under "sounds\".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

using SoundBytes = std::vector<std::uint8_t>;

struct SoundSource {
  // Both readers get the relative name "sounds\" + NAME and answer nullopt
  // when there is no such file or record. `gameFile` resolves it against the
  // game folder on disk; `archive` looks the record up ignoring case. Readers
  // must bound what they read (a file is read whole).
  using Reader = std::function<std::optional<SoundBytes>(const std::string& relativeName)>;
  Reader gameFile;
  Reader archive;

  // The file on disk if it exists, else the archive record, else nullopt.
  std::optional<SoundBytes> Load(const std::string& name) const;
};

}  // namespace oxa
