/*
 * Paints the shared interface decorations onto an Image by combining Fill with shape operations
 * (Grow, Outline, Intersect) and paints (gradients, Mottled noise). WalnutPanel uses GiltEdge
 * twice, on the shape and on a copy shrunk by 6, which gives a double gilt line.
 */
#include "ui_style.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void WalnutPanel(Image& img, const Shape& shape, float y0, float y1, bool lit) {
  Rgba top = lit ? Hex(0x7A4A26) : Hex(0x5A3319);
  Rgba bottom = lit ? Hex(0x3E220F) : Hex(0x2A1608);
  Fill(img, shape, Mottled(Vertical(y0, y1, top, bottom), 24, 0.08f, 3));
  // The lit variant adds a translucent warm layer over a slightly shrunk copy of the shape.
  if (lit) Fill(img, Grow(shape, -2), Rgba{1, 0.75f, 0.35f, 0.25f}, 14);
  GiltEdge(img, shape, 3);
  GiltEdge(img, Grow(shape, -6), 1.2f);
}

void Parchment(Image& img, const Shape& shape, unsigned seed) {
  Paint base = Mottled(Solid(Hex(0xEAD9B0)), 90, 0.06f, seed);
  Fill(img, shape, base);
  // Rim: a soft darker band inside the edge.
  Fill(img, Outline(shape, 18), Rgba{0.45f, 0.3f, 0.12f, 0.35f}, 18);
}

void GiltEdge(Image& img, const Shape& shape, float width) {
  // The gradient spans the shape's own box from top to bottom, so the gilt bands follow the shape
  // wherever it sits.
  float y0 = shape.box.y0, y1 = shape.box.y1;
  Fill(
      img, Outline(shape, width),
      Linear(
          0, y0, 0, y1,
          {{0, Hex(0xFFF1B8)}, {0.35f, Hex(0xD9A441)}, {0.7f, Hex(0x8E6420)}, {1, Hex(0xE8C26A)}}));
}

void Gloss(Image& img, const Shape& shape, float y0, float y1) {
  // Only the upper half of y0..y1 is glossed, by intersecting the shrunk shape with a rectangle
  // that ends at the midpoint. The white fades there from 0.28 to 0.04 alpha.
  Fill(img, Intersect(Grow(shape, -3), Rect(shape.box.x0, y0, shape.box.x1, (y0 + y1) / 2)),
       Vertical(y0, (y0 + y1) / 2, Rgba{1, 1, 1, 0.28f}, Rgba{1, 1, 1, 0.04f}));
}

void Ornament(Image& img, float x, float y, float size) {
  Shape diamond = Polygon({{x, y - size}, {x + size, y}, {x, y + size}, {x - size, y}});
  Shadow(img, diamond, 1, 2, 3, 0.5f);
  Fill(img, diamond,
       Linear(x - size, y - size, x + size, y + size,
              {{0, Hex(0xFFF1B8)}, {0.5f, Hex(0xD9A441)}, {1, Hex(0x8E6420)}}));
  Fill(img, Circle(x, y, size * 0.3f), Hex(0x7A1E1E));
}

void Vignette(Image& img, float strength) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // r is half the diagonal, so the darkening reaches full strength at the corners, and everything
  // within 55% of r stays clear.
  float r = std::sqrt(w * w + h * h) / 2;
  Fill(img, Rect(0, 0, w, h),
       Radial(w / 2, h / 2, r, {{0.55f, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, strength}}}));
}

}  // namespace assetgen
