// Shapes as signed distance functions (negative inside, in pixels) with a
// bounding box, so that edges come out antialiased and any shape can be
// softened into a glow or shadow just by widening its edge ramp.
#pragma once

#include <functional>
#include <vector>

namespace assetgen {

struct Point {
  float x = 0, y = 0;
};

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
  std::function<float(float x, float y)> distance;
  Box box;
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Rect(float x0, float y0, float x1, float y1);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
// A thick line with round ends.
Shape Capsule(Point a, Point b, float radius);
// Any simple polygon (even-odd inside test).
Shape Polygon(std::vector<Point> points);
// An arc of a circle of radius r between two angles (radians, 0 = +x, y
// down so angles turn clockwise on screen), `width` thick, round ends.
Shape Arc(float cx, float cy, float r, float from, float to, float width);

Shape Union(Shape a, Shape b);
Shape UnionAll(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// The outline of a shape, `width` thick, centred on its edge.
Shape Outline(Shape s, float width);
Shape Grow(Shape s, float by);
Shape Move(Shape s, float dx, float dy);
// Rotates about (cx, cy) by `angle` radians.
Shape Rotate(Shape s, float cx, float cy, float angle);

}  // namespace assetgen
