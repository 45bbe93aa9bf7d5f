// The six things hidden in the study, as sprites with alpha.
#include <cmath>
#include <numbers>

#include "paint.h"
#include "picture_files.h"
#include "pictures.h"
#include "ui_style.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A four-stop metal gradient along the line from (x0, y0) to (x1, y1). Each caller picks its own
// line so the sheen follows that part.
Paint Brass(float x0, float y0, float x1, float y1) {
  return Linear(
      x0, y0, x1, y1,
      {{0, Hex(0xFFF1B8)}, {0.4f, Hex(0xD9A441)}, {0.75f, Hex(0x8E6420)}, {1, Hex(0xC89A48)}});
}

Image Key() {
  Image img(80, 40);
  // A ring: the inner circle is cut out of the outer one.
  Shape bow = Subtract(Circle(16, 20, 13), Circle(16, 20, 6));
  Shape shaft = RoundRect(26, 17, 72, 23, 2);
  Shape bits = Union(Rect(56, 23, 62, 33), Rect(66, 23, 71, 30));
  Shape key = Union(Union(bow, shaft), bits);
  // The shadow is drawn first, offset 1 right and 2 down with a blur of 3, so the key covers it.
  Shadow(img, key, 1, 2, 3, 0.5f);
  Fill(img, key, Brass(0, 5, 30, 40));
  Fill(img, Outline(key, 1), Rgba{0.3f, 0.2f, 0.05f, 0.6f});
  return img;
}

Image Coin() {
  Image img(52, 52);
  Shape coin = Circle(26, 25, 22);
  Shadow(img, coin, 1, 2, 3, 0.5f);
  Fill(img, coin, Brass(6, 4, 46, 48));
  Fill(img, Outline(Circle(26, 25, 17), 1.5f), Rgba{0.45f, 0.3f, 0.05f, 0.7f});
  // A crowned profile, suggested by a star.
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points alternate between radius 10 and radius 4.5, stepping 36 degrees from straight up;
    // i = 0 lands at (26, 15).
    float r = i % 2 == 0 ? 10 : 4.5f, a = -kPi / 2 + i * kPi / 5;
    star.push_back({26 + r * std::cos(a), 25 + r * std::sin(a)});
  }
  // This gradient runs the opposite way to the coin's, so the star stands out from the coin.
  Fill(img, Polygon(star), Brass(30, 30, 16, 14));
  Fill(img, Arc(26, 25, 20, 3.6f, 4.8f, 2.5f), Rgba{1, 1, 1, 0.6f});
  return img;
}

Image Feather() {
  Image img(40, 96);
  // Two notches split the vane the way real feathers part.
  Shape notches = Union(Capsule({4, 56}, {17, 50}, 1.0f), Capsule({36, 30}, {24, 26}, 1.0f));
  // The ellipse is turned about (20, 48) before the notches are cut, so the notches stay where
  // they are placed and are not turned.
  Shape vane = Subtract(Rotate(Ellipse(20, 42, 11, 38), 20, 48, 0.18f), notches);
  Paint barbs = [](float x, float y) {
    // |x - 20| bends the stripes into a V mirrored about x = 20. Points above y = 30 move 0.4
    // further towards the second colour.
    float stripe = 0.5f + 0.5f * std::sin((y + std::fabs(x - 20) * 1.4f) * 0.9f);
    return Mix(Hex(0x2A5A9A), Hex(0x6AB0E8), stripe * 0.6f + (y < 30 ? 0.4f : 0));
  };
  Fill(img, vane, barbs);
  // The soft highlight is clipped to the vane, so it cannot spread past the vane's edge.
  Fill(img, Intersect(vane, Ellipse(22, 24, 8, 12)), Rgba{0.95f, 0.95f, 1, 0.5f}, 4);
  // The shaft is drawn last, over the vane.
  Fill(img, Capsule({26, 6}, {14, 92}, 1.2f), Hex(0xF2EAD6));
  return img;
}

Image Cup() {
  Image img(72, 60);
  // A circle clipped to a rectangle gives the bowl, and the thin rectangle on top squares off the
  // rim.
  Shape body = Union(Intersect(Circle(32, 14, 30), Rect(6, 18, 58, 50)), Rect(6, 16, 58, 20));
  Shape handle = Subtract(Ellipse(58, 30, 12, 11), Ellipse(58, 30, 6, 6));
  Shape cup = Union(body, handle);
  Fill(img, Ellipse(34, 54, 30, 5), Rgba{0, 0, 0, 0.35f}, 4);
  Fill(img, cup,
       Linear(6, 0, 66, 0, {{0, Hex(0xC8D0E0)}, {0.35f, Hex(0xFFFFFF)}, {1, Hex(0x8A94A8)}}));
  // The liquid surface, with its rim outline drawn over it next.
  Fill(img, Ellipse(32, 17, 26, 5), Vertical(12, 22, Hex(0x5A3018), Hex(0x2A1408)));
  Fill(img, Outline(Ellipse(32, 17, 26, 5), 1.5f), Hex(0xF2F2F8));
  Fill(img, Rect(8, 30, 56, 34), Hex(0x2A5AA8));
  return img;
}

Image Book() {
  Image img(88, 64);
  // Every part is turned by -0.12 about (44, 32) so that the parts stay aligned with each other.
  Shape cover = Rotate(RoundRect(10, 12, 78, 52, 3), 44, 32, -0.12f);
  Shape pages = Rotate(Rect(14, 48, 76, 56), 44, 32, -0.12f);
  Shadow(img, cover, 2, 4, 5, 0.5f);
  // The pages go down before the cover so that the cover overlaps them.
  Fill(img, pages, Vertical(48, 56, Hex(0xF2EAD6), Hex(0xC8BC9E)));
  Fill(img, cover, Linear(10, 12, 78, 52, {{0, Hex(0x9A2A2A)}, {1, Hex(0x4A0E0E)}}));
  Fill(img, Rotate(Outline(RoundRect(18, 18, 70, 46, 2), 1.5f), 44, 32, -0.12f), Hex(0xE8C26A));
  Fill(img, Rotate(Circle(44, 32, 5), 44, 32, -0.12f), Hex(0xE8C26A));
  return img;
}

Image Candle() {
  Image img(40, 96);
  // The glow comes first, with a soft width of 16, behind the flame.
  Fill(img, Circle(20, 18, 16), Rgba{1, 0.75f, 0.3f, 0.5f}, 16);
  Shape flame = Union(Circle(20, 22, 5), Polygon({{15, 21}, {20, 6}, {25, 21}}));
  Fill(img, flame, Vertical(6, 27, Hex(0xFFF6C0), Hex(0xFF9A20)));
  Fill(img, Capsule({20, 26}, {20, 32}, 1), Hex(0x2A1A10));
  Shape wax = Union(Rect(12, 30, 28, 80), Ellipse(20, 30, 8, 3));
  Fill(img, wax,
       Linear(12, 0, 28, 0, {{0, Hex(0xD8C8A0)}, {0.4f, Hex(0xFFF8E8)}, {1, Hex(0xB8A880)}}));
  Fill(img, Capsule({25, 32}, {25, 44}, 1.6f), Hex(0xF2EAD6));
  Shape holder = Union(Ellipse(20, 84, 18, 6), Rect(10, 76, 30, 84));
  Fill(img, holder, Brass(2, 76, 38, 92));
  return img;
}

}  // namespace

bool MakeStudyObjects(const std::string& root) {
  bool ok = true;
  ok &= SavePicture(root, "images/study/key.png", Key());
  ok &= SavePicture(root, "images/study/coin.png", Coin());
  ok &= SavePicture(root, "images/study/feather.png", Feather());
  ok &= SavePicture(root, "images/study/cup.png", Cup());
  ok &= SavePicture(root, "images/study/book.png", Book());
  ok &= SavePicture(root, "images/study/candle.png", Candle());
  return ok;
}

}  // namespace assetgen
