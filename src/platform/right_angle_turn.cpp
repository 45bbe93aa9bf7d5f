/*
 * Recognises angles that are whole quarter turns and builds quarter-turned copies of bitmaps and
 * of source rectangles within them, so a turned draw becomes a straight copy.
 */
#include "platform/right_angle_turn.h"

#include <cmath>

namespace oxa {

std::optional<int> QuarterTurns(double degrees) {
  constexpr double kTolerance = 1e-4;
  if (!std::isfinite(degrees)) return std::nullopt;
  const double quarters = std::round(degrees / 90.0);
  if (std::abs(degrees - quarters * 90.0) > kTolerance) return std::nullopt;
  // fmod keeps the sign, so -90 degrees gives -1 + 4 = 3 turns and 450 degrees gives 1.
  const int turns = static_cast<int>(std::fmod(quarters, 4.0) + 4) % 4;
  if (turns == 0) return std::nullopt;
  return turns;
}

Bitmap TurnBitmap(const Bitmap& picture, int turns) {
  const int w = picture.width, h = picture.height;
  const bool sideways = turns % 2 == 1;
  Bitmap out = Bitmap::Filled(sideways ? h : w, sideways ? w : h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int to_x = x, to_y = y;
      switch (turns) {
        case 1:
          // A clockwise quarter turn moves (x, y) to (h-1-y, x); in a 3x2 picture, (0,0) goes to
          // (1,0).
          to_x = h - 1 - y, to_y = x;
          break;
        case 2:
          to_x = w - 1 - x, to_y = h - 1 - y;
          break;
        default:
          to_x = y, to_y = w - 1 - x;
          break;
      }
      out.At(to_x, to_y) = picture.At(x, y);
    }
  }
  return out;
}

RectI TurnedSourceRect(RectI s, int w, int h, int turns) {
  switch (turns) {
    case 1:
      return {h - s.y - s.h, s.x, s.h, s.w};
    case 2:
      return {w - s.x - s.w, h - s.y - s.h, s.w, s.h};
    default:
      return {s.y, w - s.x - s.w, s.h, s.w};
  }
}

}  // namespace oxa
