// The sound source of a running game: its "sounds" folder on disk, then the
// resource archive.
#pragma once

#include <cstddef>
#include <string>

#include "media/sound_source.h"

namespace oxa {

class TASDb;

// Largest sound file read from disk. Music is decoded whole, so this also
// bounds the memory one track can take.
inline constexpr std::size_t kMaxSoundFileBytes = 128u << 20;

// `folderPath` is the game folder's real path (GameFolder::path); `archive`
// may be null and must outlive the source. A file or record that exists but
// cannot be read gives empty bytes: it counts as found, and fails to decode,
// so the lookup does not go on to the archive.
SoundSource MakeGameSoundSource(const std::string& folderPath, TASDb* archive);

}  // namespace oxa
