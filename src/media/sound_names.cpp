/*
 * Derives the names that sounds are looked up under: the upper-cased name, its OGG fallback and
 * the logo sound file names.
 */
#include "media/sound_names.h"

#include "platform/ascii_case.h"

namespace oxa {

std::string SoundUpperName(std::string_view name) {
  return ToUpperAscii(name);
}

std::string SoundAlternativeName(std::string_view upperName) {
  const size_t keep = upperName.size() > 3 ? upperName.size() - 3 : 0;
  return std::string(upperName.substr(0, keep)) + "OGG";
}

std::string LogoSoundName(int index) {
  return "logo" + std::to_string(index) + ".mp3";
}

}  // namespace oxa
