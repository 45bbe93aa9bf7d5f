// The root's file properties: saved state, font archive, languages,
// settings and the sound list. The context's GameFiles opens what each
// names; the root then applies it. A missing or unreadable file is never
// an error.
#include "media/archive.h"
#include "media/font_list.h"
#include "media/sound_system.h"
#include "platform/author_notes.h"
#include "platform/game_path.h"
#include "platform/ini_file.h"
#include "scene/db.h"

namespace oxa {

// Stores the name even when it is unchanged, and has GameFiles open the state file on every call.
void TOxaDB::SetFileRS(const std::string& name) {
  file_rs = name;
  Context().files.OpenStateFile(name);
}

void TOxaDB::SetFileFonts(const std::string& name) {
  // The same name again reopens nothing and does not reload the fonts.
  if (name == file_fonts) return;
  file_fonts = name;
  GameContext& context = Context();
  TASDb* archive = context.archive;
  // Without an archive the name is kept, but no file is opened.
  if (archive == nullptr) return;
  archive->SetFileName(context.files.Resolve(name));
  AuthorNotes* notes = context.notes;
  // Notes are written only for a non-empty name that failed to open: an existing file is reported
  // as refused with the reason, an absent one as missing.
  if (LoadResult opened = archive->Open(); !opened && !name.empty() && notes) {
    if (FileExists(archive->FileName())) {
      notes->Refused("archive", name, opened.Why());
    } else {
      notes->Missing("archive", name);
    }
  }
  // Fonts are reloaded from the archive even when opening failed.
  if (FontList* fonts = context.fonts) fonts->LoadFromArchive(*archive, notes);
}

void TOxaDB::SetDefLang(const std::string& name) {
  if (name == def_lang) return;
  def_lang = name;
  Context().files.OpenDefaultLanguage(name);
}

void TOxaDB::SetLang(const std::string& name) {
  GameFiles& files = Context().files;
  // The same name is opened again when no language is loaded yet; lang keeps what OpenLanguage
  // returns, which may differ from the name asked for.
  if (name == lang && files.HasLanguage()) return;
  lang = files.OpenLanguage(name);
}

void TOxaDB::SetIniFile(const std::string& name) {
  GameContext& context = Context();
  if (name == ini_file && context.files.Settings()) return;
  ini_file = name;
  const IniFile& settings = context.files.OpenSettings(name);
  if (SoundSystem* sound = context.sound) {
    sound->SetSoundVolume(settings.ReadInteger("Def", "Snd", kDefaultSoundVolume));
    sound->SetMusicVolume(settings.ReadInteger("Def", "Muz", kDefaultMusicVolume));
  }
  // Fullscreen defaults to true when the file lacks Def/FS, but test mode always makes the request
  // false.
  globals.fullscreen_request = settings.ReadBool("Def", "FS", true) && !globals.test_mode;
  if (auto& apply = context.hooks.apply_display_mode) apply(globals.fullscreen_request);
}

void TOxaDB::SetSoundFile(const std::string& name) {
  if (name == sound_file) return;
  sound_file = name;
  Context().files.OpenSoundList(name);
}

}  // namespace oxa
