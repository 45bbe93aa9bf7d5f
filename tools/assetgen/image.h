// A float RGBA drawing surface for the procedural pictures. Pixels are kept
// premultiplied so that layering many soft shapes stays cheap and exact.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace assetgen {

// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba from, Rgba to, float t);
// Multiplies the colour channels (not alpha) by `factor`, clamped.
Rgba Shade(Rgba c, float factor);
Rgba WithAlpha(Rgba c, float alpha);

class Image {
 public:
  Image(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Composites `c` over the pixel with the given coverage (0..1).
  void Blend(int x, int y, Rgba c, float coverage);
  // Straight colour of a pixel.
  Rgba Get(int x, int y) const;
  // Copies `src` onto this image at (x, y), compositing over what is there.
  void Draw(const Image& src, int x, int y);

  oxa::Bitmap ToBitmap() const;

 private:
  struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
  };
  int width_;
  int height_;
  std::vector<Premultiplied> pixels_;
};

}  // namespace assetgen
