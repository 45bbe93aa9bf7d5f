// The player's own keys. They are looked at before every key goes on to the
// game's key hook, which still receives them: F12 writes a screenshot into
// the game's per-user data folder, Ctrl+M mutes and unmutes all sound.
#pragma once

#include <string>

namespace oxa {

class TFormMain;
struct KeyModifiers;
class Canvas;

inline constexpr int kVkM = 77;
inline constexpr int kVkF12 = 123;

void HandlePlayerKey(TFormMain& form, int key, const KeyModifiers& mods);

// Writes the canvas's frame as the next free "screenshot-NNNN.png" in
// `folder` (created when missing); the file's path, empty on failure.
std::string WriteNumberedScreenshot(Canvas& canvas, const std::string& folder);

}  // namespace oxa
