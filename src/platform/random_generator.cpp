/*
 * Seeds the generator from wall-clock milliseconds, wrapped to 32 bits.
 */
#include "platform/random_generator.h"

#include <ctime>

namespace oxa {

void RandomGenerator::SeedFromClock() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  state_ = static_cast<std::uint32_t>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

}  // namespace oxa
