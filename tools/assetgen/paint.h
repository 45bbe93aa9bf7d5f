// What fills a shape: a colour per pixel. Gradients, noise and grain give
// the flat shapes their material.
#pragma once

#include <functional>
#include <vector>

#include "image.h"
#include "shapes.h"

namespace assetgen {

using Paint = std::function<Rgba(float x, float y)>;

struct Stop {
  float at;
  Rgba colour;
};

Paint Solid(Rgba c);
// Colour along the line from (x0, y0) to (x1, y1), clamped beyond its ends.
Paint Linear(float x0, float y0, float x1, float y1, std::vector<Stop> stops);
Paint Vertical(float y0, float y1, Rgba top, Rgba bottom);
Paint Radial(float cx, float cy, float r, std::vector<Stop> stops);
// Brightens and darkens a paint by smooth noise: `amount` 0.1 = +-10 %.
Paint Mottled(Paint base, float scale, float amount, unsigned seed);
// Wood: bands along x, warped by noise.
Paint WoodGrain(Rgba light, Rgba dark, float bandWidth, unsigned seed);

// Value noise in 0..1, smooth, repeatable for a seed.
float Noise(float x, float y, unsigned seed);
// Four octaves of Noise, 0..1.
float Fractal(float x, float y, unsigned seed);

// Paints a shape. `soft` is the width of the edge ramp in pixels: 1 gives
// a crisp antialiased edge, larger values a blurred one (shadows, glows).
void Fill(Image& image, const Shape& shape, const Paint& paint, float soft = 1.0f);
void Fill(Image& image, const Shape& shape, Rgba colour, float soft = 1.0f);
// A soft drop shadow of `shape`, moved by (dx, dy).
void Shadow(Image& image, const Shape& shape, float dx, float dy, float blur, float opacity);

}  // namespace assetgen
