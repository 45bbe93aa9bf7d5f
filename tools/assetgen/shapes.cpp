/*
 * Builds Shapes, a distance closure plus a bounding box, for primitives, and combines them.
 * Combinators move the child distance closures into the new closure, so each result owns its parts
 * and the arguments are spent. Boxes follow the operation: merged for union, overlapped for
 * intersect, kept from the first shape for subtract, and widened for outline and grow. Primitives
 * give true distances; min and max in the combinators keep the sign right.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

float SegmentDistance(Point p, Point a, Point b) {
  float bx = b.x - a.x, by = b.y - a.y;
  float len2 = bx * bx + by * by;
  // t is the projection of p onto the segment, clamped to its ends; a zero-length segment measures
  // to a. For example, p = (5, 5), a = (0, 0), b = (10, 0) give t = 0.5 and distance 5.
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / len2, 0.0f, 1.0f) : 0;
  return Length(p.x - a.x - bx * t, p.y - a.y - by * t);
}

Box BoxOf(const std::vector<Point>& pts) {
  // The point list must not be empty, since pts[0] seeds the box.
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Point& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

Box Merge(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box Expand(Box b, float by) {
  return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

}  // namespace

Shape Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return Length(x - cx, y - cy) - r; },
          {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  // First-order distance estimate (value over gradient length): exact on
  // the outline and well behaved far from it, so soft edges stay round.
  return {[=](float x, float y) {
            float px = (x - cx) / rx, py = (y - cy) / ry;
            float k0 = Length(px, py);
            // k0 is 1 exactly on the outline, and k1 is the length of k0's gradient, so k0(k0 −
            // 1)/k1 estimates the distance. For rx = 10, ry = 5 at (20, 0): k0 = 2, k1 = 0.2,
            // giving 10, the true distance. At the centre k1 is 0, which the guard handles.
            float k1 = Length(px / rx, py / ry);
            if (k1 <= 0) return -std::min(rx, ry);
            return k0 * (k0 - 1) / k1;
          },
          {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape Rect(float x0, float y0, float x1, float y1) {
  return RoundRect(x0, y0, x1, y1, 0);
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // hx and hy are the half-sizes shrunk by the radius, so the shape is that inner box grown by
  // radius. For Rect(0, 0, 100, 50), the point (110, 25) gives qx = 10, qy = −25, and distance 10.
  float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  return {[=](float x, float y) {
            float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // Inside, both q values are negative, so the outside term is 0 and the larger q gives
            // minus the distance to the nearest side.
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          {x0, y0, x1, y1}};
}

Shape Capsule(Point a, Point b, float radius) {
  return {[=](float x, float y) {
            return SegmentDistance({x, y}, a, b) - radius;
          },
          Expand(BoxOf({a, b}), radius)};
}

Shape Polygon(std::vector<Point> pts) {
  Box box = BoxOf(pts);
  return {[pts = std::move(pts)](float x, float y) {
            float d = 1e9f;
            bool inside = false;
            // j trails i, so each edge (i, i−1) is visited once, including the closing edge from
            // the last point to the first. The condition ensures a.y ≠ b.y before dividing. Each
            // edge crossing to the right of the point flips inside, which gives the even-odd rule.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              const Point& a = pts[i];
              const Point& b = pts[j];
              d = std::min(d, SegmentDistance({x, y}, a, b));
              if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            }
            return inside ? -d : d;
          },
          box};
}

Shape Arc(float cx, float cy, float r, float from, float to, float width) {
  float half = width / 2;
  Point a{cx + r * std::cos(from), cy + r * std::sin(from)};
  Point b{cx + r * std::cos(to), cy + r * std::sin(to)};
  return {[=](float x, float y) {
            float angle = std::atan2(y - cy, x - cx);
            // Bring the angle into [from, from + 2 pi).
            while (angle < from) angle += 2 * std::numbers::pi_v<float>;
            while (angle >= from + 2 * std::numbers::pi_v<float>)
              angle -= 2 * std::numbers::pi_v<float>;
            if (angle <= to) return std::fabs(Length(x - cx, y - cy) - r) - half;
            return std::min(Length(x - a.x, y - a.y), Length(x - b.x, y - b.y)) - half;
          },
          {cx - r - half, cy - r - half, cx + r + half, cy + r + half}};
}

Shape Union(Shape a, Shape b) {
  Box box = Merge(a.box, b.box);
  return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
            return std::min(a(x, y), b(x, y));
          },
          box};
}

Shape UnionAll(std::vector<Shape> shapes) {
  // The list must not be empty, because front() seeds the box.
  Box box = shapes.front().box;
  std::vector<std::function<float(float, float)>> parts;
  for (Shape& s : shapes) {
    box = Merge(box, s.box);
    parts.push_back(std::move(s.distance));
  }
  return {[parts = std::move(parts)](float x, float y) {
            float d = 1e9f;
            for (const auto& part : parts) d = std::min(d, part(x, y));
            return d;
          },
          box};
}

Shape Intersect(Shape a, Shape b) {
  Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
          std::min(a.box.y1, b.box.y1)};
  return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
            return std::max(a(x, y), b(x, y));
          },
          box};
}

Shape Subtract(Shape a, Shape b) {
  Box box = a.box;
  return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
            // Keeping a's box is enough, since removing b never adds area.
            return std::max(a(x, y), -b(x, y));
          },
          box};
}

Shape Outline(Shape s, float width) {
  float half = width / 2;
  Box box = Expand(s.box, half);
  // The distance from the edge minus half the width is negative only within the band centred on
  // the edge.
  return {[d = std::move(s.distance), half](float x, float y) { return std::fabs(d(x, y)) - half; },
          box};
}

Shape Grow(Shape s, float by) {
  Box box = Expand(s.box, by);
  // A negative `by` shrinks the shape, as Grow(slot, -2) does for the inventory slots.
  return {[d = std::move(s.distance), by](float x, float y) { return d(x, y) - by; }, box};
}

Shape Move(Shape s, float dx, float dy) {
  Box box{s.box.x0 + dx, s.box.y0 + dy, s.box.x1 + dx, s.box.y1 + dy};
  // The point is shifted back by (dx, dy) before sampling, which moves the shape forward.
  return {[d = std::move(s.distance), dx, dy](float x, float y) { return d(x - dx, y - dy); }, box};
}

Shape Rotate(Shape s, float cx, float cy, float angle) {
  float c = std::cos(angle), sn = std::sin(angle);
  // The rotated box is the box of the rotated corners.
  std::vector<Point> corners;
  for (Point p : {Point{s.box.x0, s.box.y0}, Point{s.box.x1, s.box.y0}, Point{s.box.x0, s.box.y1},
                  Point{s.box.x1, s.box.y1}}) {
    float px = p.x - cx, py = p.y - cy;
    corners.push_back({cx + px * c - py * sn, cy + px * sn + py * c});
  }
  // The query point is turned by −angle about (cx, cy) into the shape's own frame, while the box
  // uses the corners turned by +angle.
  return {[d = std::move(s.distance), cx, cy, c, sn](float x, float y) {
            float px = x - cx, py = y - cy;
            return d(cx + px * c + py * sn, cy - px * sn + py * c);
          },
          BoxOf(corners)};
}

}  // namespace assetgen
