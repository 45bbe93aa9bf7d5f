// Clips a convex polygon with texture coordinates and colours to a
// rectangle. The software renderer works in fixed point and cannot take
// triangles millions of pixels wide, so far-off corners are cut away first.
#pragma once

#include "platform/canvas.h"

namespace oxa {

struct ClipVertex {
  float x = 0, y = 0;  // position
  float u = 0, v = 0;  // texture coordinates
  float rgba[4] = {};  // colour channels, 0..255
};

// A clipped quad has at most eight corners.
constexpr int kMaxClippedVertices = 8;

// Writes the part of the convex polygon `in` (n <= 4 vertices, in order) that
// lies inside `rect` to `out` and answers its vertex count (0 when nothing is
// left). Attributes are interpolated linearly along the cut edges.
int ClipPolygonToRect(const ClipVertex* in, int n, RectF rect, ClipVertex out[kMaxClippedVertices]);

}  // namespace oxa
