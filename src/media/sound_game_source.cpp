/*
 * Builds the two readers of a SoundSource: one reads a sound file under the game folder on disk,
 * the other reads a record from the archive when one is given.
 */
#include "media/sound_game_source.h"

#include "media/archive.h"
#include "platform/game_path.h"

namespace oxa {

SoundSource MakeGameSoundSource(const std::string& folderPath, TASDb* archive) {
  SoundSource source;
  source.gameFile = [folderPath](const std::string& name) -> std::optional<SoundBytes> {
    const std::string path = ResolveGamePath(folderPath, name);
    if (!FileExists(path)) return std::nullopt;
    SoundBytes bytes;
    if (!ReadWholeFile(path, bytes, kMaxSoundFileBytes)) bytes.clear();
    return bytes;
  };
  // Without an archive the reader stays empty, and SoundSource::Load then skips it.
  if (archive) {
    source.archive = [archive](const std::string& name) -> std::optional<SoundBytes> {
      if (!archive->EnsureOpen() || archive->Find(name) < 0) return std::nullopt;
      SoundBytes bytes;
      if (!archive->ReadRecord(name, bytes)) bytes.clear();
      return bytes;
    };
  }
  return source;
}

}  // namespace oxa
