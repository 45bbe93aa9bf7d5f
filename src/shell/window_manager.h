// Whether a window manager looks after the player's window.
#pragma once

struct SDL_Window;

namespace oxa {

// True when a manager runs that places and sizes windows itself (on X11:
// one has announced itself on the root window; on other platforms always).
// Without one, nobody answers a request for full screen, so the window is
// placed by hand.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace oxa
