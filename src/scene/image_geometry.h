// The arithmetic of drawing and hit-testing an image: texture filtering,
// cutting far-off parts before rotation, the rotated quad, and mapping a
// point back to a frame pixel. Pure functions, no canvas.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/canvas.h"

namespace oxa {

// Quads are kept within this range (window pixels, both directions).
inline constexpr double kClipLow = -1024;
inline constexpr double kClipHigh = 2048;

// Bilinear filtering is needed unless the picture is drawn unscaled, at a
// right angle and at whole pixels.
bool ImageNeedsFiltering(std::int32_t scale_milli, std::int32_t angle_milli, double cx, double cy,
                         long double scale_x, long double scale_y);

struct ImagePlacement {
  double cx = 0, cy = 0;  // centre on screen
  double w = 0, h = 0;    // drawn size
  double scale = 1;       // Scale
  double scale_x = 1, scale_y = 1;
  double angle_degrees = 0;
  int frame_w = 0, frame_h = 0;
};

struct ImageQuad {
  PointF corners[4];  // top-left, top-right, bottom-right, bottom-left
  RectF source;       // frame pixels left after the cuts
};

// The quad to draw, or none when the cuts leave nothing of the frame (the
// image lies wholly outside the range) or the size is degenerate.
std::optional<ImageQuad> PlaceImageQuad(const ImagePlacement& p);

struct HitGeometry {
  int x = 0, y = 0;  // the image's rounded position
  int pos_hor = 0, pos_vert = 0;
  double scale = 1;
  double angle_degrees = 0;
  int frame_w = 0, frame_h = 0;
};

struct FramePixel {
  int x = 0, y = 0;
};

// The frame pixel under the point (parent's coordinates), the point turned
// back by the angle, with the accepted box widened by 2 x margin; none
// when the point lies outside.
std::optional<FramePixel> HitFramePixel(const HitGeometry& g, int x, int y, int margin);

}  // namespace oxa
