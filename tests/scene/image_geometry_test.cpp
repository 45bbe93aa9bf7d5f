#include "scene/image_geometry.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(ImageFiltering, OnlyUnscaledRightAngledWholePixelDrawsAreSharp) {
  struct Case {
    std::int32_t scale, angle;
    double cx, cy;
    long double sx, sy;
    bool filtered;
  };
  const Case cases[] = {
      {1000, 0, 60, 35, 1, 1, false},        // plain
      {1000, 90000, 60, 35, 1, 1, false},    // right angles stay sharp
      {1000, 270000, 60, 35, 1, 1, false},   //
      {1000, 45000, 60, 35, 1, 1, true},     // any other angle
      {1000, 360000, 60, 35, 1, 1, true},    // a full turn is not in the list
      {1001, 0, 60, 35, 1, 1, true},         // scaled
      {1000, 0, 60.5, 35, 1, 1, true},       // centre between pixels (odd width, phLeft)
      {1000, 0, 60, 35.5, 1, 1, true},       //
      {1000, 0, 60, 35, 1.0004L, 1, false},  // rounds to 1000
      {1000, 0, 60, 35, 1, 0.5L, true},      // ScaleY
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageNeedsFiltering(c.scale, c.angle, c.cx, c.cy, c.sx, c.sy), c.filtered)
        << c.scale << " " << c.angle << " " << c.cx << "," << c.cy << " " << double(c.sx) << " "
        << double(c.sy);
  }
}

ImagePlacement Place(double cx, double cy, int fw, int fh, double angle = 0) {
  ImagePlacement p;
  p.cx = cx;
  p.cy = cy;
  p.w = fw;
  p.h = fh;
  p.frame_w = fw;
  p.frame_h = fh;
  p.angle_degrees = angle;
  return p;
}

void ExpectCorner(PointF got, double x, double y) {
  EXPECT_NEAR(got.x, x, 1e-3);
  EXPECT_NEAR(got.y, y, 1e-3);
}

TEST(ImageQuad, UncutImageCoversItsRectangleAndTurnsClockwise) {
  auto quad = PlaceImageQuad(Place(300, 200, 100, 50));
  ASSERT_TRUE(quad);
  ExpectCorner(quad->corners[0], 250, 175);
  ExpectCorner(quad->corners[2], 350, 225);
  EXPECT_EQ(quad->source.w, 100);
  EXPECT_EQ(quad->source.h, 50);

  // 90 degrees: the top-left corner goes to the top right (y grows down).
  auto turned = PlaceImageQuad(Place(300, 200, 100, 50, 90));
  ASSERT_TRUE(turned);
  ExpectCorner(turned->corners[0], 325, 150);
  ExpectCorner(turned->corners[1], 325, 250);
  ExpectCorner(turned->corners[2], 275, 250);
}

TEST(ImageQuad, FarOffPartsAreCutBeforeDrawing) {
  // 3000 wide, left edge at -2000: 975 columns cut, drawn from -1025 to 1000.
  auto left = PlaceImageQuad(Place(-500, 100, 3000, 20));
  ASSERT_TRUE(left);
  EXPECT_EQ(left->source.x, 975);
  EXPECT_EQ(left->source.w, 3000 - 975);
  ExpectCorner(left->corners[0], -1025, 90);
  ExpectCorner(left->corners[2], 1000, 110);

  // Right edge at 3000: Round(952) + 1 columns cut on the right.
  auto right = PlaceImageQuad(Place(1500, 100, 3000, 20));
  ASSERT_TRUE(right);
  EXPECT_EQ(right->source.x, 0);
  EXPECT_EQ(right->source.w, 3000 - 953);
  ExpectCorner(right->corners[2], 2047, 110);

  // Bottom: the same rule vertically, at twice the scale (cuts in frame pixels).
  ImagePlacement tall = Place(100, 2400, 10, 400);
  tall.scale = 2;
  tall.w = 20;
  tall.h = 800;
  auto bottom = PlaceImageQuad(tall);
  ASSERT_TRUE(bottom);
  EXPECT_EQ(bottom->source.h, 400 - 377);  // (2800 - 2048) / 2 = 376, + 1
}

TEST(ImageQuad, ImagesWhollyOutsideTheRangeDrawNothing) {
  EXPECT_FALSE(PlaceImageQuad(Place(-5000, 100, 200, 20)));
  EXPECT_FALSE(PlaceImageQuad(Place(100, 9000, 200, 20)));
  ImagePlacement flat = Place(100, 100, 200, 20);
  flat.scale = 0;
  EXPECT_FALSE(PlaceImageQuad(flat));
}

TEST(ImageHit, PointsMapBackToFramePixels) {
  struct Case {
    const char* what;
    int pos_hor, pos_vert;
    double angle, scale;
    int margin;
    int x, y;
    bool hit;
    int px, py;
  };
  // A 100 x 50 frame at (300, 200).
  const Case cases[] = {
      {"centred", 1, 1, 0, 1, 0, 260, 180, true, 10, 5},
      {"centred, outside", 1, 1, 0, 1, 0, 351, 200, false, 0, 0},
      {"left/top anchor", 0, 0, 0, 1, 0, 310, 205, true, 10, 5},
      {"right/bottom anchor", 2, 2, 0, 1, 0, 210, 155, true, 10, 5},
      {"turned 90, bottom end", 1, 1, 90, 1, 0, 300, 245, true, 95, 25},
      {"turned 90, old right end", 1, 1, 90, 1, 0, 345, 200, false, 0, 0},
      {"scaled 2", 1, 1, 0, 2, 0, 220, 160, true, 10, 5},
      // A margin widens a centred image on both sides and shifts the lookup.
      {"margin left of box", 1, 1, 0, 1, 5, 245, 200, true, 0, 30},
      {"margin beyond the frame", 1, 1, 0, 1, 5, 352, 200, false, 0, 0},
  };
  for (const Case& c : cases) {
    HitGeometry g;
    g.x = 300;
    g.y = 200;
    g.pos_hor = c.pos_hor;
    g.pos_vert = c.pos_vert;
    g.angle_degrees = c.angle;
    g.scale = c.scale;
    g.frame_w = 100;
    g.frame_h = 50;
    auto pixel = HitFramePixel(g, c.x, c.y, c.margin);
    ASSERT_EQ(pixel.has_value(), c.hit) << c.what;
    if (pixel) {
      EXPECT_EQ(pixel->x, c.px) << c.what;
      EXPECT_EQ(pixel->y, c.py) << c.what;
    }
  }
}

TEST(ImageHit, DegenerateSizesNeverHit) {
  HitGeometry g;
  g.frame_w = 100;
  g.frame_h = 50;
  g.scale = 0.004;  // rounds to 0 x 0 pixels
  EXPECT_FALSE(HitFramePixel(g, 0, 0, 0));
  g.scale = 1;
  g.frame_w = 0;
  EXPECT_FALSE(HitFramePixel(g, 0, 0, 0));
}

}  // namespace
}  // namespace oxa
