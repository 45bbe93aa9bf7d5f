// The pipe puzzle: a riveted brass board of 6 x 6 sockets (75 pixels apart,
// the bottom-left socket's corner at (141, 506)), pipe tiles with their
// water overlays, the leak spray and the water running out at the exit.
#include <cmath>
#include <string>
#include <vector>

#include "picture_files.h"
#include "pictures.h"
#include "scenery.h"
#include "ui_style.h"

namespace assetgen {
namespace {

constexpr float kTile = 75;
constexpr float kBoardX = 141, kBoardTop = 131;  // socket (0, 5) corner
constexpr float kPipe = 11;                      // half width of a pipe
constexpr float kWater = 5;                      // half width of its water

Paint Copper(bool vertical, float centre) {
  return vertical ? Linear(centre - kPipe, 0, centre + kPipe, 0,
                           {{0, Hex(0x6A3A1A)}, {0.35f, Hex(0xF0A870)}, {1, Hex(0x5A2A10)}})
                  : Linear(0, centre - kPipe, 0, centre + kPipe,
                           {{0, Hex(0x6A3A1A)}, {0.35f, Hex(0xF0A870)}, {1, Hex(0x5A2A10)}});
}

// Openings in the order up, right, down, left: the orientation each tile
// has at angle 0 (a quarter turn clockwise moves every opening one on).
constexpr const char* kOpenings[] = {"1010", "1100", "1110", "1111", "1000", "0000"};

void Arms(Image& img, float ox, const std::string& open, float half, bool water) {
  float c = kTile / 2, x = ox + c;
  Shape arms[] = {Rect(x - half, 0, x + half, c), Rect(x, c - half, ox + kTile, c + half),
                  Rect(x - half, c, x + half, kTile), Rect(ox, c - half, x, c + half)};
  for (int side = 0; side < 4; ++side) {
    if (open[side] != '1') continue;
    bool vertical = side % 2 == 0;
    Paint p =
        water ? (vertical ? Linear(x - half, 0, x + half, 0,
                                   {{0, Hex(0x1A6AC8)}, {0.4f, Hex(0x8AE0FF)}, {1, Hex(0x1A5AA8)}})
                          : Linear(0, c - half, 0, c + half,
                                   {{0, Hex(0x1A6AC8)}, {0.4f, Hex(0x8AE0FF)}, {1, Hex(0x1A5AA8)}}))
              : Copper(vertical, vertical ? x : c);
    Fill(img, arms[side], p);
  }
  int count = 0;
  for (char o : open) count += o == '1';
  if (count == 0) return;
  Fill(img, Circle(x, c, half + (water ? 0 : 3)),
       water ? Radial(x - 2, c - 2, half * 2, {{0, Hex(0x8AE0FF)}, {1, Hex(0x1A6AC8)}})
             : Radial(x - 4, c - 4, half * 2.5f, {{0, Hex(0xF8C090)}, {1, Hex(0x6A3A1A)}}));
}

void Tiles(const std::string& root, bool& ok) {
  Image img(static_cast<int>(kTile) * 12, static_cast<int>(kTile));
  for (int kind = 0; kind < 6; ++kind) {
    float ox = kind * kTile;
    Shape tile = RoundRect(ox + 2, 2, ox + kTile - 2, kTile - 2, 8);
    Fill(img, tile,
         Mottled(Vertical(2, kTile, Hex(0x4A5058), Hex(0x2A2E34)), 10, 0.1f, 150 + kind));
    Fill(img, Outline(Grow(tile, -1), 2), Rgba{1, 1, 1, 0.12f});
    for (float rx : {ox + 9, ox + kTile - 9})
      for (float ry : {9.0f, kTile - 9}) Fill(img, Circle(rx, ry, 2.5f), Hex(0x8A9098));
    Arms(img, ox, kOpenings[kind], kPipe, false);
    // The water overlay of the same tile, six frames on.
    Arms(img, ox + 6 * kTile, kOpenings[kind], kWater, true);
  }
  ok &= SavePicture(root, "images/puzzle/pipes.png", img, 12, 1);
}

void Leak(const std::string& root, bool& ok) {
  // Spray bursting upwards (towards opening 1) out of the tile's edge.
  Image img(static_cast<int>(kTile), static_cast<int>(kTile));
  for (int i = 0; i < 14; ++i) {
    float a = -1.57f + (i - 6.5f) * 0.12f, len = 20 + (i * 7 % 13);
    float x0 = kTile / 2, y0 = 10;
    Fill(
        img,
        Capsule({x0, y0}, {x0 + std::cos(a) * len * 0.5f, y0 + std::sin(a) * len * 0.3f + 8}, 1.2f),
        Rgba{0.6f, 0.85f, 1, 0.7f});
    Fill(img, Circle(x0 + std::cos(a) * len * 0.8f, y0 + 10 + std::sin(a) * len * 0.6f, 2.2f),
         Rgba{0.8f, 0.95f, 1, 0.9f});
  }
  Fill(img, Circle(kTile / 2, 6, 10), Rgba{0.7f, 0.9f, 1, 0.6f}, 10);
  ok &= SavePicture(root, "images/puzzle/leak.png", img);
}

void Outflow(const std::string& root, bool& ok) {
  // Water pouring from the exit pipe into the basin below it.
  Image img(80, 220);
  Fill(img, Rect(16, 10, 64, 200),
       Vertical(10, 200, Rgba{0.55f, 0.85f, 1, 0.85f}, Rgba{0.3f, 0.6f, 0.95f, 0.5f}), 6);
  for (int i = 0; i < 5; ++i)
    Fill(img, Capsule({24.0f + i * 8, 20}, {24.0f + i * 8, 190}, 1), Rgba{1, 1, 1, 0.35f});
  Fill(img, Ellipse(40, 204, 36, 10), Rgba{0.85f, 0.95f, 1, 0.8f}, 6);
  ok &= SavePicture(root, "images/puzzle/outflow.png", img);
}

void Background(const std::string& root, bool& ok) {
  Image img(1024, 768);
  Fill(img, Rect(0, 0, 1024, 768),
       Mottled(Vertical(0, 768, Hex(0x2A3038), Hex(0x101418)), 60, 0.15f, 160));
  // Board plate.
  Shape plate = RoundRect(kBoardX - 30, kBoardTop - 30, kBoardX + 6 * kTile + 30,
                          kBoardTop + 6 * kTile + 30, 18);
  Shadow(img, plate, 0, 10, 30, 0.7f);
  Fill(img, plate,
       Linear(0, kBoardTop - 30, 0, kBoardTop + 480,
              {{0, Hex(0xC89A58)}, {0.5f, Hex(0x8A6430)}, {1, Hex(0x5A3E1A)}}));
  GiltEdge(img, plate, 3);
  for (int a = 0; a < 6; ++a) {
    for (int b = 0; b < 6; ++b) {
      float x = kBoardX + a * kTile, y = kBoardTop + b * kTile;
      Fill(img, RoundRect(x + 1, y + 1, x + kTile - 1, y + kTile - 1, 8),
           Vertical(y, y + kTile, Hex(0x0A0C0E), Hex(0x22262A)));
    }
  }
  // Entrance pipe from the tank on the left into socket (0, 0).
  float inY = kBoardTop + 5 * kTile + kTile / 2, outY = kBoardTop + kTile / 2;
  Fill(img, Rect(0, inY - kPipe, kBoardX, inY + kPipe), Copper(false, inY));
  Fill(img, RoundRect(10, inY - 90, 90, inY + 30, 14),
       Vertical(inY - 90, inY + 30, Hex(0x5A6A7A), Hex(0x2A323A)));
  Fill(img, Rect(24, inY - 70, 76, inY - 20),
       Vertical(inY - 70, inY - 20, Hex(0x8AE0FF), Hex(0x1A6AC8)));
  // Exit pipe from socket (5, 5) to the basin on the right.
  float exitX = kBoardX + 6 * kTile;
  Fill(img, Rect(exitX, outY - kPipe, exitX + 100, outY + kPipe), Copper(false, outY));
  Fill(img, Rect(exitX + 100, outY - kPipe - 4, exitX + 110, outY + kPipe + 4), Hex(0x5A2A10));
  Shape basin = Union(Ellipse(exitX + 105, 640, 90, 26), Rect(exitX + 15, 560, exitX + 195, 640));
  Fill(img, basin, Mottled(Vertical(560, 666, Hex(0xA8A8A0), Hex(0x5A5A54)), 12, 0.15f, 161));
  Fill(img, Ellipse(exitX + 105, 560, 90, 20), Vertical(540, 580, Hex(0x2A3A4A), Hex(0x4A6A8A)));
  // Instruction panel on the right.
  Shape panel = RoundRect(780, 120, 1000, 420, 14);
  WalnutPanel(img, panel, 120, 420, false);
  Parchment(img, RoundRect(796, 136, 984, 404, 8), 162);
  Vignette(img, 0.6f);
  ok &= SavePicture(root, "images/puzzle/puzzle_bg.jpg", img);
}

}  // namespace

bool MakePuzzle(const std::string& root) {
  bool ok = true;
  Background(root, ok);
  Tiles(root, ok);
  Leak(root, ok);
  Outflow(root, ok);
  return ok;
}

}  // namespace assetgen
