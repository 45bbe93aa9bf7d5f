// In-game interface: the inventory bar along the bottom, the hint dialog
// and the banner shown when a scene is complete.
#include <cmath>
#include <numbers>
#include <vector>

#include "picture_files.h"
#include "pictures.h"
#include "ui_style.h"

namespace assetgen {
namespace {

// Six slots of 96 x 84 start at x = 146 and repeat every 112 pixels.
void InventoryBar(const std::string& root, bool& ok) {
  Image img(1024, 120);
  Shape bar = RoundRect(4, 8, 1020, 116, 18);
  Shadow(img, bar, 0, -2, 10, 0.6f);
  WalnutPanel(img, bar, 8, 116, false);
  for (int i = 0; i < 6; ++i) {
    float x = 146 + i * 112.0f;
    Shape slot = RoundRect(x, 20, x + 96, 104, 10);
    Fill(img, slot, Vertical(20, 104, Hex(0x140A04), Hex(0x2E1A0C)));
    Fill(img, Outline(Grow(slot, -2), 3), Rgba{0, 0, 0, 0.5f}, 4);
    GiltEdge(img, slot, 1.5f);
  }
  // The hint button's socket at the left, the menu button's at the right.
  for (float cx : {66.0f, 958.0f}) {
    Fill(img, Circle(cx, 62, 42), Vertical(20, 104, Hex(0x140A04), Hex(0x2E1A0C)));
    GiltEdge(img, Circle(cx, 62, 42), 2.5f);
  }
  ok &= SavePicture(root, "images/ui/inventory_bar.png", img);
}

void HintButton(const std::string& root, bool& ok) {
  Image img(168, 84);
  for (int frame = 0; frame < 2; ++frame) {
    float cx = 42 + frame * 84.0f;
    if (frame == 1) Fill(img, Circle(cx, 42, 36), Rgba{1, 0.85f, 0.4f, 0.6f}, 12);
    Shape orb = Circle(cx, 42, 34);
    Fill(img, orb,
         Radial(cx - 10, 30, 50, {{0, Hex(0xC8F0FF)}, {0.5f, Hex(0x3A8AD8)}, {1, Hex(0x0E2A6A)}}));
    // A light bulb of lines.
    Fill(img, Outline(Circle(cx, 36, 12), 3), Hex(0xFFF1B8));
    Fill(img, Rect(cx - 6, 50, cx + 6, 58), Hex(0xFFF1B8));
    Gloss(img, orb, 8, 76);
    GiltEdge(img, orb, 2);
  }
  ok &= SavePicture(root, "images/ui/hint_button.png", img, 2, 1);
}

void HintDialog(const std::string& root, bool& ok) {
  Image img(420, 260);
  Shape frame = RoundRect(8, 8, 412, 252, 20);
  Shadow(img, frame, 0, 6, 14, 0.6f);
  WalnutPanel(img, frame, 8, 252, false);
  Shape sheet = RoundRect(28, 28, 392, 232, 10);
  Parchment(img, sheet, 141);
  Ornament(img, 210, 28, 7);
  Ornament(img, 210, 232, 7);
  ok &= SavePicture(root, "images/ui/hint_dialog.png", img);
}

void Banner(const std::string& root, bool& ok) {
  Image img(640, 180);
  // Ribbon tails behind the main band.
  for (int side : {-1, 1}) {
    float x = side < 0 ? 20.0f : 620.0f, inner = side < 0 ? 110.0f : 530.0f;
    Shape tail = Polygon({{inner, 70}, {x, 70}, {x + side * -30, 105}, {x, 140}, {inner, 140}});
    Fill(img, tail, Vertical(70, 140, Hex(0x8A1A1A), Hex(0x4A0A0A)));
  }
  Shape band = Polygon({{80, 40}, {560, 40}, {590, 90}, {560, 130}, {80, 130}, {50, 90}});
  Shadow(img, band, 0, 6, 12, 0.55f);
  Fill(img, band, Vertical(40, 130, Hex(0xD83A3A), Hex(0x7A1414)));
  GiltEdge(img, band, 3);
  GiltEdge(img, Grow(band, -8), 1.2f);
  Gloss(img, band, 40, 130);
  // Laurel leaves at both ends of the band.
  for (int side : {-1, 1}) {
    for (int k = 0; k < 4; ++k) {
      float x = 320 + side * (200 + k * 14.0f), y = 72 + k * 8.0f;
      Fill(img, Rotate(Ellipse(x, y, 9, 4), x, y, side * (0.6f + k * 0.2f)), Hex(0xE8C26A));
    }
  }
  // A star on top.
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? 30 : 13,
          a = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
    star.push_back({320 + r * std::cos(a), 36 + r * std::sin(a)});
  }
  Fill(img, Circle(320, 36, 30), Rgba{1, 0.9f, 0.5f, 0.6f}, 24);
  Shadow(img, Polygon(star), 0, 3, 4, 0.5f);
  Fill(img, Polygon(star), Linear(300, 10, 340, 60, {{0, Hex(0xFFF6C0)}, {1, Hex(0xD9A441)}}));
  ok &= SavePicture(root, "images/ui/banner.png", img);
}

}  // namespace

bool MakeGameUi(const std::string& root) {
  bool ok = true;
  InventoryBar(root, ok);
  HintButton(root, ok);
  HintDialog(root, ok);
  Banner(root, ok);
  return ok;
}

}  // namespace assetgen
