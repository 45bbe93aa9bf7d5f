// The six things hidden in the garden, as sprites with alpha.
#include <cmath>
#include <numbers>
#include <vector>

#include "paint.h"
#include "picture_files.h"
#include "pictures.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each picture fills its shapes back to front. Later fills composite over earlier ones, so
// reordering lines changes what covers what.
Image Flower() {
  Image img(56, 88);
  Fill(img, Capsule({28, 40}, {26, 86}, 2), Hex(0x3A7A2A));
  Fill(img, Rotate(Ellipse(38, 66, 11, 4.5f), 38, 66, -0.5f), Hex(0x4E9A3A));
  // Eight petals are set 45 degrees apart. Each is an ellipse centred 12 px from (28, 26) and
  // turned by its own angle so it points outward; k = 0 gives a petal centred at (40, 26).
  for (int k = 0; k < 8; ++k) {
    float a = k * kPi / 4;
    Shape petal = Rotate(Ellipse(28 + 12 * std::cos(a), 26 + 12 * std::sin(a), 9, 5),
                         28 + 12 * std::cos(a), 26 + 12 * std::sin(a), a);
    // All petals share one radial paint around the flower centre. Its radius of 22 reaches past
    // each tip at 12 + 9 = 21, so every petal shades the same way from centre to edge.
    Fill(img, petal, Radial(28, 26, 22, {{0, Hex(0xFFE0EA)}, {1, Hex(0xD8407A)}}));
  }
  // Drawn after the petals so it covers their inner ends.
  Fill(img, Circle(28, 26, 7), Radial(26, 24, 8, {{0, Hex(0xFFE890)}, {1, Hex(0xC88A10)}}));
  return img;
}

Image WateringCan() {
  Image img(96, 72);
  // A soft shadow goes down first so the can sits on top of it.
  Fill(img, Ellipse(46, 66, 34, 5), Rgba{0, 0, 0, 0.35f}, 4);
  // The spout, the arc and the body share one paint so their shading lines up.
  Paint zinc =
      Linear(20, 0, 70, 0, {{0, Hex(0x6A8A7A)}, {0.4f, Hex(0xA8D0B8)}, {1, Hex(0x3A5A4A)}});
  Fill(img, Capsule({64, 44}, {90, 16}, 3.5f), zinc);
  Fill(img, Rotate(Ellipse(90, 16, 4, 7), 90, 16, 0.8f), Hex(0x3A5A4A));
  Fill(img, Arc(44, 32, 20, 3.4f, 6.0f, 5), zinc);
  Fill(img, RoundRect(22, 28, 68, 66, 6), zinc);
  Fill(img, Ellipse(45, 28, 23, 4), Hex(0x2A3A32));
  Fill(img, Rect(22, 36, 68, 40), Rgba{1, 1, 1, 0.25f});
  return img;
}

Image Bird() {
  Image img(80, 60);
  Shape body = Union(Ellipse(36, 34, 22, 15), Circle(56, 22, 11));
  Shape tail = Polygon({{16, 30}, {2, 22}, {4, 40}});
  // Body, head and tail are filled as one union, so one gradient runs across them with no seam
  // between the parts.
  Fill(img, Union(body, tail), Linear(10, 10, 60, 50, {{0, Hex(0x7AA8E8)}, {1, Hex(0x2A4A9A)}}));
  Fill(img, Ellipse(40, 40, 14, 8), Hex(0xF0A050));                        // breast
  Fill(img, Rotate(Ellipse(32, 30, 14, 7), 32, 30, 0.3f), Hex(0x1E3A7A));  // wing
  Fill(img, Polygon({{66, 20}, {77, 24}, {66, 27}}), Hex(0xF8C040));
  Fill(img, Circle(59, 19, 2.6f), Hex(0x101010));
  Fill(img, Circle(59.8f, 18.2f, 0.9f), Hex(0xFFFFFF));
  Fill(img, Union(Capsule({34, 48}, {32, 57}, 1), Capsule({42, 48}, {44, 57}, 1)), Hex(0x6A4A2A));
  return img;
}

Image Lantern() {
  Image img(56, 96);
  // A soft width of 20 turns this circle into a wide glow behind the lantern.
  Fill(img, Circle(28, 56, 26), Rgba{1, 0.8f, 0.4f, 0.4f}, 20);
  Fill(img, Arc(28, 14, 10, kPi, 2 * kPi, 3), Hex(0x2A2A2A));
  Fill(img, Polygon({{12, 24}, {44, 24}, {36, 14}, {20, 14}}), Hex(0x3A3A3A));
  Fill(img, Rect(14, 24, 42, 82), Radial(28, 56, 24, {{0, Hex(0xFFF4C0)}, {1, Hex(0xF0A030)}}));
  Fill(img, Capsule({28, 60}, {28, 44}, 3), Hex(0xFFFFFF));
  // Three bars, each 4 px wide, centred on x = 14, 28 and 42.
  for (float x : {14.0f, 28.0f, 42.0f}) Fill(img, Rect(x - 2, 24, x + 2, 82), Hex(0x2A2A2A));
  Fill(img, Rect(10, 80, 46, 88), Hex(0x3A3A3A));
  return img;
}

Image Butterfly() {
  Image img(72, 60);
  Paint wing = Radial(36, 30, 34, {{0, Hex(0xFFD040)}, {0.7f, Hex(0xF07820)}, {1, Hex(0x3A1A0A)}});
  // side values of -1 and 1 mirror each wing about x = 36. The upper and lower wings turn about
  // the body centre (36, 30) by opposite angles.
  for (int side : {-1, 1}) {
    Fill(img, Rotate(Ellipse(36 + side * 17, 20, 17, 13), 36, 30, side * 0.25f), wing);
    Fill(img, Rotate(Ellipse(36 + side * 13, 42, 11, 10), 36, 30, -side * 0.25f), wing);
    Fill(img, Circle(36 + side * 22, 16, 3.5f), Hex(0xFFFFFF));
    Fill(img, Capsule({36, 12}, {36 + side * 9.0f, 2}, 0.8f), Hex(0x201010));
  }
  // The body is drawn last, over the inner ends of the wings.
  Fill(img, Capsule({36, 14}, {36, 48}, 3), Hex(0x201010));
  return img;
}

Image Shell() {
  Image img(64, 56);
  Fill(img, Ellipse(32, 50, 26, 4), Rgba{0, 0, 0, 0.3f}, 4);
  Shape fan = Union(Intersect(Circle(32, 40, 30), Rect(0, 0, 64, 42)),
                    Polygon({{24, 40}, {40, 40}, {36, 50}, {28, 50}}));
  // Ribs fan out from (32, 48): cos(a * 22) makes the ridges by angle. (48 - y) / 200 pushes
  // higher points towards the second colour, for example by 0.2 at y = 8. Mix clamps the sum to
  // 0..1.
  Paint ribs = [](float x, float y) {
    float a = std::atan2(y - 48, x - 32);
    float rib = 0.5f + 0.5f * std::cos(a * 22);
    return Mix(Hex(0xF8D8C0), Hex(0xD88A6A), rib * 0.7f + (48 - y) / 200);
  };
  Fill(img, fan, ribs);
  // Only the domed part is outlined; the polygon below it stays plain.
  Fill(img, Outline(Intersect(Circle(32, 40, 30), Rect(0, 0, 64, 42)), 1.2f),
       Rgba{0.5f, 0.25f, 0.15f, 0.5f});
  return img;
}

}  // namespace

bool MakeGardenObjects(const std::string& root) {
  // &= still runs every SavePicture after a failure, and the result is false if any of them
  // failed.
  bool ok = true;
  ok &= SavePicture(root, "images/garden/flower.png", Flower());
  ok &= SavePicture(root, "images/garden/watering_can.png", WateringCan());
  ok &= SavePicture(root, "images/garden/bird.png", Bird());
  ok &= SavePicture(root, "images/garden/lantern.png", Lantern());
  ok &= SavePicture(root, "images/garden/butterfly.png", Butterfly());
  ok &= SavePicture(root, "images/garden/shell.png", Shell());
  return ok;
}

}  // namespace assetgen
