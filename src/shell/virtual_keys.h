// SDL key codes to the virtual-key codes games test in their key hooks.
#pragma once

#include <SDL.h>

namespace oxa {

// 0 for keys games cannot name.
int VirtualKeyOf(SDL_Keycode key);

}  // namespace oxa
