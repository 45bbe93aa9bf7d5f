// Names under which sounds and music are registered and looked up.
#pragma once

#include <string>
#include <string_view>

namespace oxa {

// Sound and music names are kept upper-cased (ASCII letters only: names are
// byte strings in the game's code page and are never converted otherwise).
std::string SoundUpperName(std::string_view name);

// The name tried when a sound is missing in its own format: the last three
// characters replaced by "OGG" (THEME.MP3 -> THEME.OGG). Names shorter than
// three characters become just "OGG", as the original copy arithmetic did.
std::string SoundAlternativeName(std::string_view upperName);

// The logo sound played with logo picture `index` (1..10): "logo<index>.mp3".
std::string LogoSoundName(int index);

}  // namespace oxa
