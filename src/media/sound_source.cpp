#include "media/sound_source.h"

namespace oxa {

std::optional<SoundBytes> SoundSource::Load(const std::string& name) const {
  const std::string relative = "sounds\\" + name;
  if (gameFile) {
    if (auto bytes = gameFile(relative)) return bytes;
  }
  if (archive) return archive(relative);
  return std::nullopt;
}

}  // namespace oxa
