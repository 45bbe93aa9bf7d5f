// The game's random generator: the documented linear congruence, and the
// bounds of its draws.
#include <gtest/gtest.h>

#include "platform/random_generator.h"

namespace oxa {
namespace {

TEST(RandomGenerator, IsTheDocumentedLinearCongruence) {
  RandomGenerator random;
  random.SetSeed(1);
  EXPECT_EQ(random.Below(0x80000000u),
            static_cast<uint32_t>((uint64_t{134775814u} << 31) >> 32));
  EXPECT_EQ(random.Seed(), 134775814u);
  random.SetSeed(7);
  uint32_t a = random.Below(100);
  random.SetSeed(7);
  EXPECT_EQ(random.Below(100), a);
  EXPECT_EQ(random.Below(0), 0u);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(random.Below(6), 6u);
    double u = random.Unit();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
  }
}

}  // namespace
}  // namespace oxa
