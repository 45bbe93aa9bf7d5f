// Where drawings land: rotation, quads, filtering, clipping, outlines.
#include <cmath>
#include <numbers>

#include "canvas_fixture.h"

namespace oxa::testing {
namespace {

// A quarter turn in radians; in these tests a positive angle turns the drawing clockwise on
// screen.
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// 8 x 4 pattern in four 4 x 2 quadrants: red, green / blue, white.
Bitmap Quadrants() {
  // Starts from an all-zero bitmap, but the loop overwrites every pixel.
  Bitmap bitmap = SolidBitmap(8, 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      bitmap.At(x, y) = y < 2 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
  return bitmap;
}

// Black on the left, white on the right: scaling up shows the filtering.
Bitmap BlackWhite() {
  return BitmapOf({{kBlack, kWhite}});
}

// Looks only at the blue channel: the red background has blue 0 and white has 255, so only blends
// of black and white count.
bool IsGrey(Argb colour) {
  return Channel(colour, 0) > 0 && Channel(colour, 0) < 255;
}

// Differs from black and from all four quadrant colours, so a probe on the background cannot be
// mistaken for the drawing.
constexpr Argb kGrey = 0xFF404040;

// Quadrants() scaled by 4 (32 x 16) and turned a quarter clockwise about
// (32, 32) on a grey frame: the top row went right, the left column up.
void ExpectQuarterTurnedQuadrants(const Bitmap& frame) {
  // Trace: scaled by 4, the picture spans x 16..47 and y 24..39. Turned, it spans x 24..39 and y
  // 16..47. The top row lands on the right (x 36) and the bottom row on the left (x 28); the left
  // half goes up (y 24) and the right half goes down (y 40).
  EXPECT_EQ(frame.At(36, 24), kRed);
  EXPECT_EQ(frame.At(36, 40), kGreen);
  EXPECT_EQ(frame.At(28, 24), kBlue);
  EXPECT_EQ(frame.At(28, 40), kWhite);
  // Each probe lies a few pixels outside the turned 16 x 32 box, on one of its four sides.
  for (auto [x, y] : {std::pair{21, 32}, {43, 32}, {32, 14}, {32, 50}}) {
    EXPECT_EQ(frame.At(x, y), kGrey) << x << "," << y;
  }
}

TEST_F(CanvasTest, RotatedPatternTurnsClockwiseAboutItsCentre) {
  // The 10 x 6 texture is larger than the 8 x 4 pattern, so texels outside the pattern must not
  // appear in the drawing.
  ImageId id = AddPicture(Quadrants(), 10, 6);
  canvas->Clear(kGrey);
  canvas->DrawRotated(id, 32, 32, kQuarterTurn, 4, 0, kWhite, kFxCopy);
  ExpectQuarterTurnedQuadrants(canvas->ReadFrame());
}

TEST_F(CanvasTest, UnturnedRotatedPatternIsScaledAboutItsCentre) {
  ImageId id = AddPicture(Quadrants(), 10, 6);
  // 8 x 4 at scale 2 is 16 x 8. Half of that is 8 x 4, so the box starts at (24, 28) and its last
  // pixel is (39, 35).
  canvas->DrawRotated(id, 32, 32, 0, 2, 0, kWhite, kFxCopy);  // 16 x 8 from (24, 28)
  Bitmap frame = canvas->ReadFrame();
  EXPECT_EQ(frame.At(24, 28), kRed);
  EXPECT_EQ(frame.At(39, 35), kWhite);
  EXPECT_EQ(frame.At(23, 28), kBlack);
  EXPECT_EQ(frame.At(40, 35), kBlack);
  EXPECT_EQ(frame.At(24, 36), kBlack);
}

// A 4-pixel pattern at scale 20000 is 80000 pixels across, centred on the frame.
TEST_F(CanvasTest, HugeTurnedPatternStillCoversTheFrame) {
  // 80000 pixels across: far too large for a scratch surface of that size.
  canvas->DrawRotated(AddPicture(SolidBitmap(4, 4, kGreen)), 32, 32, 0.3f, 20000, 0, kWhite,
                      kFxCopy);
  EXPECT_EQ(Pixel(0, 0), kGreen);
  EXPECT_EQ(Pixel(63, 63), kGreen);
  // Millions of pixels wide, turned or not, it still covers the frame.
  for (float angle : {0.0f, 0.3f}) {
    canvas->Clear(kBlack);
    canvas->DrawRotated(AddPicture(SolidBitmap(4, 4, kRed)), 32, 32, angle, 3.0e6f, 0, kWhite,
                        kFxCopy);
    EXPECT_EQ(Pixel(0, 0), kRed) << angle;
    EXPECT_EQ(Pixel(63, 63), kRed) << angle;
  }
  // Cut down to the frame, the visible part samples the right texels: the
  // boundary between the two halves stays at the centre.
  Bitmap halves = SolidBitmap(2, 1, kRed);
  // Left texel red, right texel blue. At scale 200 the drawing is 400 x 200 centred on (32, 32),
  // so the split falls at x 32 and both halves fill the frame's full height.
  halves.pixels[1] = kBlue;
  canvas->DrawRotated(AddPicture(halves), 32, 32, 0, 200, 0, kWhite, kFxCopy);
  EXPECT_EQ(Pixel(0, 0), kRed);
  EXPECT_EQ(Pixel(28, 40), kRed);
  EXPECT_EQ(Pixel(36, 20), kBlue);
  EXPECT_EQ(Pixel(63, 63), kBlue);
}

// Each call carries one NaN, infinite or huge number; every one of them must be dropped, leaving
// the frame black.
TEST_F(CanvasTest, UnusableNumbersDrawNothing) {
  ImageId id = AddPicture(SolidBitmap(4, 4, kGreen));
  const Argb colours[4] = {kWhite, kWhite, kWhite, kWhite};
  const PointF bad_quad[4] = {{0, 0}, {NAN, 0}, {64, 64}, {0, 64}};
  canvas->DrawQuad(id, bad_quad, colours, 0, RectF{0, 0, 4, 4}, kFxCopy);
  canvas->DrawRotated(id, 32, 32, INFINITY, 4, 0, kWhite, kFxCopy);
  canvas->DrawRotated(id, 32, 32, 0, NAN, 0, kWhite, kFxCopy);
  canvas->DrawPattern(id, 1e30f, 0, 0, kWhite, kFxCopy);
  canvas->FillTriangle({0, 0}, {NAN, 0}, {0, 64}, kGreen, kFxCopy);
  EXPECT_EQ(Pixel(32, 32), kBlack);
  EXPECT_EQ(Pixel(1, 1), kBlack);
}

TEST_F(CanvasTest, QuadMapsSourceRectangleOntoCorners) {
  ImageId id = AddPicture(Quadrants(), 10, 6);
  // The right half of the pattern stretched over 16 x 16 at (8, 8).
  const PointF corners[4] = {{8, 8}, {24, 8}, {24, 24}, {8, 24}};
  const Argb colours[4] = {kWhite, kWhite, kWhite, kWhite};
  canvas->DrawQuad(id, corners, colours, 0, RectF{4, 0, 4, 4}, kFxCopy);
  Bitmap frame = canvas->ReadFrame();
  EXPECT_EQ(frame.At(8, 8), kGreen);
  EXPECT_EQ(frame.At(23, 9), kGreen);
  EXPECT_EQ(frame.At(8, 23), kWhite);
  EXPECT_EQ(frame.At(7, 8), kBlack);
  EXPECT_EQ(frame.At(24, 23), kBlack);
}

TEST_F(CanvasTest, TurnedQuadMatchesRotatedPattern) {
  ImageId id = AddPicture(Quadrants(), 10, 6);
  // The corners a quarter turn of the 32 x 16 drawing at (32, 32) gives.
  const PointF corners[4] = {{40, 16}, {40, 48}, {24, 48}, {24, 16}};
  const Argb colours[4] = {kWhite, kWhite, kWhite, kWhite};
  canvas->Clear(kGrey);
  canvas->DrawQuad(id, corners, colours, 0, RectF{0, 0, 8, 4}, kFxCopy);
  ExpectQuarterTurnedQuadrants(canvas->ReadFrame());
}

TEST_F(CanvasTest, QuadWithCornerColoursTintsEachCorner) {
  ImageId id = AddPicture(SolidBitmap(4, 4, kWhite));
  const PointF corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
  // Corner colours follow the corner order. On a white texture the tint alone shows, so each
  // corner's pixel reads its own colour.
  const Argb colours[4] = {kRed, kGreen, kBlue, kWhite};
  canvas->DrawQuad(id, corners, colours, 0, RectF{0, 0, 4, 4}, kFxCopy);
  Bitmap frame = canvas->ReadFrame();
  EXPECT_GT(Channel(frame.At(1, 1), 16), 200);  // red corner
  EXPECT_LT(Channel(frame.At(1, 1), 8), 40);
  EXPECT_GT(Channel(frame.At(30, 1), 8), 200);  // green corner
  EXPECT_LT(Channel(frame.At(30, 1), 16), 40);
  EXPECT_GT(Channel(frame.At(30, 30), 0), 200);  // blue corner
  EXPECT_LT(Channel(frame.At(30, 30), 16), 40);
  EXPECT_EQ(frame.At(40, 40), kBlack);
}

TEST_F(CanvasTest, ShearedQuadFillsItsParallelogram) {
  ImageId id = AddPicture(SolidBitmap(4, 4, kWhite));
  // The top edge runs from x 10 to 30 at y 10 and the bottom edge from 30 to 50 at y 30. At y 28
  // the left edge is at x 28, and at y 12 the right edge is at x 32.
  const PointF corners[4] = {{10, 10}, {30, 10}, {50, 30}, {30, 30}};
  const Argb colours[4] = {kWhite, kWhite, kWhite, kWhite};
  canvas->DrawQuad(id, corners, colours, 0, RectF{0, 0, 4, 4}, kFxCopy);
  Bitmap frame = canvas->ReadFrame();
  EXPECT_EQ(frame.At(20, 12), kWhite);
  EXPECT_EQ(frame.At(40, 28), kWhite);
  EXPECT_EQ(frame.At(12, 28), kBlack);  // left of the slanted edge
  EXPECT_EQ(frame.At(48, 12), kBlack);
}

TEST_F(CanvasTest, QuadWithEmptyOrForeignSourceDrawsNothing) {
  ImageId id = AddPicture(SolidBitmap(4, 4, kWhite), 6, 6);
  const PointF corners[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
  const Argb colours[4] = {kWhite, kWhite, kWhite, kWhite};
  // The cases are zero width, negative width, negative x, a width of 7 (within the 6-wide texture
  // but past the 4-wide pattern), and NaN.
  for (RectF source : {RectF{0, 0, 0, 4}, RectF{2, 2, -1, 1}, RectF{-1, 0, 4, 4}, RectF{0, 0, 7, 4},
                       RectF{0, 0, NAN, 4}}) {
    canvas->DrawQuad(id, corners, colours, 0, source, kFxCopy);
  }
  EXPECT_EQ(Pixel(8, 8), kBlack);
}

TEST_F(CanvasTest, AntialiasFiltersOnlyWhenOn) {
  ImageId id = AddPicture(BlackWhite());
  canvas->Clear(kRed);
  canvas->SetAntialias(false);
  // The 2 x 1 picture at scale 8 spans x 8..23. With filtering off, each pixel comes out pure
  // black or pure white.
  canvas->DrawRotated(id, 16, 16, 0, 8, 0, kWhite, kFxCopy);
  canvas->SetAntialias(true);
  EXPECT_TRUE(canvas->Antialias());
  canvas->DrawRotated(id, 48, 16, 0, 8, 0, kWhite, kFxCopy);
  const PointF corners[4] = {{8, 40}, {24, 40}, {24, 48}, {8, 48}};
  const Argb colours[4] = {kWhite, kWhite, kWhite, kWhite};
  // The quad is drawn after antialiasing is switched on, so it must be filtered too.
  canvas->DrawQuad(id, corners, colours, 0, RectF{0, 0, 2, 1}, kFxCopy);
  Bitmap frame = canvas->ReadFrame();
  int sharp_greys = 0, smooth_greys = 0, quad_greys = 0;
  for (int x = 8; x < 24; ++x) sharp_greys += IsGrey(frame.At(x, 16));
  for (int x = 40; x < 56; ++x) smooth_greys += IsGrey(frame.At(x, 16));
  for (int x = 8; x < 24; ++x) quad_greys += IsGrey(frame.At(x, 44));
  EXPECT_EQ(sharp_greys, 0);
  EXPECT_GE(smooth_greys, 4);
  EXPECT_GE(quad_greys, 4);
}

TEST_F(CanvasTest, ClipRectangleLimitsEveryDrawing) {
  // Before any SetClipRect, the clip covers the whole 64 x 64 frame.
  EXPECT_EQ(canvas->ClipRect().w, 64);
  canvas->SetClipRect({10, 12, 5, 6});
  RectI clip = canvas->ClipRect();
  EXPECT_EQ(clip.x, 10);
  EXPECT_EQ(clip.y, 12);
  EXPECT_EQ(clip.w, 5);
  EXPECT_EQ(clip.h, 6);
  canvas->FillRect(0, 0, 64, 64, kRed, kFxCopy);
  // The turned sprite is 80 pixels wide and reaches every edge of the frame, so anything outside
  // the clip would show.
  canvas->DrawRotated(AddPicture(SolidBitmap(4, 4, kGreen)), 32, 32, 0.5f, 20, 0, kWhite, kFxCopy);
  Bitmap frame = canvas->ReadFrame();
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      bool inside = x >= 10 && x < 15 && y >= 12 && y < 18;
      if (!inside) {
        // ASSERT stops at the first stray pixel instead of reporting thousands of them.
        ASSERT_EQ(frame.At(x, y), kBlack) << x << "," << y;
      }
    }
  }
  EXPECT_NE(frame.At(12, 14), kBlack);
}

TEST_F(CanvasTest, EmptyOrOutsideClipDrawsNothingAndFullClipRestores) {
  // The clips are zero width, negative width, and one lying wholly to the right of the frame.
  for (RectI clip : {RectI{10, 10, 0, 5}, RectI{10, 10, -3, 5}, RectI{100, 0, 10, 10}}) {
    canvas->SetClipRect(clip);
    canvas->FillRect(0, 0, 64, 64, kRed, kFxCopy);
    EXPECT_EQ(Pixel(10, 10), kBlack);
  }
  // An oversized clip is cut down to the frame, giving back full drawing.
  canvas->SetClipRect({-10, -10, 1000, 1000});  // larger than the frame
  canvas->FillRect(0, 0, 64, 64, kRed, kFxCopy);
  EXPECT_EQ(Pixel(0, 0), kRed);
  EXPECT_EQ(Pixel(63, 63), kRed);
}

TEST_F(CanvasTest, FrameRectIsOnePixelOutlineWithEvenCorners) {
  // The outline spans x 4..13 and y 4..9. At half alpha, a pixel blended twice would come out
  // brighter, so the corners must match the edges exactly.
  canvas->FrameRect(4, 4, 10, 6, 0x80FFFFFF, kFxBlend);
  Bitmap frame = canvas->ReadFrame();
  Argb edge = frame.At(8, 4);
  EXPECT_NE(edge, kBlack);
  for (auto [x, y] : {std::pair{4, 4}, {13, 4}, {4, 9}, {13, 9}, {4, 6}, {13, 6}, {8, 9}}) {
    EXPECT_EQ(frame.At(x, y), edge) << x << "," << y;
  }
  // (5, 5) and (12, 8) lie inside the outline; the other three probes lie one pixel outside it.
  for (auto [x, y] : {std::pair{5, 5}, {12, 8}, {3, 4}, {14, 9}, {8, 10}}) {
    EXPECT_EQ(frame.At(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(CanvasTest, TriangleCoversItsInsideOnly) {
  // The right angle is at (10, 10) and the long edge lies on x + y = 60. At (45, 45) the sum is
  // 90, so that pixel is outside.
  canvas->FillTriangle({10, 10}, {50, 10}, {10, 50}, kGreen, kFxCopy);
  EXPECT_EQ(Pixel(15, 15), kGreen);
  EXPECT_EQ(Pixel(45, 45), kBlack);
}

TEST_F(CanvasTest, FramesReadBackOpaque) {
  // Cleared with alpha 0, yet the frame reads back with alpha FF.
  canvas->Clear(0x00123456);
  EXPECT_EQ(Pixel(0, 0), 0xFF123456u);
  canvas->FillRect(0, 0, 4, 4, 0x00FFFFFF, kFxCopy);
  EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace oxa::testing
