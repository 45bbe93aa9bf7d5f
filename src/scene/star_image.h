// Stars placed from an image's picture: scattered over its opaque pixels,
// rising out of a column, or covering it with a grid in its own colours.
// Pixels are read unscaled from the image's current frame, (0, 0) its
// top-left; a star sits at the image's absolute position plus the pixel.
// Positions, angles and colours are drawn from the game's generator.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "scene/star_table.h"

namespace oxa {

class TOxaElement;

// The current frame of an image with a loaded picture.
struct StarFrame {
  const Canvas* canvas = nullptr;
  ImageId picture = kNoImage;
  int texture = 0;  // the image's Anim
  int width = 0, height = 0;
  int abs_x = 0, abs_y = 0;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // 0 outside the frame.
  Argb PixelAt(int x, int y) const;
  int AlphaAt(int x, int y) const { return static_cast<int>(PixelAt(x, y) >> 24); }
};

// False when the element is not a TOxaImage or has no loaded picture.
bool StarFrameOf(TOxaElement* element, StarFrame& out);

// Random(n) as scripts draw it: 0 .. n - 1, 0 for n = 0.
std::int32_t StarRandom(RandomGenerator& random, std::int32_t n);

// ImStarsR: `count` tries at random pixels; a pixel with alpha of at least
// `min_alpha` gets a star of `star` moved there, its scale widened by
// Random(spread) / 100. A try on a thinner pixel places nothing.
struct ScatterSpec {
  std::int32_t count = 0;
  std::int32_t min_alpha = 0;
  std::int32_t spread = 0;
  StarSpec star;  // position is taken from the pixel
  std::string colour;
};
void ScatterStars(StarTable& stars, const StarFrame& frame, const ScatterSpec& spec,
                  RandomGenerator& random);

// StarsToUp: a rising star just below the first solid stretch (alpha over
// 100) of a random column.
void RiseBelowSolid(StarTable& stars, const StarFrame& frame, RandomGenerator& random);
// StarsTopToUp: a rising star at the first fully opaque pixel of a random
// column.
void RiseFromTop(StarTable& stars, const StarFrame& frame, RandomGenerator& random);
// StarsAll (step 10, base scale 1.5) and StarsAll2 (step 3, 0.5): a star in
// the pixel's colour on every grid point with alpha over 100.
void CoverWithStars(StarTable& stars, const StarFrame& frame, int step, double base_scale,
                    RandomGenerator& random);

}  // namespace oxa
