// The root's own named values: the player's settings.
#include "media/sound_system.h"
#include "platform/ini_file.h"
#include "scene/db.h"

namespace oxa {

// The base element's names are looked up first; only names it does not know reach the settings
// below.
bool TOxaDB::GetValue(const std::string& name, Value& out, ElementNameMemo* memo) {
  if (TOxaElement::GetValue(name, out, memo)) return true;
  // Without a sound system (tools, some tests) the volumes read as 0.
  const SoundSystem* sound = Context().sound;
  if (name == "VOLMUZ") {
    out = Value::Integer(sound ? sound->MusicVolume() : 0);
  } else if (name == "VOLSND") {
    out = Value::Integer(sound ? sound->SoundVolume() : 0);
  } else if (name == "FULLSCREEN") {
    // Reads the requested mode as a Byte 0 or 1, not the mode the display is in.
    out = Value::Byte(globals.fullscreen_request ? 1 : 0);
  } else {
    return false;
  }
  return true;
}

bool TOxaDB::SetValue(const std::string& name, const Value& value, ElementNameMemo* memo) {
  if (TOxaElement::SetValue(name, value, memo)) return true;
  std::int32_t v = 0;
  // Only these three names are handled; a value that does not convert to an integer is taken as 0,
  // e.g. a volume of 0.
  if (name != "VOLMUZ" && name != "VOLSND" && name != "FULLSCREEN") return false;
  if (!ToInteger(value, v)) v = 0;
  SoundSystem* sound = Context().sound;
  IniFile* settings = Context().files.Settings();
  if (name == "VOLMUZ") {
    if (sound) sound->SetMusicVolume(v);
    // The settings entry is written even without a sound system, so the new value is recorded in
    // either case.
    if (settings) settings->WriteInteger("Def", "Muz", v);
  } else if (name == "VOLSND") {
    if (sound) sound->SetSoundVolume(v);
    if (settings) settings->WriteInteger("Def", "Snd", v);
  } else {
    // Any non-zero value requests fullscreen; test mode is not consulted here, unlike in
    // SetIniFile.
    globals.fullscreen_request = v != 0;
    if (settings) settings->WriteBool("Def", "FS", globals.fullscreen_request);
  }
  return true;
}

}  // namespace oxa
