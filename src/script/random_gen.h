#pragma once
// The program-wide 32-bit linear congruential generator shared by scripts, particles,
// elements and game functions.

#include <cstdint>

namespace oxa {

uint32_t RandomSeed();
void SetRandomSeed(uint32_t seed);
// Seeds from the clock (done once at start).
void RandomizeSeed();
// 0 to n - 1 (0 for n = 0): upper 32 bits of state * n after the step.
uint32_t RandomBelow(uint32_t n);
// 0 <= x < 1.
double RandomUnit();

}  // namespace oxa
