/*
 * Compares the SDL_mixer version built in with the one loaded at run time, and builds the message
 * shown when they do not fit; CheckMixerVersion joins the two helpers.
 */
#include "media/sound_version.h"

#include <SDL_mixer.h>

namespace oxa {

bool IsMixerVersionAccepted(LibraryVersion built, LibraryVersion linked) {
  // Built 2.6 with loaded 2.8 passes, while loaded 2.4 or 3.0 fails; patch levels are never
  // compared.
  return linked.major == built.major && linked.minor >= built.minor;
}

std::string MixerVersionMessage(LibraryVersion built) {
  return "SDL_mixer version " + std::to_string(built.major) + "." + std::to_string(built.minor) +
         " was not loaded!";
}

std::optional<std::string> CheckMixerVersion() {
  const LibraryVersion built{SDL_MIXER_MAJOR_VERSION, SDL_MIXER_MINOR_VERSION,
                             SDL_MIXER_PATCHLEVEL};
  const SDL_version* loaded = Mix_Linked_Version();
  // A null result counts as version 0.0.0, which fails the major check for any build whose major
  // is not 0.
  const LibraryVersion linked =
      loaded ? LibraryVersion{loaded->major, loaded->minor, loaded->patch} : LibraryVersion{};
  if (IsMixerVersionAccepted(built, linked)) return std::nullopt;
  return MixerVersionMessage(built);
}

}  // namespace oxa
