#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effect_bytes.h"
#include "particles/particle_system.h"
#include "platform/random_generator.h"

namespace oxa {
namespace {

using testing::SimpleParams;

// One particle born by a single update of dt 1 with rate 1; the birth
// update does not move it.
class OneParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    random_.SetSeed(99);
    params_ = SimpleParams(1, 1, 2);
    params_.mid_life_fraction = 0.5f;  // mid-life at 1
  }
  // A fresh system each time: the emission remainder would carry over.
  const Particle& Born() {
    system_ = TXParticleSystem(kNoImage, random_);
    system_.params = params_;
    system_.StartEmission();
    system_.Update(0.6f);  // 0.6 rounds to 1 particle
    EXPECT_EQ(system_.Count(), 1);
    system_.StopEmission(false);
    return system_.Particles()[0];
  }
  const Particle& Step(float dt) {
    system_.Update(dt);
    return system_.Particles()[0];
  }

  ParticleParams params_;
  RandomGenerator random_;
  TXParticleSystem system_{kNoImage, random_};
};

TEST_F(OneParticleTest, SizeAndSpinChangeInTwoStages) {
  params_.size_start = 1;
  params_.size_mid = 3;
  params_.size_end = 0;
  params_.spin_start = 0;
  params_.spin_mid = 2;
  params_.spin_end = 6;
  Born();
  struct Expect {
    float size, spin;
  };
  const Expect stages[] = {
      {2, 1},     // age 0.5
      {3, 2},     // age 1: mid-life values
      {1.5f, 4},  // age 1.5: halfway to the end values
  };
  for (const Expect& e : stages) {
    const Particle& p = Step(0.5f);
    EXPECT_NEAR(p.size, e.size, 1e-4) << p.age;
    EXPECT_NEAR(p.spin, e.spin, 1e-4) << p.age;
  }
  system_.Update(0.5f);
  EXPECT_EQ(system_.Count(), 0);  // age 2 = life: gone
}

TEST_F(OneParticleTest, ColourGoesStartToMidToEnd) {
  params_.colour_start = 0xFF0000FF;  // opaque blue
  params_.colour_mid = 0xFFFF0000;    // opaque red
  params_.colour_end = 0x00000000;
  const float kTick = 1.0f / 30;
  const float kOneStep = 255.0f / 30 + 0.01f;
  const Particle& born = Born();
  EXPECT_EQ(born.colour.c[0], 255);
  EXPECT_EQ(born.colour.c[2], 0);
  EXPECT_EQ(born.colour.c[3], 255);
  Particle p = born;
  while (p.age + kTick < p.mid - 1e-4f) p = Step(kTick);
  // The last step before mid-life: opaque red, within one step.
  EXPECT_LE(p.colour.c[0], kOneStep);
  EXPECT_GE(p.colour.c[2], 255 - kOneStep);
  EXPECT_EQ(p.colour.c[3], 255);
  while (p.age < 1.5f - 1e-4f) p = Step(kTick);
  // Halfway through the second stage: halfway to transparent black (the
  // second stage takes over in the crossing step itself, so allow two steps).
  EXPECT_NEAR(p.colour.c[2], 127.5f, 2 * kOneStep);
  EXPECT_NEAR(p.colour.c[3], 127.5f, 2 * kOneStep);
  EXPECT_LE(p.colour.c[0], kOneStep);
}

TEST_F(OneParticleTest, ColourOvershootIsClampedAndAlphaBecomes254) {
  params_.colour_start = params_.colour_mid = 0x00000000;
  params_.colour_end = 0xFFFFFFFF;
  params_.life_a = params_.life_b = 1;  // mid-life 0.5
  Born();
  // One step of 0.9 crosses mid-life: the second-stage speed (255 / 0.5)
  // then applies to the whole step and overshoots.
  const Particle& p = Step(0.9f);
  EXPECT_EQ(p.colour.c[0], 255);
  EXPECT_EQ(p.colour.c[3], 254);
}

TEST_F(OneParticleTest, AlphaAbove255AtBirthBecomes254) {
  params_.colour_start = 0xFF000000;
  params_.colour_mid = 0x00000000;
  params_.alpha_variation = -1;  // v in [-1, 0): alpha 255 + 255 * |v|
  const Particle& p = Born();
  EXPECT_EQ(p.colour.c[3], 254);
}

TEST_F(OneParticleTest, FrameAnimation) {
  struct Case {
    int start, end;
    float frame_after_one;
  };
  const Case cases[] = {
      {2, -1, 2},  // no animation: the frame stays
      {4, 4, 4},   // end = start: no animation
      {1, 9, 5},   // 8 frames over a life of 2
      {6, 0, 3},   // backwards
  };
  for (const Case& c : cases) {
    params_.start_frame = c.start;
    params_.end_frame = c.end;
    EXPECT_EQ(Born().frame, c.start);
    EXPECT_FLOAT_EQ(Step(1).frame, c.frame_after_one) << c.start << "->" << c.end;
  }
}

TEST_F(OneParticleTest, GravityRadialAndTangentialAcceleration) {
  params_.life_a = params_.life_b = 100;
  params_.gravity_a = params_.gravity_b = 1;
  Born();
  Particle p = Step(0.5f);
  EXPECT_FLOAT_EQ(p.velocity.y, 5);  // gravity x 10 x dt
  EXPECT_FLOAT_EQ(p.position.y, 2.5f);

  // Radial pushes away from the system origin, tangential turns a quarter
  // ahead of it: at (0, 2.5) below the origin, that is towards -x.
  params_.gravity_a = params_.gravity_b = 0;
  params_.speed_a = params_.speed_b = 1;
  params_.radial_a = params_.radial_b = 2;
  params_.tangential_a = params_.tangential_b = 3;
  Born();
  p = Step(0.5f);  // at the origin: no direction, no pull yet
  EXPECT_FLOAT_EQ(p.velocity.y, 1);
  EXPECT_FLOAT_EQ(p.velocity.x, 0);
  p = Step(0.5f);
  EXPECT_FLOAT_EQ(p.velocity.y, 1 + 2 * 10 * 0.5f);
  EXPECT_FLOAT_EQ(p.velocity.x, -3 * 10 * 0.5f);
}

TEST_F(OneParticleTest, DegenerateTimesNeverDivideByZero) {
  struct Case {
    const char* what;
    float life, fraction;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"zero life", 0, 0.5f},       {"zero fraction", 2, 0}, {"both zero", 0, 0},
      {"negative life", -1, 0.5f},  {"fraction 1", 2, 1},    {"fraction above 1", 2, 3},
      {"negative fraction", 2, -1}, {"NaN life", nan, 0.5f}, {"infinite life", inf, 0.5f},
  };
  for (const Case& c : cases) {
    params_.life_a = params_.life_b = c.life;
    params_.mid_life_fraction = c.fraction;
    params_.size_start = 1;
    params_.size_mid = 5;
    params_.size_end = 3;
    params_.start_frame = 0;
    params_.end_frame = 10;
    params_.colour_mid = 0x80808080;
    Born();
    for (int i = 0; i < 4; ++i) system_.Update(0.5f);
    for (const Particle& p : system_.Particles()) {
      EXPECT_TRUE(std::isfinite(p.size) && std::isfinite(p.size_speed)) << c.what;
      EXPECT_TRUE(std::isfinite(p.frame) && std::isfinite(p.spin)) << c.what;
      for (float ch : p.colour.c) EXPECT_TRUE(ch >= 0 && ch <= 255) << c.what;
    }
  }
}

TEST_F(OneParticleTest, WithoutAFirstStageTheParticleHeadsForTheEnd) {
  params_.mid_life_fraction = 0;
  params_.size_start = 1;
  params_.size_mid = 5;
  params_.size_end = 3;  // 1 -> 3 over the life of 2
  Born();
  EXPECT_NEAR(Step(1).size, 2, 1e-5);
}

TEST(ParticleCompactionTest, DeadParticlesLeaveAndTheRestKeepTheirOrder) {
  RandomGenerator random;
  random.SetSeed(7);
  TXParticleSystem s(kNoImage, random);
  s.params = SimpleParams(50, 100, 0);
  s.params.life_a = 0.05f;
  s.params.life_b = 2;
  s.StartEmission();
  for (int step = 0; step < 40; ++step) {
    std::vector<float> expected;  // lives of the survivors, in order
    for (const Particle& p : s.Particles()) {
      if (p.age + 0.05f < p.life) expected.push_back(p.life);
    }
    const int before = s.Count();
    s.Update(0.05f);
    const int born = s.Count() - static_cast<int>(expected.size());
    std::vector<float> survivors;
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
      survivors.push_back(s.Particles()[i].life);
    }
    ASSERT_EQ(survivors, expected) << "step " << step << ", " << before << " before";
    ASSERT_GE(born, 0);
  }
  // Oldest first throughout.
  for (int i = 1; i < s.Count(); ++i) {
    EXPECT_GE(s.Particles()[i - 1].age, s.Particles()[i].age);
  }
}

}  // namespace
}  // namespace oxa
