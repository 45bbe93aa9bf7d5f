#include "platform/quad_shape.h"

#include <cmath>
#include <numbers>

namespace oxa {
namespace {

constexpr double kTolerance = 1e-3;  // pixels, and cosine of the corner angle

}  // namespace

std::optional<TurnedRect> AsTurnedRect(const PointF corners[4]) {
  double ux = corners[1].x - corners[0].x, uy = corners[1].y - corners[0].y;
  double vx = corners[3].x - corners[0].x, vy = corners[3].y - corners[0].y;
  double w = std::hypot(ux, uy), h = std::hypot(vx, vy);
  if (!(w > kTolerance && h > kTolerance)) return std::nullopt;
  // Bottom-right must close the parallelogram.
  if (std::abs(corners[0].x + ux + vx - corners[2].x) > kTolerance ||
      std::abs(corners[0].y + uy + vy - corners[2].y) > kTolerance) {
    return std::nullopt;
  }
  // Right angle, and turning from the top edge to the left edge clockwise
  // on screen (y down); the other way round would be a mirror image.
  if (std::abs(ux * vx + uy * vy) > kTolerance * w * h) return std::nullopt;
  if (ux * vy - uy * vx <= 0) return std::nullopt;
  double cx = (corners[0].x + corners[2].x) / 2, cy = (corners[0].y + corners[2].y) / 2;
  TurnedRect result;
  result.rect = {static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2),
                 static_cast<float>(w), static_cast<float>(h)};
  result.angle_degrees = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
  return result;
}

}  // namespace oxa
