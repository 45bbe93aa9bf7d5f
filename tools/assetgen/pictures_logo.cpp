// The studio logo shown before the game: a glowing play emblem beside the
// "OXAPLAY" wordmark on a deep blue night sky.
#include <cmath>
#include <numbers>

#include "paint.h"
#include "picture_files.h"
#include "pictures.h"
#include "stroke_text.h"

namespace assetgen {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 300;

void Sky(Image& img) {
  Fill(img, Rect(0, 0, kWidth, kHeight),
       Mottled(
           Radial(300, 150, 380, {{0, Hex(0x1C2A5E)}, {0.6f, Hex(0x0E1433)}, {1, Hex(0x05070F)}}),
           60, 0.08f, 11));
  // A scatter of faint stars.
  for (int i = 0; i < 90; ++i) {
    float x = Noise(i * 3.7f, 0.5f, 5) * kWidth, y = Noise(0.5f, i * 2.3f, 6) * kHeight;
    float size = 0.6f + Noise(i * 1.3f, 7.1f, 7) * 1.1f;
    Fill(img, Circle(x, y, size), Rgba{0.85f, 0.9f, 1, 0.25f + 0.5f * Noise(i, 3.3f, 8)}, 1.5f);
  }
}

void Emblem(Image& img, float cx, float cy, float r) {
  Fill(img, Circle(cx, cy, r + 8), Rgba{0.35f, 0.7f, 1, 0.35f}, 40);
  Fill(img, Circle(cx, cy, r),
       Radial(cx - r * 0.3f, cy - r * 0.4f, r * 1.6f,
              {{0, Hex(0x4FD2FF)}, {0.55f, Hex(0x1F6FD6)}, {1, Hex(0x122E78)}}));
  Fill(img, Outline(Circle(cx, cy, r - 3), 3), Rgba{1, 1, 1, 0.55f});
  // The play triangle, rounded, with a shadow below.
  float s = r * 0.5f;
  Shape play = Grow(Polygon({{cx - s * 0.55f, cy - s * 0.85f},
                             {cx + s * 0.95f, cy},
                             {cx - s * 0.55f, cy + s * 0.85f}}),
                    4);
  Shadow(img, play, 0, 4, 8, 0.45f);
  Fill(img, play, Vertical(cy - s, cy + s, Hex(0xFFFFFF), Hex(0xD8ECFF)));
  // Glass highlight on the upper half.
  Fill(img, Intersect(Circle(cx, cy, r - 6), Ellipse(cx, cy - r * 0.55f, r * 0.8f, r * 0.45f)),
       Vertical(cy - r, cy - r * 0.1f, Rgba{1, 1, 1, 0.45f}, Rgba{1, 1, 1, 0}));
  // Three orbiting dots.
  for (int i = 0; i < 3; ++i) {
    float a = (-40 + i * 28) * std::numbers::pi_v<float> / 180;
    float dr = r + 16;
    Fill(img, Circle(cx + dr * std::cos(a), cy + dr * std::sin(a), 5 - i * 1.2f), Hex(0xFFC94D));
  }
}

void Wordmark(Image& img, float x, float y) {
  const std::string word = "OXAPLAY";
  Shape letters = StrokeText(word, x, y, 64, 11, 7);
  Fill(img, letters, Rgba{0.3f, 0.65f, 1, 0.5f}, 22);
  Shadow(img, letters, 3, 4, 4, 0.6f);
  Fill(img, letters, Vertical(y, y + 64, Hex(0xFFFFFF), Hex(0x9FD4FF)));
  Shape caption = StrokeText("GAMES", x + 4, y + 92, 22, 4, 14);
  Fill(img, caption, Hex(0xFFC94D));
  float lineY = y + 103, captionEnd = x + 4 + StrokeTextWidth("GAMES", 22, 14);
  Fill(img, Capsule({captionEnd + 16, lineY}, {x + StrokeTextWidth(word, 64, 7), lineY}, 1.5f),
       Linear(captionEnd, 0, x + 380, 0, {{0, Hex(0xFFC94D)}, {1, Rgba{1, 0.79f, 0.3f, 0}}}));
}

}  // namespace

// Saved as the tenth logo: the player tries logos 1 to 10 in turn and, after
// the last one it finds, waits out one more blank period unless that was the
// tenth. So the one logo shown is number 10 and the menu follows it at once.
bool MakeLogo(const std::string& root) {
  Image img(kWidth, kHeight);
  Sky(img);
  Emblem(img, 112, 150, 62);
  Wordmark(img, 210, 92);
  return SavePicture(root, "logos/logo10.jpg", img);
}

}  // namespace assetgen
