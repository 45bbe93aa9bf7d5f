// Loading screen: a brass astrolabe glowing on a dark velvet ground, with a
// progress bar frame and its fill beneath.
#include <cmath>
#include <numbers>

#include "picture_files.h"
#include "pictures.h"
#include "scenery.h"
#include "ui_style.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Astrolabe(Image& img, float cx, float cy, float r) {
  // A circle of 1.4 r with a 1.2 r edge ramp makes a blurred halo; it is drawn first so the disc
  // lies on top of it.
  Fill(img, Circle(cx, cy, r * 1.4f), Rgba{1, 0.7f, 0.3f, 0.22f}, r * 1.2f);
  Shape disc = Circle(cx, cy, r);
  // The shadow comes before the disc so the disc covers its own part of it.
  Shadow(img, disc, 0, 8, 20, 0.6f);
  Fill(img, disc,
       Radial(cx - r * 0.4f, cy - r * 0.4f, r * 2,
              {{0, Hex(0xFFE7A0)}, {0.45f, Hex(0xC88E30)}, {1, Hex(0x5A3A10)}}));
  Fill(img, Circle(cx, cy, r * 0.82f), Radial(cx, cy, r, {{0, Hex(0x2A3A6A)}, {1, Hex(0x101830)}}));
  for (float ring : {0.82f, 0.6f, 0.36f}) GiltEdge(img, Circle(cx, cy, r * ring), 2);
  for (int i = 0; i < 24; ++i) {
    float a = i * kPi / 12;
    // Twenty-four ticks 15 degrees apart, all ending at 0.8 r; even ticks start at 0.7 r and odd
    // ones at 0.76 r, so long and short ticks alternate.
    float inner = (i % 2 == 0) ? 0.7f : 0.76f;
    Fill(img,
         Capsule({cx + std::cos(a) * r * inner, cy + std::sin(a) * r * inner},
                 {cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f}, 1.2f),
         Hex(0xE8C26A));
  }
  // Star pointer and its jewel.
  Shape star = Polygon(
      {{cx, cy - r * 0.75f}, {cx + r * 0.09f, cy}, {cx, cy + r * 0.5f}, {cx - r * 0.09f, cy}});
  // The gradient runs 10 px either side of the centre whatever the radius.
  Fill(img, star, Linear(cx - 10, cy, cx + 10, cy, {{0, Hex(0xFFF1B8)}, {1, Hex(0xA87A28)}}));
  Fill(img, Circle(cx, cy, r * 0.07f), Hex(0xB02A2A));
  Fill(img, Circle(cx - r * 0.02f, cy - r * 0.025f, r * 0.025f), Rgba{1, 1, 1, 0.7f});
}

// `ok` is combined with &=, so one failed save keeps it false while the saves after it still run.
void Background(const std::string& root, bool& ok) {
  Image img(1024, 768);
  Fill(img, Rect(0, 0, 1024, 768),
       Mottled(
           Radial(512, 300, 700, {{0, Hex(0x3A1E3A)}, {0.6f, Hex(0x1C0E22)}, {1, Hex(0x08040A)}}),
           80, 0.12f, 61));
  Stars(img, 60, 768, 62);
  Astrolabe(img, 512, 300, 150);
  // A gilt rule above the bar.
  Fill(img, Capsule({262, 590}, {762, 590}, 1.2f),
       Linear(262, 0, 762, 0,
              {{0, Rgba{1, 0.8f, 0.4f, 0}}, {0.5f, Hex(0xE8C26A)}, {1, Rgba{1, 0.8f, 0.4f, 0}}}));
  Ornament(img, 512, 590, 6);
  Vignette(img, 0.6f);
  ok &= SavePicture(root, "images/loading/loading_bg.jpg", img);
}

void ProgressBar(const std::string& root, bool& ok) {
  Image frame(540, 44);
  Shape outer = RoundRect(2, 2, 538, 42, 12);
  Fill(frame, outer, Vertical(2, 42, Hex(0x3A2210), Hex(0x1A0C04)));
  // The inner well spans (14, 10) to (526, 34), exactly 512 x 24: the size of the full fill image
  // and the place it is drawn inside the frame.
  Fill(frame, RoundRect(14, 10, 526, 34, 6), Vertical(10, 34, Hex(0x0A0503), Hex(0x24140A)));
  GiltEdge(frame, outer, 2.5f);
  ok &= SavePicture(root, "images/loading/progress_frame.png", frame);

  // The fill sits inside the frame at (14, 10); the segment is 1/16 of it
  // for bars that grow in steps.
  auto fill = [](Image& img, float w) {
    Shape bar = RoundRect(0, 0, w, 24, 6);
    Fill(img, bar, Vertical(0, 24, Hex(0xFFE08A), Hex(0xC0661A)));
    // A pale band along the top of the bar for its shine.
    Fill(img, RoundRect(2, 2, w - 2, 10, 4), Rgba{1, 1, 1, 0.35f});
  };
  // The segment is 32 px wide, 512 / 16.
  Image full(512, 24), segment(32, 24);
  fill(full, 512);
  fill(segment, 32);
  ok &= SavePicture(root, "images/loading/progress_fill.png", full);
  ok &= SavePicture(root, "images/loading/progress_segment.png", segment);
}

}  // namespace

bool MakeLoading(const std::string& root) {
  bool ok = true;
  Background(root, ok);
  ProgressBar(root, ok);
  return ok;
}

}  // namespace assetgen
