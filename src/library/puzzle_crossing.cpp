/*
 * Tests whether two segments cross using exact 128-bit integer arithmetic. A bounding-box
 * rejection comes first. Then both intersection parameters are computed as numerators over one
 * shared denominator d.
 */
#include "library/puzzle_crossing.h"

#include <algorithm>

namespace oxa {

namespace {

// Positions come from 32-bit coordinates; their products need more than
// 64 bits in the worst case.
using Wide = __int128;

bool BoxesApart(const GraphEdge& e, const GraphEdge& f) {
  return std::max(e.a.x, e.b.x) < std::min(f.a.x, f.b.x) ||
         std::min(e.a.x, e.b.x) > std::max(f.a.x, f.b.x) ||
         std::max(e.a.y, e.b.y) < std::min(f.a.y, f.b.y) ||
         std::min(e.a.y, e.b.y) > std::max(f.a.y, f.b.y);
}

bool InUnitRange(Wide numerator, Wide d) {
  return 0 <= numerator && numerator <= d;
}

}  // namespace

bool EdgesCross(const GraphEdge& e, const GraphEdge& f) {
  if (e.a == f.a || e.a == f.b || e.b == f.a || e.b == f.b) return false;
  if (BoxesApart(e, f)) return false;
  const Wide dex = e.b.x - e.a.x, dey = e.b.y - e.a.y;
  const Wide dfx = f.b.x - f.a.x, dfy = f.b.y - f.a.y;
  Wide d = dfy * dex - dfx * dey;
  // Parallel and collinear segments are rejected here, so overlapping collinear edges never count
  // as crossing.
  if (d == 0) return false;
  const Wide ox = e.a.x - f.a.x, oy = e.a.y - f.a.y;
  Wide u = dex * oy - dey * ox;
  Wide v = dfx * oy - dfy * ox;
  // d is made positive, so each parameter lies in [0, 1] exactly when 0 <= numerator <= d.
  if (d < 0) {
    d = -d;
    u = -u;
    v = -v;
  }
  return InUnitRange(u, d) && InUnitRange(v, d);
}

}  // namespace oxa
