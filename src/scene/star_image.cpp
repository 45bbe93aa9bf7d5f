/*
 * Places stars from an image's current frame. StarFrameOf captures the canvas, picture, frame
 * index, pattern size and absolute position once. The placing functions then read pixel alpha or
 * colour through PixelAt and hand StarSpecs to the StarTable, taking each random draw from the one
 * generator in a fixed order per call.
 */
#include "scene/star_image.h"

#include "media/image_manager.h"
#include "scene/image.h"
#include "scene/scene_access.h"

namespace oxa {

namespace {

// Alpha above this counts as solid for rising stars and grid covering.
constexpr int kSolidAlpha = 100;

// A star that rises one pixel per tick and shrinks away within 50 ticks.
void PlaceRisingStar(StarTable& stars, const StarFrame& frame, int column, int row,
                     RandomGenerator& random) {
  // A scale of 0.5 to 0.99, shrinking by 0.02 per tick, lasts 25 to 50 ticks.
  StarSpec s;
  s.pattern = 2;
  s.draw_fx = kFxAdd;
  s.layer = StarTable::kTopLayer;
  // Drawn in argument order, as the script engine evaluates them.
  s.angle = StarRandom(random, 360);
  s.x = frame.abs_x + column;
  s.y = frame.abs_y + row;
  s.scale = StarRandom(random, 50) / 100.0 + 0.5;
  s.angle_step = StarRandom(random, 10) - 5;
  s.scale_step = -0.02;
  s.x_step = 0;
  s.y_step = -1;
  stars.Place(s, "", random);
}

}  // namespace

Argb StarFrame::PixelAt(int x, int y) const {
  if (canvas == nullptr || !Inside(x, y)) return 0;
  return canvas->TexturePixel(picture, texture, x, y);
}

bool StarFrameOf(TOxaElement* element, StarFrame& out) {
  auto* image = dynamic_cast<TOxaImage*>(element);
  if (image == nullptr || !image->HasLoadedPicture()) return false;
  const Canvas* canvas = SceneCanvas(*image);
  if (canvas == nullptr) return false;
  out.canvas = canvas;
  out.picture = image->picture->Picture;
  out.texture = image->anim;
  out.width = canvas->PatternWidth(out.picture);
  out.height = canvas->PatternHeight(out.picture);
  out.abs_x = image->GetAbsX();
  out.abs_y = image->GetAbsY();
  return true;
}

std::int32_t StarRandom(RandomGenerator& random, std::int32_t n) {
  return n == 0 ? 0 : static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(n)));
}

void ScatterStars(StarTable& stars, const StarFrame& frame, const ScatterSpec& spec,
                  RandomGenerator& random) {
  for (std::int32_t i = 0; i < spec.count; ++i) {
    // Both coordinates are drawn even for a rejected try. The scale widens by Random(spread)/100:
    // 0.5 with spread 30 gives 0.5 to 0.79.
    const int px = StarRandom(random, frame.width);
    const int py = StarRandom(random, frame.height);
    if (frame.AlphaAt(px, py) < spec.min_alpha) continue;  // no retry
    StarSpec s = spec.star;
    s.x = frame.abs_x + px;
    s.y = frame.abs_y + py;
    s.scale = spec.star.scale + StarRandom(random, spec.spread) / 100.0;
    stars.Place(s, spec.colour, random);
  }
}

void RiseBelowSolid(StarTable& stars, const StarFrame& frame, RandomGenerator& random) {
  const int column = StarRandom(random, frame.width);
  int row = 0;
  while (row < frame.height && frame.AlphaAt(column, row) <= kSolidAlpha) ++row;
  // Example in a 50-high column: alpha 0 in rows 0-9, 255 in 10-19 and 0 below puts a star at row
  // 20. No solid pixel, one only in the last row, or a stretch reaching the bottom places nothing.
  // Alpha exactly 100 continues a stretch but cannot start one.
  if (row > frame.height - 2) return;
  while (row < frame.height && frame.AlphaAt(column, row) >= kSolidAlpha) ++row;
  if (row < frame.height) PlaceRisingStar(stars, frame, column, row, random);
}

void RiseFromTop(StarTable& stars, const StarFrame& frame, RandomGenerator& random) {
  const int column = StarRandom(random, frame.width);
  for (int row = 0; row < frame.height; ++row) {
    // Only alpha 255 counts; a column without one places nothing, though its position was still
    // drawn.
    if (frame.AlphaAt(column, row) == 255) {
      PlaceRisingStar(stars, frame, column, row, random);
      return;
    }
  }
}

void CoverWithStars(StarTable& stars, const StarFrame& frame, int step, double base_scale,
                    RandomGenerator& random) {
  if (step <= 0) return;
  // Points step from 0: step 10 over a 25x25 frame tests 9 points at 0, 10 and 20 on each axis.
  // The colour is passed as the decimal text of the pixel's RGB, which Place reads back.
  for (int gx = 0; gx <= frame.width; gx += step) {
    for (int gy = 0; gy <= frame.height; gy += step) {
      // Points on x = W or y = H fall outside and are skipped here.
      if (!frame.Inside(gx, gy)) continue;
      const Argb pixel = frame.PixelAt(gx, gy);
      if (static_cast<int>(pixel >> 24) <= kSolidAlpha) continue;
      StarSpec s;
      s.pattern = 2;
      s.draw_fx = kFxAdd;
      s.layer = StarTable::kTopLayer;
      s.angle = StarRandom(random, 360);
      s.x = frame.abs_x + gx;
      s.y = frame.abs_y + gy;
      s.scale = StarRandom(random, 50) / 100.0 + base_scale;
      s.angle_step = StarRandom(random, 10) - 5;
      s.scale_step = -0.015;
      stars.Place(s, std::to_string(pixel & 0xFFFFFFu), random);
    }
  }
}

}  // namespace oxa
