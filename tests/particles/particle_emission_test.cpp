/*
 * Checks how TXParticleSystem emits: how many particles each update adds, when emission may start
 * and when it ends, the capacity limit, where births land along a move, and the ranges of randomly
 * drawn values. Each test fills params through SimpleParams, calls StartEmission, then drives
 * Update with fixed steps and inspects Count and Particles. SetUp seeds the shared
 * RandomGenerator, so every draw repeats from run to run, and systems built inside a test draw
 * from that same generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "effect_bytes.h"
#include "particles/particle_system.h"
#include "platform/random_generator.h"

namespace oxa {
namespace {

using testing::SimpleParams;

// Thirty steps of 1/30 make one second, so over 30 updates the emitted total must equal the rate.
constexpr float kTick = 1.0f / 30;

class ParticleEmissionTest : public ::testing::Test {
 protected:
  void SetUp() override { random_.SetSeed(12345); }

  // Emitted count after each of `updates` steps of dt.
  static std::vector<int> CountsPerUpdate(TXParticleSystem& s, int updates, float dt) {
    std::vector<int> counts;
    int before = s.Count();
    for (int i = 0; i < updates; ++i) {
      s.Update(dt);
      // The difference equals births only while no particle dies in the step, so callers keep
      // lives longer than the run.
      counts.push_back(s.Count() - before);
      before = s.Count();
    }
    return counts;
  }

  RandomGenerator random_;
  TXParticleSystem system_{kNoImage, random_};
};

// Each update adds rate × dt to a carried remainder, emits that sum rounded half to even, and
// keeps what is left, which may be negative; at rate 45 the wanted 1.5 gives 2 and leaves -0.5,
// then -0.5 + 1.5 = 1.0 gives 1.
TEST_F(ParticleEmissionTest, RemainderCarriesAndRoundsHalfToEven) {
  struct Case {
    int rate;
    std::vector<int> first_six;
    int per_30;
  };
  const Case cases[] = {
      // 0.333 -> 0; 0.667 -> 1 (rest -0.333); 0.0 -> 0; ...
      {10, {0, 1, 0, 0, 1, 0}, 10},
      // 0.5 -> 0 (to even); 1.0 -> 1; 0.5 -> 0 ...
      {15, {0, 1, 0, 1, 0, 1}, 15},
      // 1.5 -> 2 (to even), rest -0.5; 1.0 -> 1; 1.5 -> 2 ...
      {45, {2, 1, 2, 1, 2, 1}, 45},
  };
  for (const Case& c : cases) {
    // A fresh system per case, so no remainder carries from one rate into the next.
    TXParticleSystem s(kNoImage, random_);
    s.params = SimpleParams(c.rate, 100, 100);
    s.StartEmission();
    std::vector<int> counts = CountsPerUpdate(s, 30, kTick);
    EXPECT_EQ(std::vector<int>(counts.begin(), counts.begin() + 6), c.first_six) << c.rate;
    // Over 30 ticks the carried fractions cancel, so the total is the rate exactly.
    EXPECT_EQ(s.Count(), c.per_30) << c.rate;
  }
}

TEST_F(ParticleEmissionTest, EmissionRunsForItsDurationOnly) {
  // Rate 4 at steps of 0.25 wants one particle per step; the fourth step brings elapsed time to
  // the duration of 1.
  system_.params = SimpleParams(4, 1, 100);
  system_.StartEmission();
  EXPECT_TRUE(system_.Emitting());
  // The step that reaches the duration ends emission before emitting.
  EXPECT_EQ(CountsPerUpdate(system_, 5, 0.25f), (std::vector<int>{1, 1, 1, 0, 0}));
  EXPECT_FALSE(system_.Emitting());
}

TEST_F(ParticleEmissionTest, StartNeedsADurationAndAnEmitter) {
  system_.params = SimpleParams(30, 0, 100);
  system_.StartEmission();
  EXPECT_FALSE(system_.Emitting());
  // A negative duration is refused just like zero.
  system_.params.emission_duration = -1;
  system_.StartEmission();
  EXPECT_FALSE(system_.Emitting());

  system_.params.emission_duration = 1;
  // With a valid duration but no emitter, start is still refused; one emitter at the origin is
  // enough.
  system_.emitters.clear();
  system_.StartEmission();
  EXPECT_FALSE(system_.Emitting());
  system_.emitters.push_back({0, 0});
  system_.StartEmission();
  EXPECT_TRUE(system_.Emitting());
}

TEST_F(ParticleEmissionTest, CapacityCapsEmission) {
  // The third constructor argument caps the count at 7, while rate 1000 for one second asks for
  // 1000.
  TXParticleSystem small(kNoImage, random_, 7);
  small.params = SimpleParams(1000, 10, 100);
  small.StartEmission();
  small.Update(1);
  EXPECT_EQ(small.Count(), 7);
  // No particle has died, so no slot frees up and the count stays at the cap.
  small.Update(1);
  EXPECT_EQ(small.Count(), 7);

  TXParticleSystem full(kNoImage, random_);
  // A rate this large must still stop at kParticleCapacity rather than give a wrong count.
  full.params = SimpleParams(2000000000, 10, 100);
  full.StartEmission();
  full.Update(1);
  EXPECT_EQ(full.Count(), kParticleCapacity);
}

TEST_F(ParticleEmissionTest, StopKeepsOrDropsParticles) {
  system_.params = SimpleParams(30, 10, 100);
  system_.StartEmission();
  system_.Update(1);
  ASSERT_EQ(system_.Count(), 30);
  // False ends emission but keeps the live particles; the next Update neither adds nor removes
  // any, since their lives outlast it.
  system_.StopEmission(false);
  EXPECT_FALSE(system_.Emitting());
  system_.Update(1);
  EXPECT_EQ(system_.Count(), 30);
  system_.StopEmission(true);
  EXPECT_EQ(system_.Count(), 0);
}

TEST_F(ParticleEmissionTest, ParticlesOfAMoveSpreadAlongItsPath) {
  system_.params = SimpleParams(200, 10, 100);
  system_.MoveTo(10, 20);  // idle: no path, the system just appears here
  system_.StartEmission();
  system_.Update(0.1f);
  for (const Particle& p : system_.Particles()) {
    EXPECT_EQ(p.position.x, 10);
    EXPECT_EQ(p.position.y, 20);
  }
  const int before = system_.Count();
  // A move made while emitting spreads that step's births along the path from x 10 to x 110.
  system_.MoveBy(100, 0);
  system_.Update(0.1f);
  float lo = 1e9f, hi = -1e9f;
  for (int i = before; i < system_.Count(); ++i) {
    const Particle& p = system_.Particles()[i];
    lo = std::min(lo, p.position.x);
    hi = std::max(hi, p.position.x);
    EXPECT_EQ(p.position.y, 20);
    // spawn_offset.x is each particle's distance back from the end point 110.
    EXPECT_FLOAT_EQ(p.spawn_offset.x, 110 - p.position.x);
  }
  EXPECT_GE(lo, 10);
  // No birth lands on the end point itself, hence the strict bound.
  EXPECT_LT(hi, 110);
  EXPECT_GT(hi - lo, 50);  // 20 particles spread over the 100-pixel path
}

// The cases fix velocity = speed × (sin d, cos d), so 0 points down (+y) and pi/2 right;
// follow_movement swaps the direction for the reverse of the move, and keeps the plain direction
// when there is no move.
TEST_F(ParticleEmissionTest, DirectionsFollowTheConventionAndTheMove) {
  constexpr float kPi = std::numbers::pi_v<float>;
  struct Case {
    const char* what;
    float direction;
    bool follow;
    float move_x, move_y;
    float vx, vy;
  };
  const Case cases[] = {
      {"0 points down", 0, false, 0, 0, 0, 2},
      {"pi/2 points right", kPi / 2, false, 0, 0, 2, 0},
      {"follow, moving right: backwards is left", 0, true, 10, 0, -2, 0},
      {"follow, moving down: backwards is up", 0, true, 0, 10, 0, -2},
      {"follow, no move: plain direction", kPi / 2, true, 0, 0, 2, 0},
  };
  for (const Case& c : cases) {
    TXParticleSystem s(kNoImage, random_);
    s.params = SimpleParams(10, 10, 100);
    s.params.speed_a = s.params.speed_b = 2;
    s.params.direction = c.direction;
    s.params.follow_movement = c.follow;
    s.StartEmission();
    // The move comes after start and before Update, so it belongs to the emitting step.
    s.MoveBy(c.move_x, c.move_y);
    s.Update(1);
    ASSERT_GT(s.Count(), 0) << c.what;
    const Particle& p = s.Particles()[0];
    EXPECT_NEAR(p.velocity.x, c.vx, 1e-5) << c.what;
    EXPECT_NEAR(p.velocity.y, c.vy, 1e-5) << c.what;
  }
}

// Rate 1000 over an update of 0.5 gives the 500 particles checked below.
TEST_F(ParticleEmissionTest, DrawnValuesStayInTheirRanges) {
  ParticleParams& q = system_.params;
  q = SimpleParams(1000, 10, 1);
  q.life_a = 4;  // ranges given high to low work the same
  q.life_b = 2;
  q.spread = 1;
  q.direction = 3;
  q.speed_a = 5;
  q.speed_b = 10;
  q.gravity_a = -1;
  q.gravity_b = 1;
  q.size_start = 1;
  q.size_mid = 3;
  q.size_variation = 0.5f;  // initial size in [1, 2)
  q.colour_start = 0xFF000000;
  q.colour_mid = 0x80C8C8C8;
  q.colour_variation = 0.5f;  // blue, green, red in [0, 100], one draw for all three
  q.alpha_variation = 1;      // alpha in (128, 255]
  system_.StartEmission();
  system_.Update(0.5f);
  ASSERT_EQ(system_.Count(), 500);
  bool any_varied = false;
  for (const Particle& p : system_.Particles()) {
    EXPECT_GE(p.life, 2);
    EXPECT_LT(p.life, 4);
    // The mid-life point is half the drawn life with the mid-life fraction SimpleParams gives.
    EXPECT_FLOAT_EQ(p.mid, p.life * 0.5f);
    // atan2 takes x first so that angle 0 is +y, matching the direction convention; remainder
    // wraps the difference into [-pi, pi], and the tolerance is half the spread of 1.
    const float angle = std::atan2(p.velocity.x, p.velocity.y);
    const float speed = std::hypot(p.velocity.x, p.velocity.y);
    EXPECT_GE(speed, 5 - 1e-4);
    EXPECT_LT(speed, 10 + 1e-4);
    EXPECT_NEAR(std::remainder(angle - 3, 2 * std::numbers::pi_v<float>), 0, 0.5f + 1e-4);
    EXPECT_GE(p.gravity, -1);
    EXPECT_LT(p.gravity, 1);
    EXPECT_GE(p.size, 1);
    EXPECT_LE(p.size, 2);
    // size_speed carries the drawn size to size_mid by mid-life.
    EXPECT_FLOAT_EQ(p.size_speed, (3 - p.size) / p.mid);
    EXPECT_EQ(p.colour.c[0], p.colour.c[1]);
    EXPECT_EQ(p.colour.c[1], p.colour.c[2]);
    EXPECT_GE(p.colour.c[0], 0);
    EXPECT_LE(p.colour.c[0], 100);
    EXPECT_GT(p.colour.c[3], 128);
    EXPECT_LE(p.colour.c[3], 255);
    // Fails if one colour draw were shared by every particle.
    any_varied = any_varied || p.colour.c[0] != system_.Particles()[0].colour.c[0];
  }
  EXPECT_TRUE(any_varied);
}

}  // namespace
}  // namespace oxa
