#include "scene/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/element.h"

namespace oxa {

namespace {

bool Whole(double v) {
  return std::floor(v) == v;
}

// Rounds a value that may be far out of range or not finite; such values
// only ever mean "cut everything".
double SafeRound(double v) {
  if (!std::isfinite(v)) return v > 0 ? 1e18 : -1e18;
  if (std::fabs(v) > 1e15) return v;
  return static_cast<double>(RoundHalfEven(v));
}

// Cuts, in frame pixels, of the low and high ends of one axis.
void Cuts(double centre, double size, double factor, double& low, double& high) {
  low = 0;
  high = 0;
  if (centre - size / 2 < kClipLow) {
    low = std::max(0.0, SafeRound((kClipLow - (centre - size / 2)) / factor) - 1);
  }
  if (centre + size / 2 > kClipHigh) {
    high = std::max(0.0, SafeRound((centre + size / 2 - kClipHigh) / factor) + 1);
  }
}

// Cosine and sine of a turn in degrees, exact for right angles (where the
// library's values are off by a rounding error).
void TurnOf(double degrees, double& c, double& s) {
  const double quarters = degrees / 90.0;
  if (std::isfinite(quarters) && Whole(quarters) && std::fabs(quarters) < 1e9) {
    static constexpr double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const auto q = static_cast<int>(((static_cast<long long>(quarters) % 4) + 4) % 4);
    c = kCos[q];
    s = kSin[q];
    return;
  }
  const double theta = degrees * std::numbers::pi / 180.0;
  c = std::cos(theta);
  s = std::sin(theta);
}
}  // namespace

bool ImageNeedsFiltering(std::int32_t scale_milli, std::int32_t angle_milli, double cx, double cy,
                         long double scale_x, long double scale_y) {
  const bool right_angle =
      angle_milli == 0 || angle_milli == 90000 || angle_milli == 180000 || angle_milli == 270000;
  if (scale_milli != 1000 || !right_angle) return true;
  if (!Whole(cx) || !Whole(cy)) return true;
  return RoundHalfEven(scale_x * 1000) != 1000 || RoundHalfEven(scale_y * 1000) != 1000;
}

std::optional<ImageQuad> PlaceImageQuad(const ImagePlacement& p) {
  const double fx = p.scale * p.scale_x;
  const double fy = p.scale * p.scale_y;
  if (fx == 0 || fy == 0 || p.frame_w <= 0 || p.frame_h <= 0) return std::nullopt;
  double left, right, top, bottom;
  Cuts(p.cx, p.w, fx, left, right);
  Cuts(p.cy, p.h, fy, top, bottom);
  if (left + right >= p.frame_w || top + bottom >= p.frame_h) return std::nullopt;

  const double pivot_x = p.cx + fx * left;
  const double pivot_y = p.cy + fy * top;
  const double size_w = p.w - fx * (left + right);
  const double size_h = p.h - fy * (top + bottom);
  // The cut rectangle keeps the uncut middle on the pivot, so the cut-off
  // part of the frame is what falls outside the range.
  const double mid_x = p.w / 2, mid_y = p.h / 2;
  const double local[4][2] = {{-mid_x, -mid_y},
                              {size_w - mid_x, -mid_y},
                              {size_w - mid_x, size_h - mid_y},
                              {-mid_x, size_h - mid_y}};
  double c = 1, s = 0;
  TurnOf(p.angle_degrees, c, s);
  ImageQuad quad;
  for (int i = 0; i < 4; ++i) {
    const double lx = local[i][0], ly = local[i][1];
    // y grows downwards, so a positive angle turns clockwise on screen.
    quad.corners[i] = {static_cast<float>(pivot_x + lx * c - ly * s),
                       static_cast<float>(pivot_y + lx * s + ly * c)};
  }
  quad.source = {static_cast<float>(left), static_cast<float>(top),
                 static_cast<float>(p.frame_w - left - right),
                 static_cast<float>(p.frame_h - top - bottom)};
  return quad;
}

std::optional<FramePixel> HitFramePixel(const HitGeometry& g, int x, int y, int margin) {
  const std::int64_t sw = RoundHalfEven(g.scale * g.frame_w);
  const std::int64_t sh = RoundHalfEven(g.scale * g.frame_h);
  if (sw == 0 || sh == 0) return std::nullopt;
  const std::int64_t a = 2 * static_cast<std::int64_t>(margin);
  const std::int64_t half_w = (sw + a) / 2, half_h = (sh + a) / 2;
  std::int64_t cx = g.x, cy = g.y;
  if (g.pos_hor == phLeft) cx += half_w;
  if (g.pos_hor == phRight) cx -= half_w;
  if (g.pos_vert == pvTop) cy += half_h;
  if (g.pos_vert == pvBottom) cy -= half_h;

  const std::int64_t dx = x - cx, dy = y - cy;
  const std::int64_t m4 = 4 * static_cast<std::int64_t>(margin);
  if (dx < -2 * sw - m4 || dx > 2 * sw + m4) return std::nullopt;
  if (dy < -2 * sh - m4 || dy > 2 * sh + m4) return std::nullopt;

  // Turned back with the angle's cosine and sine directly: the same value
  // as going through the point's distance and direction, but whole-pixel
  // offsets stay whole (through polar form the top-left pixel of an upright
  // image came out a hair below 0 and was missed).
  double c = 1, s = 0;
  TurnOf(g.angle_degrees, c, s);
  const auto fdx = static_cast<double>(dx), fdy = static_cast<double>(dy);
  const double lx = fdx * c + fdy * s + static_cast<double>(half_w);
  const double ly = fdy * c - fdx * s + static_cast<double>(half_h);
  if (!(lx >= 0 && lx < static_cast<double>(sw + a))) return std::nullopt;
  if (!(ly >= 0 && ly < static_cast<double>(sh + a))) return std::nullopt;

  const double px = SafeRound(lx / g.scale), py = SafeRound(ly / g.scale);
  if (!(px >= 0 && px < g.frame_w && py >= 0 && py < g.frame_h)) return std::nullopt;
  return FramePixel{static_cast<int>(px), static_cast<int>(py)};
}

}  // namespace oxa
