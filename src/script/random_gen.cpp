/*
 * One shared 32-bit state, advanced by a multiply-and-add step that wraps modulo 2^32, feeds both
 * the integer and the unit draws.
 */
#include "script/random_gen.h"

#include <ctime>

namespace oxa {

namespace {

uint32_t& State() {
  static uint32_t state = 0;
  return state;
}

uint32_t Step() {
  State() = State() * 134775813u + 1u;
  return State();
}

}  // namespace

uint32_t RandomSeed() {
  return State();
}
void SetRandomSeed(uint32_t seed) {
  State() = seed;
}

void RandomizeSeed() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  State() = static_cast<uint32_t>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

uint32_t RandomBelow(uint32_t n) {
  uint64_t s = Step();
  // For example, state 2^31 and n 10 give 5.
  return static_cast<uint32_t>((s * n) >> 32);
}

double RandomUnit() {
  return Step() / 4294967296.0;
}

}  // namespace oxa
