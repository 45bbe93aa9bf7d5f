/*
 * Implements paints as functions from a point to a straight colour, and fills shapes with them.
 * Gradients turn a point into a position t and look it up in their stops. Noise and Fractal give
 * smooth values in 0..1 that Mottled and WoodGrain use as texture. Fill samples each pixel centre
 * inside the shape's widened box, turns the signed distance into coverage, and blends the paint
 * through Image::Blend.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// stops must be non-empty and sorted by at. Past either end the end colour holds. With stops {0,
// A}, {0.4, B}, {1, C}, t = 0.7 lands halfway from B to C. Two stops at the same position give the
// later colour.
Rgba AtStops(const std::vector<Stop>& stops, float t) {
  if (t <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      float span = stops[i].at - stops[i - 1].at;
      return Mix(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1);
    }
  }
  return stops.back().colour;
}

float Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smoothstep maps 0, 0.5 and 1 to themselves. Its slope is zero at both ends, so Noise shows no
// creases at cell edges.
float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

Paint Solid(Rgba c) {
  return [c](float, float) { return c; };
}

Paint Linear(float x0, float y0, float x1, float y1, std::vector<Stop> stops) {
  float dx = x1 - x0, dy = y1 - y0;
  // The floor on the squared length keeps ends that coincide from dividing by zero.
  float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=, stops = std::move(stops)](float x, float y) {
    // The projection is divided by the squared length, so t is 0 at (x0, y0) and 1 at (x1, y1).
    // For Linear(0, 0, 10, 0), x = 5 gives 50 / 100 = 0.5.
    return AtStops(stops, ((x - x0) * dx + (y - y0) * dy) / len2);
  };
}

Paint Vertical(float y0, float y1, Rgba top, Rgba bottom) {
  return Linear(0, y0, 0, y1, {{0, top}, {1, bottom}});
}

Paint Radial(float cx, float cy, float r, std::vector<Stop> stops) {
  return [=, stops = std::move(stops)](float x, float y) {
    return AtStops(stops, std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r);
  };
}

Paint Mottled(Paint base, float scale, float amount, unsigned seed) {
  return [=, base = std::move(base)](float x, float y) {
    float n = Fractal(x / scale, y / scale, seed);
    // n in 0..1 becomes a factor from 1 - amount to 1 + amount.
    return Shade(base(x, y), 1 + (n - 0.5f) * 2 * amount);
  };
}

Paint WoodGrain(Rgba light, Rgba dark, float bandWidth, unsigned seed) {
  return [=](float x, float y) {
    float warp = Fractal(x / 90, y / 30, seed) * 6;
    float bands = 0.5f + 0.5f * std::sin((y / bandWidth + warp) * 3.14159f);
    float fine = Noise(x / 3, y / 40, seed + 7);
    return Mix(light, dark, bands * 0.7f + fine * 0.3f);
  };
}

// Value noise: hashed values at the four surrounding lattice corners are blended by the smoothed
// fractions. floor keeps negative coordinates in the right cell.
float Noise(float x, float y, unsigned seed) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = Smooth(x - ix), fy = Smooth(y - iy);
  float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * fx;
  float bottom =
      Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

// Four octaves with weights 0.5, 0.25, 0.125 and 0.0625. Dividing by their total of 0.9375 keeps
// the result in 0..1.
float Fractal(float x, float y, unsigned seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int octave = 0; octave < 4; ++octave) {
    sum += Noise(x, y, seed + octave) * weight;
    total += weight;
    x *= 2;
    y *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

void Fill(Image& image, const Shape& shape, const Paint& paint, float soft) {
  // Distance estimates of some shapes run short away from the outline: leave
  // the ramp room to fade out fully.
  float margin = soft + 2;
  int x0 = std::max(0, static_cast<int>(std::floor(shape.box.x0 - margin)));
  int y0 = std::max(0, static_cast<int>(std::floor(shape.box.y0 - margin)));
  int x1 = std::min(image.Width() - 1, static_cast<int>(std::ceil(shape.box.x1 + margin)));
  int y1 = std::min(image.Height() - 1, static_cast<int>(std::ceil(shape.box.y1 + margin)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Coverage ramps linearly over one soft width centred on the outline. A distance of 0 gives
      // 0.5, -soft/2 or less gives 1, and soft/2 or more gives 0.
      float coverage = std::clamp(0.5f - shape.distance(px, py) / soft, 0.0f, 1.0f);
      if (coverage > 0) image.Blend(x, y, paint(px, py), coverage);
    }
  }
}

void Fill(Image& image, const Shape& shape, Rgba colour, float soft) {
  Fill(image, shape, Solid(colour), soft);
}

// Black at the given opacity, with the shape moved by (dx, dy) and blur used as the soft width. It
// must be drawn before the object that sits on it.
void Shadow(Image& image, const Shape& shape, float dx, float dy, float blur, float opacity) {
  Fill(image, Move(shape, dx, dy), Rgba{0, 0, 0, opacity}, blur);
}

}  // namespace assetgen
