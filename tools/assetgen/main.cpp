// assetgen: draws the demo game's pictures and synthesises its sounds.
//   assetgen PICTURES_DIR SOUNDS_DIR [GROUP...]
// Pictures land in PICTURES_DIR under the names the game asks for (the
// folder is packed into the game's archive as it stands); sounds are
// written as WAV files into SOUNDS_DIR, for sox to finish and encode.
// With GROUP names only those groups are made (handy while drawing).
#include <cstdio>
#include <string>
#include <vector>

#include "pictures.h"
#include "sounds.h"

namespace {

struct Group {
  const char* name;
  bool (*make)(const std::string& dir);
  bool sound;
};

constexpr Group kGroups[] = {
    {"logo", assetgen::MakeLogo, false},
    {"menu", assetgen::MakeMenu, false},
    {"loading", assetgen::MakeLoading, false},
    {"study", assetgen::MakeStudy, false},
    {"study_objects", assetgen::MakeStudyObjects, false},
    {"garden", assetgen::MakeGarden, false},
    {"garden_objects", assetgen::MakeGardenObjects, false},
    {"ui", assetgen::MakeGameUi, false},
    {"puzzle", assetgen::MakePuzzle, false},
    {"particles", assetgen::MakeParticles, false},
    {"effects", assetgen::MakeSoundEffects, true},
    {"music", assetgen::MakeMusic, true},
};

bool Wanted(const std::vector<std::string>& only, const char* name) {
  if (only.empty()) return true;
  for (const std::string& o : only)
    if (o == name) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: assetgen PICTURES_DIR SOUNDS_DIR [GROUP...]\n");
    return 2;
  }
  std::string pictures = argv[1], sounds = argv[2];
  std::vector<std::string> only(argv + 3, argv + argc);
  int failures = 0;
  for (const Group& g : kGroups) {
    if (!Wanted(only, g.name)) continue;
    if (!g.make(g.sound ? sounds : pictures)) {
      std::fprintf(stderr, "assetgen: group %s failed\n", g.name);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
