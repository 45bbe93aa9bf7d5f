/*
 * Checks TXParticleSystem::Render against a RecordingCanvas that records each rotated draw and
 * each batch and can read back the drawn frame. SetUp gives the fixture system an 8 x 8 solid
 * white texture; EmitAt leaves exactly one particle at a chosen point and stops emission, so later
 * updates only age it. Tests cover the values passed per draw, draw order, culling at the canvas
 * edges, real pixels, and the case without a texture.
 */
#include <gtest/gtest.h>

#include "effect_bytes.h"
#include "particles/particle_system.h"
#include "platform/random_generator.h"
#include "support/recording_canvas.h"

namespace oxa {
namespace {

using testing::SimpleParams;

class ParticleRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    random_.SetSeed(1);
    ASSERT_TRUE(canvas_.Ready());
    texture_ = canvas_.AddSolidImage(8, 8, 4, 0xFFFFFFFF);
    system_.SetImage(texture_);
  }
  // One particle emitted at (x, y) by a system standing there.
  void EmitAt(float x, float y) {
    system_.MoveTo(x, y);
    system_.StartEmission();
    // At the rate of 1 these tests use, 0.6 rounds to one particle.
    system_.Update(0.6f);
    // False keeps the particle while ending further births.
    system_.StopEmission(false);
  }

  testing::RecordingCanvas canvas_;
  ImageId texture_ = kNoImage;
  RandomGenerator random_;
  TXParticleSystem system_{kNoImage, random_};
};

TEST_F(ParticleRenderTest, EachParticleIsOneRotatedScaledFrame) {
  ParticleParams& q = system_.params;
  // With a life of 2, frames 1 to 4 advance (4 - 1) / 2 = 1.5 per unit, and mid-life falls at 1.
  q = SimpleParams(1, 10, 2);
  q.draw_fx = 0x104;
  q.start_frame = 1;
  q.end_frame = 4;  // 1.5 frames per unit
  q.size_start = q.size_mid = 2;
  q.spin_start = q.spin_mid = 0.75f;
  q.colour_start = 0xFF000000;
  q.colour_mid = 0xFF00E00A;  // over mid-life 1: blue 10, green 224 per unit
  EmitAt(300, 200);
  system_.Update(0.25f);  // blue 2.5, green 56, frame 1.375
  system_.Render(canvas_, 10, 20, 0xFFFFFFFF);
  ASSERT_EQ(canvas_.rotated.size(), 1u);
  const testing::RotatedDraw& call = canvas_.rotated[0];
  EXPECT_EQ(call.image, texture_);
  // Position 300, 200 plus the render offset 10, 20.
  EXPECT_FLOAT_EQ(call.cx, 310);
  EXPECT_FLOAT_EQ(call.cy, 220);
  EXPECT_FLOAT_EQ(call.angle, 0.75f);
  EXPECT_FLOAT_EQ(call.scale, 2);
  EXPECT_EQ(call.pattern, 1);           // truncated
  EXPECT_EQ(call.colour, 0xFF003802u);  // 2.5 rounds to 2 (even)
  EXPECT_EQ(call.fx, 0x104u);

  canvas_.rotated.clear();
  system_.Update(0.125f);  // blue 3.75 -> 4, green 84
  system_.Render(canvas_, 0, 0, 0xFF00FF00);
  ASSERT_EQ(canvas_.rotated.size(), 1u);
  EXPECT_EQ(canvas_.rotated[0].colour, 0xFF005400u);  // the mask keeps green and alpha
}

TEST_F(ParticleRenderTest, OldestFirstUnlessTheOldestGoOnTop) {
  for (bool oldest_on_top : {false, true}) {
    TXParticleSystem s(texture_, random_);
    // One birth per second for three seconds, each falling at speed 10.
    s.params = SimpleParams(1, 10, 10);
    s.params.speed_a = s.params.speed_b = 10;  // straight down
    s.params.oldest_on_top = oldest_on_top;
    s.StartEmission();
    for (int i = 0; i < 3; ++i) s.Update(1);
    ASSERT_EQ(s.Count(), 3);
    canvas_.rotated.clear();
    canvas_.batches = 0;
    s.Render(canvas_, 0, 0, 0xFFFFFFFF);
    ASSERT_EQ(canvas_.rotated.size(), 3u);
    EXPECT_EQ(canvas_.batches, 1) << "the whole system in one batch";
    // The oldest has fallen furthest.
    const bool descending = canvas_.rotated[0].cy > canvas_.rotated[1].cy &&
                            canvas_.rotated[1].cy > canvas_.rotated[2].cy;
    // By default the oldest, which has fallen furthest, is drawn first; oldest_on_top reverses the
    // order so it ends up on top.
    EXPECT_EQ(descending, !oldest_on_top);
  }
}

TEST_F(ParticleRenderTest, ParticlesWhollyOffTheCanvasAreSkipped) {
  struct Case {
    float x, y, size;
    bool drawn;
  };
  // Frames are 8 x 8; the canvas is 1024 x 768.
  const Case cases[] = {
      {-8, 100, 1, true},   {-8.5f, 100, 1, false},   {-15, 100, 2, true}, {-16.5f, 100, 2, false},
      {1032, 100, 1, true}, {1032.5f, 100, 1, false}, {100, -8, 1, true},  {100, -8.5f, 1, false},
      {100, 776, 1, true},  {100, 776.5f, 1, false},  {512, 384, 0, true},
  };
  // A particle counts as visible while its centre is within the frame extent times size of the
  // canvas, edges included: at size 2, -16 + 16 = 0 is still drawn, and at x 1032 with size 1,
  // 1032 - 8 = 1024 is drawn; size 0 at the centre is drawn too.
  for (const Case& c : cases) {
    // A new system per case, so no particle or carried remainder survives from the case before.
    system_ = TXParticleSystem(texture_, random_);
    system_.params = SimpleParams(1, 10, 10);
    system_.params.size_start = system_.params.size_mid = c.size;
    EmitAt(c.x - 50, c.y - 40);  // drawn with the offset added
    canvas_.rotated.clear();
    system_.Render(canvas_, 50, 40, 0xFFFFFFFF);
    EXPECT_EQ(canvas_.rotated.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y << " size " << c.size;
  }
}

TEST_F(ParticleRenderTest, DrawsOntoTheCanvas) {
  system_.params = SimpleParams(1, 10, 10);
  system_.params.draw_fx = kFxCopy;
  system_.params.colour_start = system_.params.colour_mid = 0xFFFF0000;
  EmitAt(100, 100);
  // Black background; the second render follows without clearing, so both particles stay.
  canvas_.Clear(0xFF000000);
  system_.Render(canvas_, 0, 0, 0xFFFFFFFF);
  ParticleParams white = system_.params;
  white.colour_start = white.colour_mid = 0xFFFFFFFF;
  system_ = TXParticleSystem(texture_, random_);
  system_.params = white;
  EmitAt(200, 100);
  system_.Render(canvas_, 0, 0, 0xFF00FF00);
  const Bitmap frame = canvas_.ReadFrame();
  EXPECT_EQ(frame.At(100, 100), 0xFFFF0000u);
  // A white particle under the green mask comes out green.
  EXPECT_EQ(frame.At(200, 100), 0xFF00FF00u);
  // Between the two particles the background stays black.
  EXPECT_EQ(frame.At(150, 100), 0xFF000000u);
}

TEST_F(ParticleRenderTest, NoTextureDrawsNothing) {
  // A particle exists, but with no texture nothing is drawn.
  system_.SetImage(kNoImage);
  system_.params = SimpleParams(5, 10, 10);
  EmitAt(100, 100);
  system_.Render(canvas_, 0, 0, 0xFFFFFFFF);
  EXPECT_TRUE(canvas_.rotated.empty());
}

}  // namespace
}  // namespace oxa
