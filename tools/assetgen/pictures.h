// The picture groups of the demo game. Each draws its pictures and saves
// them under the staging folder `root` (the archive's name space); false
// when any file could not be written.
#pragma once

#include <string>

namespace assetgen {

bool MakeLogo(const std::string& root);
bool MakeMenu(const std::string& root);
bool MakeLoading(const std::string& root);
bool MakeStudy(const std::string& root);
bool MakeStudyObjects(const std::string& root);
bool MakeGarden(const std::string& root);
bool MakeGardenObjects(const std::string& root);
bool MakeGameUi(const std::string& root);
bool MakePuzzle(const std::string& root);
bool MakeParticles(const std::string& root);

}  // namespace assetgen
