// The root's file properties: saved state, font archive, languages,
// settings and the sound list. Each setter opens what its name points at;
// a missing or unreadable file is never an error.
#include <filesystem>
#include <fstream>

#include "media/archive.h"
#include "media/font_list.h"
#include "media/sound_system.h"
#include "platform/author_notes.h"
#include "platform/game_path.h"
#include "platform/ini_file.h"
#include "platform/player_files.h"
#include "scene/db.h"

namespace oxa {

namespace {
constexpr const char* kLanguageFallbacks[] = {"eng.lng", "rus.lng", "deu.lng"};
}

std::unique_ptr<IniFile> TOxaDB::OpenText(const std::string& name) const {
  return std::make_unique<IniFile>(ResolveGamePath(game_folder_path, name));
}

void TOxaDB::SetFileRS(const std::string& name) {
  file_rs = name;
  state_file_path_.clear();
  if (name.empty()) return;
  // The state file is written by the player: it must stay in its folder.
  const auto path = PlayerFilePath(game_folder_path, WriteFolder(), name);
  if (!path) return;
  if (!FileExists(*path)) {
    std::ofstream create(*path, std::ios::binary | std::ios::app);
    if (!create) return;
  }
  state_file_path_ = *path;
}

void TOxaDB::SetFileFonts(const std::string& name) {
  if (name == file_fonts) return;
  file_fonts = name;
  GameContext& context = Context();
  TASDb* archive = context.archive;
  if (archive == nullptr) return;
  archive->SetFileName(ResolveGamePath(game_folder_path, name));
  AuthorNotes* notes = context.notes;
  if (LoadResult opened = archive->Open(); !opened && !name.empty() && notes) {
    if (FileExists(archive->FileName())) {
      notes->Refused("archive", name, opened.Why());
    } else {
      notes->Missing("archive", name);
    }
  }
  if (FontList* fonts = context.fonts) fonts->LoadFromArchive(*archive, notes);
}

void TOxaDB::SetDefLang(const std::string& name) {
  if (name == def_lang) return;
  def_lang = name;
  default_language_ = OpenText(name);
}

void TOxaDB::SetLang(const std::string& name) {
  if (name == lang && language_) return;
  lang = name;
  if (!FileExists(ResolveGamePath(game_folder_path, name))) {
    for (const char* fallback : kLanguageFallbacks) {
      if (FileExists(ResolveGamePath(game_folder_path, fallback))) {
        lang = fallback;
        break;
      }
    }
  }
  language_ = OpenText(lang);
}

void TOxaDB::SetIniFile(const std::string& name) {
  if (name == ini_file && settings_) return;
  ini_file = name;
  // Settings are written by the player: keep them inside its folder.
  const auto path = PlayerFilePath(game_folder_path, WriteFolder(), name);
  settings_ = path ? std::make_unique<IniFile>(*path) : std::make_unique<IniFile>();
  GameContext& context = Context();
  if (SoundSystem* sound = context.sound) {
    sound->SetSoundVolume(settings_->ReadInteger("Def", "Snd", kDefaultSoundVolume));
    sound->SetMusicVolume(settings_->ReadInteger("Def", "Muz", kDefaultMusicVolume));
  }
  globals.fullscreen_request = settings_->ReadBool("Def", "FS", true) && !globals.test_mode;
  if (auto& apply = context.hooks.apply_display_mode) apply(globals.fullscreen_request);
}

void TOxaDB::SetSoundFile(const std::string& name) {
  if (name == sound_file) return;
  sound_file = name;
  sound_list_ = OpenText(name);
}

}  // namespace oxa
