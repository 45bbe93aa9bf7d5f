// Where the 1024 x 768 picture lands in windows and screens of other sizes,
// and which game pixel a pointer position there stands for.
#include <gtest/gtest.h>

#include "platform/letterbox.h"

namespace oxa {
namespace {

constexpr int kW = 1024, kH = 768;

TEST(Letterbox, FitsThePictureCentredWithItsAspect) {
  const struct {
    int out_w, out_h;
    RectI want;
  } cases[] = {
      {1024, 768, {0, 0, 1024, 768}},      // the window's own size
      {1280, 1024, {0, 32, 1280, 960}},    // 5:4, bars above and below
      {1920, 1080, {240, 0, 1440, 1080}},  // 16:9, bars left and right
      {800, 600, {0, 0, 800, 600}},        // smaller, same aspect
      {1, 1000, {0, 499, 1, 1}},           // never thinner than a pixel
      {0, 768, {0, 0, 0, 0}},              // a minimised window
  };
  for (const auto& c : cases) {
    const RectI r = LetterboxRect(c.out_w, c.out_h, kW, kH);
    EXPECT_EQ(r.x, c.want.x) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(r.y, c.want.y) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(r.w, c.want.w) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(r.h, c.want.h) << c.out_w << "x" << c.out_h;
  }
}

TEST(Letterbox, PointerPositionsMapToGamePixelsAndBarsClampToTheEdge) {
  const RectI box = LetterboxRect(1280, 1024, kW, kH);
  const struct {
    int x, y, gx, gy;
  } cases[] = {
      {0, 32, 0, 0},         {1279, 991, 1023, 767}, {640, 512, 512, 384},       {640, 0, 512, 0},
      {640, 1023, 512, 767}, {-5, 2000, 0, 767},     {100000, -100000, 1023, 0},
  };
  for (const auto& c : cases) {
    const PointI p = AreaToPicture(box, kW, kH, c.x, c.y);
    EXPECT_EQ(p.x, c.gx) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.gy) << c.x << "," << c.y;
  }
}

// Scaled up, every game pixel is reachable in order; at 1:1 nothing moves.
TEST(Letterbox, EveryColumnIsReachableAtAnyScale) {
  for (int out_w : {1024, 1280, 1440, 2048}) {
    const RectI box = LetterboxRect(out_w, out_w * 3 / 4, kW, kH);
    int expected = 0;
    for (int x = box.x; x < box.x + box.w; ++x) {
      const int gx = AreaToPicture(box, kW, kH, x, box.y).x;
      if (gx == expected + 1) ++expected;
      ASSERT_EQ(gx, expected) << out_w << " at " << x;
      if (out_w == kW) {
        ASSERT_EQ(gx, x);
      }
    }
    EXPECT_EQ(expected, kW - 1) << out_w;
  }
}

}  // namespace
}  // namespace oxa
