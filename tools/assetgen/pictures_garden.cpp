// The second play screen: a walled garden on a summer afternoon, with a
// pond, flower beds, a bench and a path to the gate.
#include <cmath>
#include <vector>

#include "picture_files.h"
#include "pictures.h"
#include "scenery.h"
#include "ui_style.h"

namespace assetgen {
namespace {

// The y where the sky gradient meets the land; the distant hills sit 20 above it and the row of
// distant trees stands 10 below it.
constexpr float kHorizon = 400;

void Cloud(Image& img, float x, float y, float size) {
  std::vector<Shape> puffs;
  // Five puffs centred on x, 0.45 * size apart: with size 60 the centres lie at x - 54, x - 27, x,
  // x + 27 and x + 54. Odd puffs rise by 0.25 * size, the middle one by another 0.2 * size, and
  // the radii cycle through 0.4, 0.5 and 0.6 of size.
  for (int i = 0; i < 5; ++i)
    puffs.push_back(Circle(x + (i - 2) * size * 0.45f,
                           y - (i % 2) * size * 0.25f - (i == 2) * size * 0.2f,
                           size * (0.4f + 0.1f * (i % 3))));
  Shape cloud = UnionAll(std::move(puffs));
  Fill(img, cloud, Vertical(y - size, y + size * 0.5f, Hex(0xFFFFFF), Hex(0xD8E2F0)), 4);
}

void SkyAndDistance(Image& img) {
  Sky(img, Hex(0x4A8AD8), Hex(0x8EC0EC), Hex(0xF0E8D0), kHorizon);
  Glow(img, 880, 90, 40, Hex(0xFFFBE8), Rgba{1, 0.95f, 0.7f, 0.3f});
  Cloud(img, 200, 110, 60);
  Cloud(img, 600, 70, 44);
  Cloud(img, 980, 190, 50);
  Hills(img, kHorizon - 20, 30, 260, Solid(Hex(0x8AAAB8)), 91);
  // Twelve trees 90 px apart from x = 40, each pushed right by up to 40 px and given a height from
  // 90 to 130, with its own seed so no two trees match.
  for (int i = 0; i < 12; ++i)
    Tree(img, 40.0f + i * 90 + Noise(i * 1.3f, 0.2f, 92) * 40, kHorizon + 10,
         90 + Noise(i, 1.1f, 93) * 40, Hex(0x4A7A4A), Hex(0x3A2A1A), 94 + i);
}

void Wall(Image& img) {
  // Old brick wall with a rounded gateway in the middle.
  Paint bricks = [](float x, float y) {
    // Courses are 14 px high from y = 330 and bricks 42 px wide, with every odd course shifted by
    // half a brick (21 px). The added 1000 and 1000 * 14 keep the fmod arguments positive, because
    // fmod keeps the sign of its first operand.
    int row = static_cast<int>((y - 330) / 14);
    float bx = std::fmod(x + (row % 2) * 21 + 1000, 42.0f),
          by = std::fmod(y - 330 + 1000 * 14, 14.0f);
    // The noise is sampled at the brick's column and course, so every pixel of one brick gets the
    // same shade.
    Rgba c = Mix(Hex(0xA85A3A), Hex(0xC8805A),
                 Noise(std::floor((x + (row % 2) * 21) / 42), row * 1.0f, 95));
    // A 2 px mortar line at the start of each brick and of each course.
    if (bx < 2 || by < 2) c = Hex(0xD8C8A8);
    return c;
  };
  // The gateway is a 120 px wide opening from y = 360 down, topped by a half circle of radius 60,
  // giving a round arch.
  Shape wall =
      Subtract(Rect(0, 330, 1024, 470), Union(Rect(452, 360, 572, 470), Circle(512, 360, 60)));
  Fill(img, wall, Mottled(bricks, 30, 0.1f, 96));
  Fill(img, Rect(0, 322, 1024, 334), Vertical(322, 334, Hex(0xE0D0B0), Hex(0x9A8A6A)));
  // Ivy over the wall.
  for (int i = 0; i < 60; ++i) {
    // Sixty clumps spread across the width and between y = 330 and 420; those within 80 px of the
    // centre are skipped so the 60 px half width of the gateway stays clear.
    float x = Noise(i * 2.7f, 0.1f, 97) * 1024, y = 330 + Noise(0.3f, i * 1.9f, 98) * 90;
    if (std::fabs(x - 512) < 80) continue;
    Fill(img, Circle(x, y, 6 + Noise(i, 3.0f, 99) * 8),
         Mix(Hex(0x2E6A2E), Hex(0x5A9A3A), Noise(i, 5.0f, 100)));
  }
  // Must be the same shape as the opening cut at the top of Wall, or this frame will not line up
  // with the arch.
  Fill(img, Outline(Union(Rect(452, 360, 572, 470), Circle(512, 360, 60)), 8), Hex(0xD8C8A8));
}

void Lawn(Image& img) {
  Fill(img, Rect(0, 460, 1024, 768),
       Mottled(Vertical(460, 768, Hex(0x6AA844), Hex(0x3A7A2A)), 18, 0.12f, 101));
  // The lawn starts at 460, covering the wall's foot (which runs to 470), and this blurred dark
  // band shades the line where they meet.
  Fill(img, Rect(0, 460, 1024, 476), Rgba{0, 0, 0, 0.25f}, 14);
  // A path of flagstones leading to the gate.
  for (int i = 0; i < 9; ++i) {
    float t = i / 8.0f;
    // y grows with t squared, so the stones spread out towards the viewer: t = 0.5 puts a stone at
    // y = 542.5, t = 1 at 760. Widths grow from 18 to 98 and heights from 5 to 27.
    float y = 470 + t * t * 290, w = 18 + t * 80, h = 5 + t * 22;
    float x = 512 + std::sin(t * 3.5f) * 60 * t;
    Shape stone = Ellipse(x, y, w, h);
    // The shadow is drawn first so the stone covers its own part of it.
    Shadow(img, stone, 0, 2 + t * 3, 3, 0.35f);
    Fill(img, stone,
         Mottled(Vertical(y - h, y + h, Hex(0xD8D0C0), Hex(0x9A9080)), 6, 0.12f, 102 + i));
  }
}

void Pond(Image& img) {
  float cx = 230, cy = 610;
  // The stone rim comes first; the water ellipse inside it is 14 px narrower, 10 px lower in
  // radius and 2 px further down.
  Fill(img, Ellipse(cx, cy, 190, 64), Mottled(Solid(Hex(0x8A8A7A)), 6, 0.2f, 110));
  Shape water = Ellipse(cx, cy + 2, 176, 54);
  Fill(img, water, Vertical(cy - 54, cy + 56, Hex(0x9AC8E8), Hex(0x2A5A7A)));
  // Intersect clips each ripple line to the water so none runs over the rim.
  for (int i = 0; i < 4; ++i)
    Fill(
        img,
        Intersect(water, Outline(Ellipse(cx - 40 + i * 30, cy - 10 + i * 12, 50 - i * 6, 8), 1.5f)),
        Rgba{1, 1, 1, 0.3f});
  // Lily pads with one pink flower.
  for (Point p : {Point{160, 620}, Point{300, 596}, Point{250, 640}}) {
    // The triangle from the centre to the right edge cuts the wedge notch out of each pad.
    Fill(img,
         Subtract(Ellipse(p.x, p.y, 22, 9),
                  Polygon({{p.x, p.y}, {p.x + 24, p.y - 6}, {p.x + 24, p.y + 4}})),
         Vertical(p.y - 9, p.y + 9, Hex(0x6AB04A), Hex(0x2E6A2A)));
  }
  // The flower sits on the pad at (300, 596).
  Fill(img, Circle(300, 590, 7), Radial(300, 588, 8, {{0, Hex(0xFFF0F4)}, {1, Hex(0xE86A9A)}}));
}

void Flower(Image& img, float x, float y, float r, Rgba petal) {
  for (int k = 0; k < 5; ++k) {
    // 1.2566 is about 2 pi / 5, so the five petals are evenly spaced around the centre.
    float a = k * 1.2566f;
    Fill(img, Circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.8f), petal);
  }
  Fill(img, Circle(x, y, r * 0.6f), Hex(0xF8D040));
}

void FlowerBed(Image& img, float cx, float cy, float rx, float ry, unsigned seed) {
  Fill(img, Ellipse(cx, cy, rx, ry), Mottled(Solid(Hex(0x5A3A22)), 5, 0.25f, seed));
  Fill(img, Outline(Ellipse(cx, cy, rx, ry), 6), Hex(0xB8B0A0));
  const Rgba petals[] = {Hex(0xE84A5A), Hex(0xF8F0F0), Hex(0x9A5AD8), Hex(0xF8A040)};
  unsigned state = seed;
  auto uniform = [&state] {  // evenly spread, unlike smooth noise
    // A linear congruential step, wrapping modulo 2^32 in unsigned arithmetic; the top 24 bits
    // divided by 2^24 give a value in [0, 1).
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 90; ++i) {
    // The square root spreads the flowers evenly over the bed's area instead of bunching them at
    // its centre, and 0.85 keeps them inside the rim.
    float a = uniform() * 6.283f, d = std::sqrt(uniform()) * 0.85f;
    float x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
    Fill(img, Circle(x, y + 4, 7), Hex(0x2E6A2A));
    // Nearer flowers are larger: y = 500 gives radius 3.9, y = 700 gives 5.9. The four colours
    // take turns.
    Flower(img, x, y, 3.5f + (y - 460) / 100, petals[i % 4]);
  }
}

void Bench(Image& img, float x, float y) {
  Fill(img, Ellipse(x + 90, y + 76, 110, 12), Rgba{0, 0, 0, 0.35f}, 12);
  for (float lx : {x + 14, x + 160}) Fill(img, Rect(lx, y + 20, lx + 10, y + 76), Hex(0x2A2A2A));
  for (int slat = 0; slat < 3; ++slat)
    Fill(img, RoundRect(x, y - 40 + slat * 14, x + 184, y - 30 + slat * 14, 2),
         WoodGrain(Hex(0xB07A48), Hex(0x7A4A22), 3, 111));
  Fill(img, RoundRect(x - 6, y + 16, x + 190, y + 28, 3),
       WoodGrain(Hex(0xC08A58), Hex(0x8A5A32), 3, 112));
  // These back posts are drawn after the slats, so they pass over them.
  for (float lx : {x + 8, x + 168}) Fill(img, Rect(lx, y - 44, lx + 8, y + 18), Hex(0x2A2A2A));
}

}  // namespace

bool MakeGarden(const std::string& root) {
  // Later fills paint over earlier ones, so the order runs from the sky to the vignette, back to
  // front.
  Image img(1024, 768);
  SkyAndDistance(img);
  Wall(img);
  Lawn(img);
  Pond(img);
  FlowerBed(img, 800, 640, 170, 60, 120);
  FlowerBed(img, 700, 500, 110, 28, 121);
  Bench(img, 780, 440);
  Tree(img, 60, 600, 320, Hex(0x3E7A36), Hex(0x4A3020), 130);
  Vignette(img, 0.45f);
  return SavePicture(root, "images/garden/garden_bg.jpg", img);
}

}  // namespace assetgen
