// Turns the game's draw-effect words into SDL blend modes.
#pragma once

#include <SDL2/SDL_blendmode.h>

#include "platform/canvas.h"

namespace oxa {

// The three parts of a draw effect, already decoded into SDL terms.
struct BlendSpec {
  SDL_BlendFactor src = SDL_BLENDFACTOR_ONE;
  SDL_BlendFactor dst = SDL_BLENDFACTOR_ZERO;
  SDL_BlendOperation op = SDL_BLENDOPERATION_ADD;
};

// Decodes byte 0 (source factor), byte 1 (destination factor) and byte 2
// (operation) of a draw effect.
BlendSpec DecodeDrawFx(DrawFx fx);

// The exact mode for renderers that accept custom blending.
SDL_BlendMode CustomBlendMode(const BlendSpec& spec);

// What a renderer limited to SDL's predefined modes should do instead.
struct PredefinedBlend {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  bool draws = true;  // false: the effect leaves the frame as it is
};
PredefinedBlend NearestPredefinedBlend(const BlendSpec& spec);

// True when a draw whose colour reaches the frame with alpha 0 leaves every
// pixel as it is, exactly (the source weighted by its alpha or by zero, the
// destination kept whole), both by the formula and by the nearest
// predefined mode. Such draws can be skipped: invisible click areas are
// shapes the size of the screen.
bool KeepsFrameAtZeroAlpha(const BlendSpec& spec);

}  // namespace oxa
