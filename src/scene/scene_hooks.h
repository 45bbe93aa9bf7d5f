// What a screen change needs from parts of the player that live outside
// the scene library (the shell's frame timer, the window, the particle
// manager). The shell installs them in the game's context; an empty one is
// skipped.
#pragma once

#include <functional>

namespace oxa {

struct TOxaIm;

struct SceneHooks {
  // Drops the time accrued by the frame timer so a long step is not caught
  // up with a burst of ticks.
  std::function<void()> reset_timer;
  // Hands the particle texture ("particles.bmp") to the particle manager.
  std::function<void(TOxaIm*)> set_particle_texture;
  // Switches the display to full screen (true) or a window at once.
  std::function<void(bool)> apply_display_mode;

  void ResetTimer() const {
    if (reset_timer) reset_timer();
  }
};

}  // namespace oxa
