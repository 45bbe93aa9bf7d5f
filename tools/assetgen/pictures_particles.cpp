// The shared particle texture: white shapes whose alpha is their body, so
// every effect tints them with its own colours. Eight 32 x 32 frames.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "paint.h"
#include "picture_files.h"
#include "pictures.h"

namespace assetgen {
namespace {

constexpr float kCell = 32;
constexpr Rgba kWhite{1, 1, 1, 1};

Shape StarShape(float cx, float cy, int points, float outer, float inner) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / points;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Polygon(pts);
}

void Frame(Image& img, int index) {
  float cx = index * kCell + kCell / 2, cy = kCell / 2;
  switch (index) {
    case 0:  // soft round spark
      Fill(img, Circle(cx, cy, 7), Radial(cx, cy, 14, {{0, kWhite}, {1, Rgba{1, 1, 1, 0}}}), 14);
      break;
    case 1:  // small hard spark with halo
      Fill(img, Circle(cx, cy, 10), Rgba{1, 1, 1, 0.35f}, 12);
      Fill(img, Circle(cx, cy, 3), kWhite, 2);
      break;
    case 2:  // big glow
      Fill(img, Circle(cx, cy, 8), Rgba{1, 1, 1, 0.8f}, 16);
      break;
    case 3:  // four-point twinkle
      Fill(img, StarShape(cx, cy, 4, 15, 3), kWhite, 1.5f);
      Fill(img, Circle(cx, cy, 4), kWhite, 4);
      break;
    case 4:  // five-point star
      Fill(img, StarShape(cx, cy, 5, 13, 5.5f), kWhite, 1.2f);
      break;
    case 5:  // ring
      Fill(img, Outline(Circle(cx, cy, 11), 3), kWhite, 2);
      break;
    case 6:  // smoke puff
      Fill(
          img, Circle(cx, cy, 14),
          [cx, cy](float x, float y) {
            float n = Fractal(x / 6, y / 6, 9);
            float fall = 1 - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 14;
            return Rgba{1, 1, 1, std::max(0.0f, fall) * (0.4f + 0.6f * n)};
          },
          6);
      break;
    default:  // petal / leaf
      Fill(img, Rotate(Ellipse(cx, cy, 11, 5), cx, cy, 0.6f), kWhite, 1.2f);
      break;
  }
}

}  // namespace

bool MakeParticles(const std::string& root) {
  Image img(8 * static_cast<int>(kCell), static_cast<int>(kCell));
  for (int i = 0; i < 8; ++i) Frame(img, i);
  // White under every pixel, transparent ones too: scaled and rotated
  // particles are filtered, and a black matte would darken their rims.
  oxa::Bitmap bitmap = img.ToBitmap();
  for (oxa::Argb& p : bitmap.pixels) p |= 0x00FFFFFFu;
  return SavePicture(root, "particles.bmp", bitmap, 8, 1);
}

}  // namespace assetgen
