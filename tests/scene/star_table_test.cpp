/*
 * Unit tests of StarTable without a scene: how Update moves, turns, shrinks and frees a star,
 * which slot Place takes and what it does when full, how colour text is read, when the random
 * generator is drawn, and what Draw sends to a recording canvas for one layer. Each test builds
 * its own table and generator, so no state is shared.
 */
#include "scene/star_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/random_generator.h"
#include "support/recording_canvas.h"

namespace oxa {
namespace {

// Only scale and its step are set; every other field keeps its StarSpec default.
StarSpec Spec(double scale, double scale_step) {
  StarSpec s;
  s.scale = scale;
  s.scale_step = scale_step;
  return s;
}

// After three updates: angle 10 + 3 x 2 = 16, x 100 + 3 x 3 = 109, y 100 - 3 = 97; the fourth
// brings scale to 0 and frees the slot.
TEST(StarTableTest, StarTurnsMovesAndShrinksUntilItsSlotIsFree) {
  StarTable t;
  RandomGenerator random;
  StarSpec s = Spec(1, -0.25);
  s.angle = 10;
  s.x = 100;
  s.y = 100;
  s.angle_step = 2;
  s.x_step = 3;
  s.y_step = -1;
  ASSERT_EQ(t.Place(s, "", random), 0);
  for (double expected : {0.75, 0.5, 0.25}) {
    t.Update();
    ASSERT_TRUE(t.Slot(0).active);
    EXPECT_DOUBLE_EQ(t.Slot(0).scale, expected);
  }
  EXPECT_DOUBLE_EQ(t.Slot(0).angle, 16);
  EXPECT_DOUBLE_EQ(t.Slot(0).x, 109);
  EXPECT_DOUBLE_EQ(t.Slot(0).y, 97);
  t.Update();  // scale reaches exactly 0
  EXPECT_FALSE(t.Slot(0).active);
  EXPECT_EQ(t.ActiveCount(), 0);
}

// The cases fit a rule that an update frees the slot once the new scale is not above zero: 0 stays
// 0, -1 + 0.5 is -0.5, and NaN compares false.
TEST(StarTableTest, TicksUntilTheSlotIsFree) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double scale, step;
    int ticks;  // -1: still active after 200 ticks
  } cases[] = {
      {1, -0.25, 4}, {0.3, -1, 1},   {0, 0, 1},   {-1, 0.5, 1},
      {0.5, 0, -1},  {0.1, 0.1, -1}, {nan, 0, 1},
  };
  for (const Case& c : cases) {
    StarTable t;
    RandomGenerator random;
    t.Place(Spec(c.scale, c.step), "", random);
    int ticks = 0;
    // The 200-tick cap ends the loop for stars that never shrink.
    while (t.Slot(0).active && ticks < 200) {
      t.Update();
      ++ticks;
    }
    EXPECT_EQ(t.Slot(0).active ? -1 : ticks, c.ticks) << c.scale << " step " << c.step;
  }
}

TEST(StarTableTest, PlaceTakesTheLowestFreeSlotAndDropsStarsWhenFull) {
  StarTable t;
  RandomGenerator random;
  // Slot 1 shrinks away on the first tick; the others stay.
  t.Place(Spec(1, 0), "", random);
  t.Place(Spec(0.1, -1), "", random);
  t.Place(Spec(1, 0), "", random);
  t.Update();
  EXPECT_FALSE(t.Slot(1).active);
  // The freed slot 1 is reused first, then the next unused slot, 3.
  EXPECT_EQ(t.Place(Spec(1, 0), "", random), 1);
  EXPECT_EQ(t.Place(Spec(1, 0), "", random), 3);

  while (t.ActiveCount() < StarTable::kSlotCount) ASSERT_GE(t.Place(Spec(1, 0), "", random), 0);
  StarSpec extra = Spec(9, 0);
  // With every slot taken the star is dropped with -1, and no slot gets its scale 9.
  EXPECT_EQ(t.Place(extra, "5", random), -1);
  EXPECT_EQ(t.ActiveCount(), StarTable::kSlotCount);
  for (int i = 0; i < StarTable::kSlotCount; ++i) ASSERT_DOUBLE_EQ(t.Slot(i).scale, 1) << i;

  t.Clear();
  EXPECT_EQ(t.ActiveCount(), 0);
  EXPECT_FALSE(t.Slot(StarTable::kSlotCount - 1).active);
  // After Clear the search starts again at slot 0.
  EXPECT_EQ(t.Place(Spec(1, 0), "", random), 0);
}

// Decimal with sign or spaces and $-hex are read as 32-bit values, so -1 gives 0xFFFFFFFF;
// 2147483648, one past the largest signed 32-bit value, and fractions are refused.
TEST(StarTableTest, ColourTextFollowsStrToIntAndKeepsTheOldColourWhenUnreadable) {
  struct Case {
    const char* text;
    Argb colour;
  } cases[] = {
      {"255", 0x0000FF},
      {" 16711680 ", 0xFF0000},
      {"$FF00", 0x00FF00},
      {"$ff", 0xFF},
      {"-1", 0xFFFFFFFF},
      {"+7", 7},
      {"$80123456", 0x80123456},
      // Not numbers: the slot keeps the colour it had (0x123 from before).
      {"abc", 0x123},
      {"12x", 0x123},
      {" ", 0x123},
      {"2147483648", 0x123},
      {"$", 0x123},
      {"1.5", 0x123},
  };
  for (const Case& c : cases) {
    StarTable t;
    RandomGenerator random;
    // A scale of 0 is freed by the next Update, leaving 0x123 in slot 0 for the unreadable cases
    // to keep.
    t.Place(Spec(0, 0), "$123", random);
    t.Update();  // frees slot 0, keeping its colour
    ASSERT_EQ(t.Place(Spec(1, 0), c.text, random), 0);
    EXPECT_EQ(t.Slot(0).colour, c.colour) << '"' << c.text << '"';
  }
  StarTable fresh;
  RandomGenerator random;
  // A slot never used before starts with colour 0.
  fresh.Place(Spec(1, 0), "not a number", random);
  EXPECT_EQ(fresh.Slot(0).colour, 0u);
}

// Empty text takes Below(16777215) once per star, in placing order.
TEST(StarTableTest, EmptyColourTextDrawsTheGamesRandomGenerator) {
  RandomGenerator random;
  random.SetSeed(1234);
  const Argb first = random.Below(16777215), second = random.Below(16777215);
  random.SetSeed(1234);
  StarTable t;
  t.Place(Spec(1, 0), "", random);
  t.Place(Spec(1, 0), "", random);
  EXPECT_EQ(t.Slot(0).colour, first);
  EXPECT_EQ(t.Slot(1).colour, second);
  // A dropped star draws nothing from the generator.
  while (t.ActiveCount() < StarTable::kSlotCount) t.Place(Spec(1, 0), "1", random);
  // Filling the table with "1" draws no random values; the seed after the dropped Place proves it
  // also drew none.
  const std::uint32_t seed = random.Seed();
  t.Place(Spec(1, 0), "", random);
  EXPECT_EQ(random.Seed(), seed);
}

// A white 32 x 8 texture, so the recorded draws differ only by the star values.
class StarDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(canvas.Ready());
    texture = canvas.AddImage("particles.bmp");
    Bitmap b;
    b.width = 32;
    b.height = 8;
    b.pixels.assign(32 * 8, 0xFFFFFFFF);
    ASSERT_TRUE(canvas.LoadImage(texture, b, 8, 8, 8, 8));
  }
  testing::RecordingCanvas canvas{64, 64};
  ImageId texture = kNoImage;
};

// Stars a and b are on layer 5, top keeps the default layer; drawing layer 5 gives a then b in
// slot order.
TEST_F(StarDrawTest, DrawsOnlyTheGivenLayerInSlotOrderWithTheStarsValues) {
  StarTable t;
  RandomGenerator random;
  StarSpec a = Spec(1.5, 0);
  a.pattern = 3;
  a.layer = 5;
  a.draw_fx = kFxBlend;
  a.angle = 90;
  a.x = 10.5;
  a.y = 20;
  t.Place(a, "255", random);
  StarSpec top = Spec(1, 0);
  top.x = 1;
  t.Place(top, "", random);
  StarSpec b = a;
  b.x = 30;
  t.Place(b, "$80123456", random);

  t.Draw(canvas, texture, 5);
  ASSERT_EQ(canvas.rotated.size(), 2u);
  const auto& d = canvas.rotated[0];
  EXPECT_EQ(d.image, texture);
  EXPECT_FLOAT_EQ(d.cx, 10.5f);
  EXPECT_FLOAT_EQ(d.cy, 20);
  // Angles are stored in degrees and drawn in radians: 90 becomes pi / 2.
  EXPECT_FLOAT_EQ(d.angle, static_cast<float>(std::numbers::pi / 2));
  EXPECT_FLOAT_EQ(d.scale, 1.5f);
  EXPECT_EQ(d.pattern, 3);
  EXPECT_EQ(d.colour, 0xFF0000FFu);  // no alpha byte: drawn opaque
  EXPECT_EQ(d.fx, kFxBlend);
  EXPECT_FLOAT_EQ(canvas.rotated[1].cx, 30);
  EXPECT_EQ(canvas.rotated[1].colour, 0x7F123456u);  // alpha byte A draws with A - 1

  canvas.Forget();
  t.Draw(canvas, texture, StarTable::kTopLayer);
  ASSERT_EQ(canvas.rotated.size(), 1u);
  EXPECT_FLOAT_EQ(canvas.rotated[0].cx, 1);
  // The unset spec defaults to the top layer and kFxAdd; its random colour is below 0x1000000 and
  // so drawn opaque.
  EXPECT_EQ(canvas.rotated[0].fx, kFxAdd);
  EXPECT_EQ(canvas.rotated[0].colour >> 24, 0xFFu);

  canvas.Forget();
  // No star is on layer 4, and without a texture layer 5 draws nothing either.
  t.Draw(canvas, texture, 4);
  t.Draw(canvas, kNoImage, 5);
  EXPECT_TRUE(canvas.rotated.empty());
}

}  // namespace
}  // namespace oxa
