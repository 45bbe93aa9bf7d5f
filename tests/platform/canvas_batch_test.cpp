// Sprites drawn as one batch land where single rotated drawings would.
#include <cmath>
#include <numbers>

#include "canvas_fixture.h"

namespace oxa::testing {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

class CanvasBatchTest : public CanvasTest {
 protected:
  // Three 4 x 4 patterns: red, green, blue, in 6 x 6 textures.
  ImageId ThreePatterns() {
    Bitmap b = SolidBitmap(12, 4, kRed);
    for (int y = 0; y < 4; ++y) {
      for (int x = 4; x < 12; ++x) b.At(x, y) = x < 8 ? kGreen : kBlue;
    }
    ImageId id = canvas->AddImage("patterns");
    EXPECT_TRUE(canvas->LoadImage(id, b, 4, 4, 6, 6));
    return id;
  }
};

TEST_F(CanvasBatchTest, TurnedSpriteMatchesTheSingleDrawing) {
  // 8 x 4: left half red, right half green; scaled 4 and turned a quarter
  // clockwise about (32, 32) the left half goes up, the right half down.
  Bitmap b = SolidBitmap(8, 4, kRed);
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) b.At(x, y) = kGreen;
  const ImageId id = AddPicture(b, 10, 6);
  const RotatedSprite turned{32, 32, kQuarterTurn, 4, 0, kWhite};
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "batch" : "single");
    canvas->Clear(kBlack);
    if (batched) {
      canvas->DrawRotatedBatch(id, std::span(&turned, 1), kFxCopy);
    } else {
      canvas->DrawRotated(id, 32, 32, kQuarterTurn, 4, 0, kWhite, kFxCopy);
    }
    const Bitmap frame = canvas->ReadFrame();
    EXPECT_EQ(frame.At(32, 18), kRed);
    EXPECT_EQ(frame.At(32, 46), kGreen);
    EXPECT_EQ(frame.At(23, 32), kBlack);  // 16 wide after the turn: 24 .. 39
    EXPECT_EQ(frame.At(40, 32), kBlack);
    EXPECT_EQ(frame.At(32, 15), kBlack);  // 32 high: 16 .. 47
  }
}

TEST_F(CanvasBatchTest, SpritesKeepTheirOrderAcrossPatterns) {
  const ImageId id = ThreePatterns();
  // Overlapping squares of 8 x 8: each later one covers the one before,
  // whatever pattern it takes.
  const RotatedSprite sprites[] = {
      {10, 10, 0, 2, 0, kWhite}, {14, 10, 0, 2, 1, kWhite},  {18, 10, 0, 2, 0, kWhite},
      {22, 10, 0, 2, 2, kWhite}, {40, 40, 0, -1, 1, kWhite},  // mirrored: still there
  };
  canvas->DrawRotatedBatch(id, sprites, kFxCopy);
  const Bitmap frame = canvas->ReadFrame();
  EXPECT_EQ(frame.At(7, 10), kRed);
  EXPECT_EQ(frame.At(11, 10), kGreen);
  EXPECT_EQ(frame.At(15, 10), kRed);
  EXPECT_EQ(frame.At(20, 10), kBlue);
  EXPECT_EQ(frame.At(24, 10), kBlue);
  EXPECT_EQ(frame.At(27, 10), kBlack);
  EXPECT_EQ(frame.At(40, 40), kGreen);
}

TEST_F(CanvasBatchTest, SpriteColourTintsAndBlends) {
  const ImageId id = AddPicture(SolidBitmap(4, 4, kWhite));
  canvas->Clear(0xFF202020);
  const RotatedSprite sprites[] = {
      {10, 10, 0, 1, 0, 0xFF00FF00},  // copy: the tint alone
      {30, 10, 0, 1, 0, 0x80FF0000},  // additive, weighted by alpha
  };
  canvas->DrawRotatedBatch(id, std::span(sprites, 1), kFxCopy);
  canvas->DrawRotatedBatch(id, std::span(sprites + 1, 1), kFxAdd);
  const Bitmap frame = canvas->ReadFrame();
  EXPECT_EQ(frame.At(10, 10), 0xFF00FF00u);
  const Argb added = frame.At(30, 10);
  EXPECT_NEAR(Channel(added, 16), 0x20 + 0x80, 2);
  EXPECT_EQ(Channel(added, 8), 0x20);
}

TEST_F(CanvasBatchTest, UnusableSpritesAndPatternsAreLeftOut) {
  const ImageId id = ThreePatterns();
  const RotatedSprite sprites[] = {
      {10, 10, 0, 1, 0, kWhite},        {NAN, 10, 0, 1, 0, kWhite},
      {20, 10, INFINITY, 1, 0, kWhite}, {30, 10, 0, 0, 0, kWhite},
      {40, 10, 0, 1e30f, 0, kWhite},    {50, 10, 0, 1, 7, kWhite},  // no pattern 7
      {60, 10, 0, 1, -1, kWhite},       {10, 30, 0, 1, 2, kWhite},
  };
  canvas->DrawRotatedBatch(id, sprites, kFxCopy);
  canvas->DrawRotatedBatch(id + 5, sprites, kFxCopy);  // no such image
  const Bitmap frame = canvas->ReadFrame();
  EXPECT_EQ(frame.At(10, 10), kRed);
  EXPECT_EQ(frame.At(10, 30), kBlue);
  for (int x : {20, 30, 40, 50, 60}) EXPECT_EQ(frame.At(x, 10), kBlack) << x;
}

TEST_F(CanvasBatchTest, HugeSpriteBetweenSmallOnesCoversTheFrameInOrder) {
  const ImageId id = ThreePatterns();
  // 80000 pixels across, turned: far too large to hand the renderer whole.
  const RotatedSprite sprites[] = {
      {10, 10, 0, 1, 0, kWhite},
      {32, 32, 0.3f, 20000, 1, kWhite},
      {50, 50, 0, 1, 2, kWhite},
  };
  canvas->DrawRotatedBatch(id, sprites, kFxCopy);
  EXPECT_EQ(Pixel(10, 10), kGreen);
  EXPECT_EQ(Pixel(63, 0), kGreen);
  EXPECT_EQ(Pixel(50, 50), kBlue);
}

TEST_F(CanvasBatchTest, ClipRectangleLimitsTheBatch) {
  const ImageId id = AddPicture(SolidBitmap(4, 4, kGreen));
  canvas->SetClipRect(RectI{0, 0, 32, 64});
  const RotatedSprite wide{32, 32, 0, 8, 0, kWhite};  // 32 x 32 about the clip's edge
  canvas->DrawRotatedBatch(id, std::span(&wide, 1), kFxCopy);
  EXPECT_EQ(Pixel(20, 32), kGreen);
  EXPECT_EQ(Pixel(40, 32), kBlack);
}

}  // namespace
}  // namespace oxa::testing
