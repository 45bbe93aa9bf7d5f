// GameFiles: the files of one game outside its game file — where the game
// lives and where the player writes for it, the saved-state file, the
// settings file, the language texts and the sound list. The root's file
// properties (Lang, IniFile, SoundFile, FileRS, ...) say which files to
// open; this object opens and reads them. A missing or unreadable file is
// never an error: it reads as empty.
#pragma once

#include <memory>
#include <string>

#include "platform/game_path.h"

namespace oxa {

class IniFile;

class GameFiles {
 public:
  GameFiles();
  ~GameFiles();
  GameFiles(const GameFiles&) = delete;
  GameFiles& operator=(const GameFiles&) = delete;

  // --- where the game is
  // The game file as the shell found it.
  void SetGamePath(std::string path) { game_path_ = std::move(path); }
  const std::string& GamePath() const { return game_path_; }
  // Settles the folder of the game file and the one the player writes to
  // (a per-user folder, made now, when the game folder is read-only).
  const GameFolder& FindFolders();
  // For games without a game file on disk (tests, tools).
  void SetFolder(GameFolder folder) { folder_ = std::move(folder); }
  // Empty paths until the folders are known: names are then taken from the
  // current directory.
  const GameFolder& Folder() const { return folder_; }
  const std::string& WriteFolder() const {
    return folder_.write.empty() ? folder_.path : folder_.write;
  }
  // A name as the game writes it ("Snd\\Door.WAV") as a path here.
  std::string Resolve(const std::string& name) const;

  // --- opening what the root's properties name
  // The saved-state file, created empty when missing. No state file for an
  // empty name, a name that leads out of the write folder or a file that
  // cannot be created.
  void OpenStateFile(const std::string& name);
  // The settings file, in the write folder: a name leading out of it gives
  // settings that read as empty and refuse writes.
  IniFile& OpenSettings(const std::string& name);
  // The language file; when it does not exist, the first of eng.lng,
  // rus.lng, deu.lng that does. Answers the name opened.
  std::string OpenLanguage(const std::string& name);
  void OpenDefaultLanguage(const std::string& name);
  void OpenSoundList(const std::string& name);

  // --- what they hold
  // The saved-state file's path, empty when there is none.
  const std::string& StateFilePath() const { return state_file_path_; }
  // The settings file, or null before one is opened.
  IniFile* Settings() const { return settings_.get(); }
  bool HasLanguage() const { return language_ != nullptr; }
  // Language texts: "SECTION.KEY", or a bare key of section "Default";
  // empty when there is none.
  std::string LookupText(const std::string& id) const;
  // Replaces double-quoted language ids in script source by string literals.
  std::string ExpandTexts(const std::string& source) const;
  // The sound list's file name and volume for an id; unchanged when there is
  // no sound list, both emptied for an id that is no "SECTION.KEY".
  void LookupSound(const std::string& id, std::string& file, int& volume) const;

 private:
  std::unique_ptr<IniFile> OpenText(const std::string& name) const;

  std::string game_path_;
  GameFolder folder_;
  std::string state_file_path_;
  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<IniFile> language_;
  // Opened as games expect, though no text is ever taken from it.
  std::unique_ptr<IniFile> default_language_;
  std::unique_ptr<IniFile> sound_list_;
};

}  // namespace oxa
