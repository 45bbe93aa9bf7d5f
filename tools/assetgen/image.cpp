/*
 * Implements the colour helpers and the premultiplied Image. Blend is the only writer of pixels,
 * and Get turns a stored pixel back into straight colour. Draw and ToBitmap are built on those two
 * conversions. Pixels start transparent, since Premultiplied defaults every channel to zero.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Clamps to 0..1 and rounds, so 0.5 becomes 128.
std::uint32_t ToByte(float v) {
  return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255));
}

}  // namespace

Rgba Hex(std::uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          alpha};
}

Rgba Mix(Rgba from, Rgba to, float t) {
  t = Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba Shade(Rgba c, float factor) {
  return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

Rgba WithAlpha(Rgba c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Image::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float a = Clamp01(c.a) * Clamp01(coverage);
  if (a <= 0) return;
  Premultiplied& p = pixels_[static_cast<size_t>(y) * width_ + x];
  float keep = 1 - a;
  p.r = c.r * a + p.r * keep;
  p.g = c.g * a + p.g * keep;
  p.b = c.b * a + p.b * keep;
  p.a = a + p.a * keep;
}

// There is no bounds check, so x and y must lie inside the image.
Rgba Image::Get(int x, int y) const {
  const Premultiplied& p = pixels_[static_cast<size_t>(y) * width_ + x];
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Blend premultiplies again what Get divided out, and it drops any part of src that falls outside
// this image.
void Image::Draw(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height_; ++sy) {
    for (int sx = 0; sx < src.width_; ++sx) Blend(x + sx, y + sy, src.Get(sx, sy), 1.0f);
  }
}

oxa::Bitmap Image::ToBitmap() const {
  oxa::Bitmap out;
  out.width = width_;
  out.height = height_;
  out.pixels.resize(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Premultiplied& p = pixels_[i];
    std::uint32_t a = ToByte(p.a);
    // A pixel whose alpha rounds to byte zero is stored as 0, and its colour is dropped.
    if (a == 0) {
      out.pixels[i] = 0;
      continue;
    }
    // Packed as 0xAARRGGBB with straight colour.
    out.pixels[i] =
        (a << 24) | (ToByte(p.r / p.a) << 16) | (ToByte(p.g / p.a) << 8) | ToByte(p.b / p.a);
  }
  return out;
}

}  // namespace assetgen
