// The game's one random generator: a 32-bit linear congruential generator
// (state * 134775813 + 1) that scripts, stars, effects and puzzles draw from.
// Each game owns one (its script state), so the same seed gives the same run.
#pragma once

#include <cstdint>

namespace oxa {

class RandomGenerator {
 public:
  std::uint32_t Seed() const { return state_; }
  void SetSeed(std::uint32_t seed) { state_ = seed; }
  // Seeds from the clock's milliseconds (windowed play).
  void SeedFromClock();

  // 0 to n - 1 (0 for n = 0): upper 32 bits of state * n after the step.
  std::uint32_t Below(std::uint32_t n) {
    const std::uint64_t s = Step();
    return static_cast<std::uint32_t>((s * n) >> 32);
  }
  // 0 <= x < 1.
  double Unit() { return Step() / 4294967296.0; }

 private:
  std::uint32_t Step() {
    state_ = state_ * 134775813u + 1u;
    return state_;
  }

  std::uint32_t state_ = 0;
};

}  // namespace oxa
