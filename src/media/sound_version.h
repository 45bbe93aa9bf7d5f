// The start-up check that the audio library is the one the player was built
// for. A mismatch is one of the two failures shown to the user.
#pragma once

#include <optional>
#include <string>

namespace oxa {

struct LibraryVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
};

// The same major version, and a minor version at least the one built against
// (SDL_mixer keeps its binary interface within a major version).
bool IsMixerVersionAccepted(LibraryVersion built, LibraryVersion linked);

// "SDL_mixer version 2.6 was not loaded!" for a build against 2.6.x.
std::string MixerVersionMessage(LibraryVersion built);

// nullopt when the loaded SDL_mixer is accepted, else the message to show
// before ending the process.
std::optional<std::string> CheckMixerVersion();

}  // namespace oxa
