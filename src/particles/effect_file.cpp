/*
 * Finds an effect's parameter block by name, preferring a game-folder file over an archive record,
 * and loads it into the particle system.
 */
#include "particles/effect_file.h"

#include <vector>

#include "media/archive.h"
#include "particles/particle_system.h"
#include "platform/game_path.h"

namespace oxa {

bool LoadEffectFile(TXParticleSystem& system, const std::string& folder_path,
                    const std::string& name, TASDb* archive) {
  if (name.empty()) return false;
  const std::string path = ResolveGamePath(folder_path, name);
  // A file that exists but fails to load is not retried from the archive.
  if (FileExists(path)) return system.LoadFromFile(path);
  if (archive == nullptr || archive->Find(name) < 0) return false;
  std::vector<std::uint8_t> bytes;
  if (!archive->ReadRecord(name, bytes)) return false;
  return system.LoadFromBytes(bytes);
}

}  // namespace oxa
