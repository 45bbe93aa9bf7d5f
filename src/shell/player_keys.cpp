/*
 * Handles the keys the player answers itself, F12 for a screenshot and Ctrl+M for mute. It also
 * writes numbered screenshots into the game's user data folder.
 */
#include "shell/player_keys.h"

#include <cstdio>

#include "media/sound_system.h"
#include "platform/canvas.h"
#include "platform/game_path.h"
#include "platform/player_files.h"
#include "platform/png_write.h"
#include "scene/db.h"
#include "shell/form_main.h"

namespace oxa {

namespace {

constexpr int kMaxScreenshots = 9999;

// True when alt and shift are up and ctrl is exactly as asked.
bool Only(const KeyModifiers& m, bool ctrl) {
  return !m.alt && !m.shift && m.ctrl == ctrl;
}

void Tell(const TFormMain& form, const std::string& text) {
  if (!form.GetOptions().quiet) std::fprintf(stderr, "oxaplay: %s\n", text.c_str());
}

void TakeScreenshot(TFormMain& form) {
  const TOxaDB* root = form.Root();
  if (!root) return;
  Canvas& canvas = form.GetDisplay().GetCanvas();
  // A fresh frame is drawn first, so the shot holds the current picture.
  canvas.Clear(0);
  form.Render();
  const std::string folder = UserDataFolder(GameIdOf(root->Context().files.GamePath()));
  const std::string path = folder.empty() ? "" : WriteNumberedScreenshot(canvas, folder);
  Tell(form, path.empty() ? "cannot write a screenshot into " + folder
                          : "screenshot saved as " + path);
}

void ToggleMute(TFormMain& form) {
  SoundSystem* sound = form.Sound();
  if (!sound) return;
  sound->SetMuted(!sound->Muted());
  Tell(form, sound->Muted() ? "sound off (Ctrl+M turns it on)" : "sound on");
}

}  // namespace

std::string WriteNumberedScreenshot(Canvas& canvas, const std::string& folder) {
  if (!MakeFolders(folder)) return {};
  // Takes the first unused number: with screenshot-0001.png and -0002 present it writes
  // screenshot-0003.png. A failed write returns empty without trying another number, and so does a
  // full set of 9999.
  for (int n = 1; n <= kMaxScreenshots; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "screenshot-%04d.png", n);
    const std::string path = folder + name;
    if (FileExists(path)) continue;
    return WritePng(path, canvas.ReadFrame()) ? path : std::string();
  }
  return {};
}

void HandlePlayerKey(TFormMain& form, int key, const KeyModifiers& mods) {
  if (key == kVkF12 && Only(mods, false)) TakeScreenshot(form);
  // Both checks run, and KeyDown passes the key on to the scene afterwards.
  if (key == kVkM && Only(mods, true)) ToggleMute(form);
}

}  // namespace oxa
