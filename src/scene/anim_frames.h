// The frame list of a key-frame animation: every frame a ready-made list of
// sprites, computed once from the keys so that playing and drawing only
// walk plain data.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace oxa {

class TOxaAnim;

struct FrameSprite {
  ImageId picture = kNoImage;
  std::int32_t pattern = 0;
  double x = 0, y = 0;  // centre, relative to the animation's absolute position
  double scale = 1;
  double angle = 0;  // degrees
  double scale_x = 1, scale_y = 1;
  Argb colour = 0xFFFFFFFF;
  DrawFx draw_fx = kFxBlend;
};

using AnimFrame = std::vector<FrameSprite>;

// Bounds on what animations may build. A key's Count comes from the game
// file (up to 65535 in-between frames), so a hostile or broken file could
// otherwise ask for billions of frames, in one animation or spread over
// many. Real animations are a few hundred frames; a key that would cross a
// bound is left out with all keys after it.
inline constexpr std::size_t kMaxAnimFrames = 1u << 18;   // per animation
inline constexpr std::size_t kMaxAnimSprites = 1u << 21;  // per animation
// Frames plus sprites held by all animations together.
inline constexpr std::size_t kMaxSceneAnimUnits = 1u << 22;

// Steps 2 to 6 of a rebuild: splines, interpolated frames, cross-fades and
// direction patterns, from the keys as they stand now. At most max_units
// frames plus sprites are built.
std::vector<AnimFrame> BuildAnimFrames(const TOxaAnim& anim, std::size_t max_units);
// Frames plus sprites of a frame list, as counted against the bounds.
std::size_t AnimUnits(const std::vector<AnimFrame>& frames);

// Step 6 for one sprite: with pattern -1 the total angle (the animation's
// plus the sprite's) picks one of 16 directions of 22.5 degrees and the
// sprite keeps the rest of the angle; other sprites are left alone.
void ApplyDirection(FrameSprite& sprite, long double anim_angle);

}  // namespace oxa
