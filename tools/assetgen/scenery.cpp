/*
 * Draws outdoor pieces onto an Image by building Shapes and filling them with Paints. Randomness
 * comes from Noise and Fractal under caller-given seeds, with the seed offset per channel so that,
 * for example, star position and brightness differ. Each function draws independently onto the
 * image it is given, so the caller's call order decides what covers what.
 */
#include "scenery.h"

#include <cmath>
#include <vector>

namespace assetgen {

void Sky(Image& img, Rgba top, Rgba middle, Rgba horizon, float horizonY) {
  // The fill covers the whole image, but the gradient runs from 0 to horizonY with the middle stop
  // at 55%. For example, horizonY = 400 puts the middle colour at y = 220.
  Fill(img, Rect(0, 0, static_cast<float>(img.Width()), static_cast<float>(img.Height())),
       Linear(0, 0, 0, horizonY, {{0, top}, {0.55f, middle}, {1, horizon}}));
}

void Stars(Image& img, int count, float maxY, unsigned seed) {
  for (int i = 0; i < count; ++i) {
    // x, y and brightness each use a different seed (seed, seed + 1, seed + 2) so they vary
    // independently of each other.
    float x = Noise(i * 3.71f, 0.5f, seed) * img.Width();
    float y = Noise(0.5f, i * 2.31f, seed + 1) * maxY;
    float bright = Noise(i * 1.37f, 7.1f, seed + 2);
    // Brighter stars are drawn both larger and more opaque: radius 0.5 + 1.2·bright, alpha 0.2 +
    // 0.7·bright.
    Fill(img, Circle(x, y, 0.5f + bright * 1.2f), Rgba{1, 1, 0.95f, 0.2f + bright * 0.7f}, 1.5f);
  }
}

void Hills(Image& img, float baseY, float height, float waviness, const Paint& paint,
           unsigned seed) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // The vertical distance to the ridge line is all an antialiased edge needs.
  Shape land{[=](float x, float y) {
               // The value is positive above the ridge and negative below it, so everything under
               // the ridge down to the image bottom is land. The ridge is baseY plus (Fractal −
               // 0.5)·2·height.
               return baseY + (Fractal(x / waviness, 0.3f, seed) - 0.5f) * 2 * height - y;
             },
             {0, baseY - height, w, h}};
  Fill(img, land, paint);
}

void Tree(Image& img, float x, float groundY, float size, Rgba crown, Rgba trunk, unsigned seed) {
  // The crown centre is 1.05·size above the ground. The trunk narrows from 0.15·size at the ground
  // to 0.08·size at the crown.
  float crownY = groundY - size * 1.05f;
  Fill(img,
       Polygon({{x - size * 0.07f, groundY},
                {x - size * 0.04f, crownY},
                {x + size * 0.04f, crownY},
                {x + size * 0.08f, groundY}}),
       trunk);
  std::vector<Shape> blobs;
  for (int i = 0; i < 9; ++i) {
    // Adding the seed to the angle turns the whole ring of blobs, so different seeds give
    // differently shaped crowns.
    float a = i * 0.7f + seed;
    float dx = std::cos(a) * size * 0.28f * Noise(i * 1.1f, 0.2f, seed);
    float dy = std::sin(a) * size * 0.22f;
    float r = size * (0.2f + 0.12f * Noise(i * 2.3f, 1.7f, seed));
    blobs.push_back(Circle(x + dx, crownY + dy, r));
  }
  Shape shape = UnionAll(std::move(blobs));
  // Lit from the upper left.
  Fill(img, shape,
       Mottled(Linear(x - size * 0.4f, crownY - size * 0.4f, x + size * 0.4f, crownY + size * 0.4f,
                      {{0, Shade(crown, 1.35f)}, {1, Shade(crown, 0.7f)}}),
               size * 0.08f, 0.15f, seed));
}

void Mist(Image& img, float y, float height, float opacity, unsigned seed) {
  float w = static_cast<float>(img.Width());
  for (int i = 0; i < 6; ++i) {
    // Centres sit in six equal columns plus a noise jitter. Each ellipse is 2w/5 wide against a
    // w/6 column, so neighbours overlap into one band.
    float cx = w * (i + 0.5f) / 6 + (Noise(i * 1.9f, 0.4f, seed) - 0.5f) * 120;
    Fill(img, Ellipse(cx, y, w / 5, height / 2), Rgba{0.85f, 0.85f, 0.95f, opacity}, height);
  }
}

void Glow(Image& img, float x, float y, float r, Rgba core, Rgba halo) {
  // The halo (2.2·r) is drawn first so the core disc lands on top of it.
  Fill(img, Circle(x, y, r * 2.2f), halo, r * 3);
  Fill(img, Circle(x, y, r), core, 2);
}

}  // namespace assetgen
