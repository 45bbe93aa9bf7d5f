// Opening a game's files: its folders, the saved-state and settings files
// the player writes, the language files and the sound list it reads.
#include "scene/game_files.h"

#include <filesystem>
#include <fstream>

#include "platform/ini_file.h"
#include "platform/player_files.h"

namespace oxa {

namespace {
constexpr const char* kLanguageFallbacks[] = {"eng.lng", "rus.lng", "deu.lng"};
}

GameFiles::GameFiles() = default;
GameFiles::~GameFiles() = default;

const GameFolder& GameFiles::FindFolders() {
  folder_ = MakeGameFolder(std::filesystem::absolute(game_path_).parent_path().string());
  folder_.write = ChooseWriteFolder(folder_.path, UserDataFolder(GameIdOf(game_path_)));
  return folder_;
}

std::string GameFiles::Resolve(const std::string& name) const {
  return ResolveGamePath(folder_.path, name);
}

std::unique_ptr<IniFile> GameFiles::OpenText(const std::string& name) const {
  return std::make_unique<IniFile>(Resolve(name));
}

void GameFiles::OpenStateFile(const std::string& name) {
  state_file_path_.clear();
  if (name.empty()) return;
  // The state file is written by the player: it must stay in its folder.
  const auto path = PlayerFilePath(folder_.path, WriteFolder(), name);
  if (!path) return;
  if (!FileExists(*path)) {
    std::ofstream create(*path, std::ios::binary | std::ios::app);
    if (!create) return;
  }
  state_file_path_ = *path;
}

IniFile& GameFiles::OpenSettings(const std::string& name) {
  // Settings are written by the player: keep them inside its folder.
  const auto path = PlayerFilePath(folder_.path, WriteFolder(), name);
  settings_ = path ? std::make_unique<IniFile>(*path) : std::make_unique<IniFile>();
  return *settings_;
}

std::string GameFiles::OpenLanguage(const std::string& name) {
  std::string chosen = name;
  if (!FileExists(Resolve(name))) {
    for (const char* fallback : kLanguageFallbacks) {
      if (FileExists(Resolve(fallback))) {
        chosen = fallback;
        break;
      }
    }
  }
  language_ = OpenText(chosen);
  return chosen;
}

void GameFiles::OpenDefaultLanguage(const std::string& name) {
  default_language_ = OpenText(name);
}

void GameFiles::OpenSoundList(const std::string& name) {
  sound_list_ = OpenText(name);
}

}  // namespace oxa
