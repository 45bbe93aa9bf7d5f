// Where an effect element's parameter block comes from: a file in the game
// folder, else a record of the resource archive.
#pragma once

#include <string>

namespace oxa {

class TASDb;
class TXParticleSystem;

// Loads `name` into the system's parameters: from game folder + name when
// that file exists, else from the archive record named `name` (compared
// ignoring case). False, parameters untouched, when neither has it.
bool LoadEffectFile(TXParticleSystem& system, const std::string& folder_path,
                    const std::string& name, TASDb* archive);

}  // namespace oxa
