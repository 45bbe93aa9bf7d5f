// The demo game's sounds: short effects and two looping music tracks,
// synthesised into WAV files that the build then encodes as OGG.
#pragma once

#include <string>

namespace assetgen {

bool MakeSoundEffects(const std::string& dir);
bool MakeMusic(const std::string& dir);

}  // namespace assetgen
