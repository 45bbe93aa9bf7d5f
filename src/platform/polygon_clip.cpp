/*
 * Clips a convex polygon to a rectangle in four Sutherland-Hodgman passes (left, right, top,
 * bottom). The passes alternate between two scratch arrays and the last one writes into the
 * caller's buffer. Between interpolates every attribute at a crossing.
 */
#include "platform/polygon_clip.h"

namespace oxa {

namespace {

ClipVertex Between(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex r;
  r.x = a.x + (b.x - a.x) * t;
  r.y = a.y + (b.y - a.y) * t;
  r.u = a.u + (b.u - a.u) * t;
  r.v = a.v + (b.v - a.v) * t;
  for (int i = 0; i < 4; ++i) r.rgba[i] = a.rgba[i] + (b.rgba[i] - a.rgba[i]) * t;
  return r;
}

// One pass of Sutherland-Hodgman: keeps the side where `distance` is >= 0.
template <typename Distance>
int ClipAgainst(const ClipVertex* in, int n, ClipVertex* out, Distance distance) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % n];
    const float da = distance(a), db = distance(b);
    if (da >= 0) out[count++] = a;
    // At a crossing, t = da / (da - db) is where the distance reaches zero; for example da = 2 and
    // db = -6 give t = 0.25.
    if ((da >= 0) != (db >= 0)) out[count++] = Between(a, b, da / (da - db));
  }
  return count;
}

}  // namespace

int ClipPolygonToRect(const ClipVertex* in, int n, RectF rect,
                      ClipVertex out[kMaxClippedVertices]) {
  // Only triangles and quads are taken, so four passes stay within eight vertices.
  if (n < 3 || n > 4) return 0;
  // Each pass adds at most one vertex to a convex polygon.
  ClipVertex a[kMaxClippedVertices], b[kMaxClippedVertices];
  const float right = rect.x + rect.w, bottom = rect.y + rect.h;
  n = ClipAgainst(in, n, a, [&](const ClipVertex& p) { return p.x - rect.x; });
  n = ClipAgainst(a, n, b, [&](const ClipVertex& p) { return right - p.x; });
  n = ClipAgainst(b, n, a, [&](const ClipVertex& p) { return p.y - rect.y; });
  n = ClipAgainst(a, n, out, [&](const ClipVertex& p) { return bottom - p.y; });
  return n >= 3 ? n : 0;
}

}  // namespace oxa
