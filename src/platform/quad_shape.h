// Recognises quads that are plain rectangles, turned or not, so that they
// can be drawn with SDL's copy calls (which filter on every renderer)
// instead of its triangle call.
#pragma once

#include <optional>

#include "platform/canvas.h"

namespace oxa {

// An upright rectangle turned clockwise about its centre.
struct TurnedRect {
  RectF rect;
  double angle_degrees = 0;
};

// The rectangle whose corners, top-left, top-right, bottom-right,
// bottom-left, are `corners` (within a small tolerance); none when the quad
// is sheared, mirrored, degenerate or not a parallelogram.
std::optional<TurnedRect> AsTurnedRect(const PointF corners[4]);

}  // namespace oxa
