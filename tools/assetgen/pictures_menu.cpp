// Main menu: a twilight view of the manor where the game takes place, and
// the interface pieces used by the menu and the settings dialog.
#include <vector>

#include "picture_files.h"
#include "pictures.h"
#include "scenery.h"
#include "ui_style.h"

namespace assetgen {
namespace {

constexpr Rgba kSilhouette{0.07f, 0.06f, 0.11f, 1};
constexpr Rgba kWindowLight{1.0f, 0.78f, 0.38f, 1};

void LitWindow(Image& img, float x, float y, float w, float h) {
  // A halo 6 px larger than the window on each side, blurred over 14 px.
  Fill(img, Rect(x - 6, y - 6, x + w + 6, y + h + 6), WithAlpha(kWindowLight, 0.35f), 14);
  Fill(img, RoundRect(x, y, x + w, y + h, 2), Vertical(y, y + h, Hex(0xFFE9A8), Hex(0xF0A040)));
  // A vertical and a horizontal bar in the silhouette colour split the pane into four.
  Fill(img, Rect(x + w / 2 - 1, y, x + w / 2 + 1, y + h), kSilhouette);
  Fill(img, Rect(x, y + h * 0.45f, x + w, y + h * 0.45f + 2), kSilhouette);
}

void Manor(Image& img, float x, float ground) {
  // All heights count up from `ground`: a 260 px block with its roof peak 250 above, a tower at x
  // + 190 with a spire reaching 360, a chimney, and a lower wing on the right with its own roof.
  std::vector<Shape> parts = {
      Rect(x, ground - 170, x + 260, ground),
      Polygon({{x - 12, ground - 170}, {x + 130, ground - 250}, {x + 272, ground - 170}}),
      Rect(x + 190, ground - 300, x + 240, ground - 160),
      Polygon({{x + 182, ground - 300}, {x + 215, ground - 360}, {x + 248, ground - 300}}),
      Rect(x + 40, ground - 240, x + 56, ground - 200),
      Rect(x + 260, ground - 110, x + 340, ground),
      Polygon({{x + 252, ground - 110}, {x + 300, ground - 150}, {x + 348, ground - 110}})};
  Fill(img, UnionAll(std::move(parts)), kSilhouette);
  // Four upper windows 58 px apart; the ones below are placed one by one in the tower, the wing
  // and beside the door.
  for (int i = 0; i < 4; ++i) LitWindow(img, x + 22 + i * 58, ground - 140, 22, 34);
  LitWindow(img, x + 22, ground - 75, 22, 34);
  LitWindow(img, x + 138, ground - 75, 22, 34);
  LitWindow(img, x + 205, ground - 270, 20, 30);
  LitWindow(img, x + 288, ground - 80, 24, 30);
  Fill(img, RoundRect(x + 82, ground - 62, x + 118, ground, 4), Hex(0x3A2410));
}

void Background(const std::string& root, bool& ok) {
  Image img(1024, 768);
  // The sky's horizon is at 560, below the hills, so the glow shows between them.
  Sky(img, Hex(0x141638), Hex(0x47306A), Hex(0xE0895A), 560);
  Stars(img, 140, 380, 21);
  Glow(img, 170, 130, 42, Hex(0xFFF6DD), Rgba{1, 0.95f, 0.8f, 0.25f});
  // Faint grey patches over the moon drawn just above, centred at (170, 130) with radius 42.
  for (Point crater : {Point{158, 118}, Point{184, 142}, Point{178, 112}})
    Fill(img, Circle(crater.x, crater.y, 7), Rgba{0.75f, 0.7f, 0.6f, 0.25f}, 4);
  // From here on each layer covers the one before it: far hills, mist, nearer hills, the manor,
  // trees, the foreground hills and a last thin mist.
  Hills(img, 520, 40, 300, Solid(Hex(0x3B2C58)), 31);
  Mist(img, 540, 60, 0.18f, 32);
  Hills(img, 600, 30, 220, Solid(Hex(0x1F1A33)), 33);
  Manor(img, 640, 610);
  for (int i = 0; i < 5; ++i)
    Tree(img, 30.0f + i * 70, 640.0f + (i % 2) * 12, 150.0f + (i % 3) * 30, Hex(0x1B2A2A),
         kSilhouette, 40 + i);
  Hills(img, 690, 18, 160, Solid(Hex(0x0E0C16)), 34);
  Mist(img, 680, 90, 0.07f, 35);
  Vignette(img, 0.7f);
  ok &= SavePicture(root, "images/menu/menu_bg.jpg", img);
}

void Buttons(const std::string& root, bool& ok) {
  for (bool hover : {false, true}) {
    Image img(300, 72);
    Shape body = RoundRect(6, 6, 294, 66, 16);
    // The hover glow goes down first, so the shadow and panel are drawn over it.
    if (hover) Fill(img, body, Rgba{1, 0.78f, 0.35f, 0.6f}, 12);
    Shadow(img, body, 0, 3, 6, 0.5f);
    WalnutPanel(img, body, 6, 66, hover);
    Gloss(img, body, 6, 66);
    Ornament(img, 24, 36, 5);
    Ornament(img, 276, 36, 5);
    ok &= SavePicture(root, hover ? "images/menu/button_hover.png" : "images/menu/button.png", img);
  }
}

void Cursor(const std::string& root, bool& ok) {
  Image img(32, 32);
  Shape arrow = Polygon({{2, 2}, {2, 24}, {8, 19}, {12, 28}, {16, 26}, {12, 17.5f}, {20, 17.5f}});
  Shadow(img, arrow, 2, 2, 3, 0.5f);
  // A dark copy grown by 1.2 px under the arrow gives it an outline.
  Fill(img, Grow(arrow, 1.2f), Hex(0x2A1608));
  Fill(img, arrow,
       Linear(2, 2, 16, 26, {{0, Hex(0xFFF1B8)}, {0.6f, Hex(0xD9A441)}, {1, Hex(0x9A6A20)}}));
  ok &= SavePicture(root, "images/menu/cursor.png", img);
}

void Slider(const std::string& root, bool& ok) {
  Image track(320, 24);
  Shape groove = RoundRect(2, 6, 318, 18, 6);
  Fill(track, groove, Vertical(6, 18, Hex(0x1A0E05), Hex(0x4A2C14)));
  GiltEdge(track, groove, 1.5f);
  ok &= SavePicture(root, "images/menu/slider_track.png", track);

  Image knob(28, 40);
  Shape grip = RoundRect(3, 3, 25, 37, 9);
  Shadow(knob, grip, 0, 2, 3, 0.5f);
  Fill(knob, grip,
       Linear(3, 3, 25, 37, {{0, Hex(0xFFF1B8)}, {0.5f, Hex(0xD9A441)}, {1, Hex(0x7E5418)}}));
  // Three grip lines across the knob, 5 px apart.
  for (float y : {15.0f, 20.0f, 25.0f})
    Fill(knob, Capsule({9, y}, {19, y}, 0.9f), Rgba{0.35f, 0.2f, 0.05f, 0.8f});
  ok &= SavePicture(root, "images/menu/slider_knob.png", knob);
}

void Checkbox(const std::string& root, bool& ok) {
  Image img(80, 40);
  for (int frame = 0; frame < 2; ++frame) {
    // Two 40 px frames in one 80 x 40 image: frame 0 empty, frame 1 ticked.
    float x = frame * 40.0f;
    Shape box = RoundRect(x + 5, 5, x + 35, 35, 6);
    Shadow(img, box, 0, 2, 3, 0.45f);
    Fill(img, box, Vertical(5, 35, Hex(0x2A1608), Hex(0x4A2C14)));
    GiltEdge(img, box, 2);
    if (frame == 1) {
      // Both strokes share the point (x + 18, 28), so they join at the bottom of the tick.
      Shape tick = Union(Capsule({x + 11, 20}, {x + 18, 28}, 2.6f),
                         Capsule({x + 18, 28}, {x + 31, 9}, 2.6f));
      Shadow(img, tick, 1, 2, 2, 0.5f);
      Fill(img, tick, Vertical(8, 30, Hex(0xB8F07A), Hex(0x4E9A2A)));
    }
  }
  // Columns 2 and rows 1 make SavePicture also write the ".an" layout file.
  ok &= SavePicture(root, "images/menu/checkbox.png", img, 2, 1);
}

void Dialog(const std::string& root, bool& ok) {
  Image img(600, 420);
  Shape frame = RoundRect(10, 10, 590, 410, 22);
  Shadow(img, frame, 0, 6, 16, 0.6f);
  WalnutPanel(img, frame, 10, 410, false);
  Shape sheet = RoundRect(34, 34, 566, 386, 10);
  Parchment(img, sheet, 51);
  GiltEdge(img, sheet, 1.5f);
  for (float x : {22.0f, 578.0f})
    for (float y : {22.0f, 398.0f}) Ornament(img, x, y, 7);
  ok &= SavePicture(root, "images/menu/dialog.png", img);
}

}  // namespace

bool MakeMenu(const std::string& root) {
  // Each part adds its result with &=, so all of them run even after one fails.
  bool ok = true;
  Background(root, ok);
  Buttons(root, ok);
  Cursor(root, ok);
  Slider(root, ok);
  Checkbox(root, ok);
  Dialog(root, ok);
  return ok;
}

}  // namespace assetgen
